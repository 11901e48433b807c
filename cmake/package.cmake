# Packages, made by cpack: a .deb and the source archive from the release
# build, a tarball of static programs for any Linux from the portable
# build, a .zip from the MinGW build.
#	cmake --workflow --preset package	(.deb and .tar.gz)
#	cmake --workflow --preset portable	(-linux-x86_64.tar.gz)
#	cmake --workflow --preset windows	(.zip)
set(CPACK_PACKAGE_VENDOR "Seed 2108cac5 maintainers")
set(CPACK_PACKAGE_CONTACT "Seed 2108cac5 maintainers <maintainers@users.noreply.c-seed-2108cac5.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real roots of a quadratic equation, asked for in Georgian")
set(CPACK_PACKAGE_DESCRIPTION "Three small console programs, rootspace, rootcomma and rootquiet, ask for
the coefficients a, b and c of a*x^2 + b*x + c = 0 and print its real
roots, or that there are none. rootspace reads the numbers separated by
white space, rootcomma by commas, and rootquiet prints only the roots.
The dialogue is Georgian in Latin letters.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_SQEQ_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_SQEQ_STRIP ${CMAKE_STRIP})
# Written to CPackConfig.cmake as they are here, backslashes and all.
set(CPACK_VERBATIM_VARIABLES ON)
# Dates from the last commit, for the same bytes from every build.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/epoch.cmake)
# What Debian and Windows users expect beyond what the install rules put
# there; then the archives packed again in a fixed order.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/stage.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/repack.cmake)

option(SQEQ_PORTABLE "package the static programs as a tarball for any Linux" OFF)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
elseif(SQEQ_PORTABLE)
  set(CPACK_GENERATOR TGZ)
  set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
else()
  set(CPACK_GENERATOR DEB)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# The files git knows (stage.cmake); without git, all but what builds
# and tests leave.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" top "${PROJECT_SOURCE_DIR}")
set(CPACK_SOURCE_IGNORE_FILES "^${top}/build/" "^${top}/\\.git(/|$)" "/__pycache__/" "\\.pyc$")

include(CPack)
