# Packages, made by cpack: a .deb and the source archive from the release
# build, a tarball of static programs for any Linux from the portable
# build, a .zip from the MinGW build.
#	cmake --workflow --preset package	(.deb and .tar.gz)
#	cmake --workflow --preset portable	(-linux-x86_64.tar.gz)
#	cmake --workflow --preset windows	(.zip)
set(CPACK_PACKAGE_VENDOR "Seed 2108cac5 maintainers")
set(CPACK_PACKAGE_CONTACT "Seed 2108cac5 maintainers <maintainers@users.noreply.c-seed-2108cac5.example>")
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
set(CPACK_DEBIAN_PACKAGE_SOURCE ${PROJECT_NAME})

# Three Debian packages from one install, by its components: the
# programs' sqeq, the shared library's libsqeqMAJOR, named by its soname,
# and libsqeq-dev with the rest of the library (cmake/library.cmake).
# Each description's first line is its summary.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Unspecified library development)
set(runtime lib${PROJECT_NAME}${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME ${runtime})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME lib${PROJECT_NAME}-dev)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${runtime} (= ${PROJECT_VERSION})")
# The descriptions, which tell of the programs, stand in packaging/ with
# the other texts about them: the programs' package's, its first line
# the summary, and what the library's two say of sqeq_solve.
file(READ ${PROJECT_SOURCE_DIR}/packaging/sqeq.description CPACK_DEBIAN_UNSPECIFIED_DESCRIPTION)
string(STRIP "${CPACK_DEBIAN_UNSPECIFIED_DESCRIPTION}" CPACK_DEBIAN_UNSPECIFIED_DESCRIPTION)
file(READ ${PROJECT_SOURCE_DIR}/packaging/libsqeq.description what)
string(STRIP "${what}" what)
set(CPACK_DEBIAN_LIBRARY_DESCRIPTION "real roots of a quadratic equation, each the nearest double
${what}
.
This package holds the shared library.")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "real roots of a quadratic equation, each the nearest double (development files)
${what}
.
This package holds the header sqeq.h, the static library, the
pkg-config file, the CMake package (find_package(sqeq)) and the manual
page sqeq_solve(3).")
# The shared library's shlibs and symbols files, and the trigger that
# runs ldconfig; its Depends from dpkg-shlibdeps in stage.cmake, as
# cpack's own, which it does not run, would add ldconfig to maintainer
# scripts too.
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/debian/shlibs ${CMAKE_BINARY_DIR}/debian/symbols
                                               ${CMAKE_BINARY_DIR}/debian/triggers)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(soname libsqeq.so.${PROJECT_VERSION_MAJOR})
file(CONFIGURE OUTPUT debian/shlibs CONTENT "libsqeq ${PROJECT_VERSION_MAJOR} ${runtime} (>= ${PROJECT_VERSION})\n")
file(CONFIGURE OUTPUT debian/symbols CONTENT "${soname} ${runtime} #MINVER#
* Build-Depends-Package: lib${PROJECT_NAME}-dev
 sqeq_solve@Base 1.0
")
file(CONFIGURE OUTPUT debian/triggers CONTENT "activate-noawait ldconfig\n")

# The files git knows (stage.cmake); without git, all but what builds
# and tests leave.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION})
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" top "${PROJECT_SOURCE_DIR}")
set(CPACK_SOURCE_IGNORE_FILES "^${top}/build/" "^${top}/\\.git(/|$)" "/__pycache__/" "\\.pyc$")

include(CPack)
