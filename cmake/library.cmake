# libsqeq: the core for other programs, in C or C++ (sqeq/sqeq.h,
# docs/api.md).  sqeq/solve.cpp and sqeq/nearest.cpp compiled once more,
# position-independent, with only the names sqeq.h marks SQEQ_API
# visible; from those objects a static library and, but on Windows and in
# the portable build, which link statically, a shared one whose soname
# is libsqeq.so.MAJOR.  Installed with the header, a pkg-config file and a
# CMake package (find_package(sqeq): sqeq::sqeq, the shared library where
# there is one, and sqeq::static).  The programs keep their own copy of
# the core, the target sqeq, unchanged.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# Debian's libraries and their pkg-config files are in lib/TRIPLET, where
# pkg-config, a cross build's included, and CMake look for them.
set(libdir ${CMAKE_INSTALL_LIBDIR})
if(libdir STREQUAL "lib" AND CMAKE_LIBRARY_ARCHITECTURE AND CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT SQEQ_PORTABLE)
  set(libdir lib/${CMAKE_LIBRARY_ARCHITECTURE})
endif()

add_library(sqeq_objects OBJECT sqeq/solve.cpp sqeq/nearest.cpp)
set_target_properties(sqeq_objects PROPERTIES POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden
                                              VISIBILITY_INLINES_HIDDEN ON)
add_library(sqeq_static STATIC $<TARGET_OBJECTS:sqeq_objects>)
set_target_properties(sqeq_static PROPERTIES EXPORT_NAME static)
set(SQEQ_LIBRARIES sqeq_static)
if(NOT WIN32 AND NOT SQEQ_PORTABLE)
  add_library(sqeq_shared SHARED $<TARGET_OBJECTS:sqeq_objects>)
  set_target_properties(sqeq_shared PROPERTIES EXPORT_NAME shared VERSION ${PROJECT_VERSION}
                                               SOVERSION ${PROJECT_VERSION_MAJOR})
  # every name it takes from elsewhere found at its link, but a
  # sanitizer's, which the program brings
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT CMAKE_CXX_FLAGS MATCHES "sanitize")
    target_link_options(sqeq_shared PRIVATE -Wl,-z,defs)
  endif()
  list(APPEND SQEQ_LIBRARIES sqeq_shared)
endif()
# libm for sqrt and fma where the compiler calls them rather than inline
# them (g++ -O0); an optimised build needs none, and then --as-needed
# leaves it out of the shared library and a static link takes nothing
# from it.
set(private "")
if(UNIX)
  set(private -lm)
endif()
foreach(lib IN LISTS SQEQ_LIBRARIES)
  set_target_properties(${lib} PROPERTIES OUTPUT_NAME sqeq ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib
                                          LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
  target_include_directories(${lib} INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/sqeq>
                                              $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  if(UNIX)
    target_link_libraries(${lib} PRIVATE m)
  endif()
endforeach()

# The runtime (the shared library) and the development files, apart for
# the Debian packages (cmake/package.cmake).
set(cmakedir ${libdir}/cmake/sqeq)
install(TARGETS ${SQEQ_LIBRARIES} EXPORT sqeq
        ARCHIVE DESTINATION ${libdir} COMPONENT development
        LIBRARY DESTINATION ${libdir} COMPONENT library NAMELINK_COMPONENT development)
install(FILES sqeq/sqeq.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)
install(EXPORT sqeq NAMESPACE sqeq:: FILE sqeqTargets.cmake DESTINATION ${cmakedir} COMPONENT development)
write_basic_package_version_file(sqeqConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/sqeqConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/sqeqConfigVersion.cmake DESTINATION ${cmakedir}
        COMPONENT development)
configure_file(man/sqeq_solve.3.in man/sqeq_solve.3 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/man/sqeq_solve.3 DESTINATION ${CMAKE_INSTALL_MANDIR}/man3 COMPONENT development)

# The pkg-config file finds the prefix from where it lies, so that the
# tree installs, and the tarballs unpack, anywhere.
file(RELATIVE_PATH pc_up /${libdir}/pkgconfig /)
string(REGEX REPLACE "/$" "" pc_up "${pc_up}")
configure_file(cmake/sqeq.pc.in sqeq.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/sqeq.pc DESTINATION ${libdir}/pkgconfig COMPONENT development)
