# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE): every date in
# the packages is SOURCE_DATE_EPOCH, by default the time of the last
# commit or, with no git, as in an unpacked source archive, the time the
# archive gave its files.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  return()
endif()
set(src ${CPACK_SQEQ_SOURCE_DIR})
if(EXISTS ${src}/.git)
  execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${src}
                  OUTPUT_VARIABLE t OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT t MATCHES "^[0-9]+$")
  file(TIMESTAMP ${src}/CMakeLists.txt t %s UTC)
endif()
set(ENV{SOURCE_DATE_EPOCH} ${t})
