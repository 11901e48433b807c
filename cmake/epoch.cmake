# The date of every date in the packages and of the man pages:
# SOURCE_DATE_EPOCH, by default the time of the last commit or, with no
# git, as in an unpacked source archive, the time the archive gave its
# files.  Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE),
# which then has it in the environment, and included by the build, which
# dates the man pages with SQEQ_DATE.
if(DEFINED CPACK_SQEQ_SOURCE_DIR)
  set(src ${CPACK_SQEQ_SOURCE_DIR})
else()
  set(src ${PROJECT_SOURCE_DIR})
endif()
set(t $ENV{SOURCE_DATE_EPOCH})
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  if(EXISTS ${src}/.git)
    execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${src}
                    OUTPUT_VARIABLE t OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT t MATCHES "^[0-9]+$")
    file(TIMESTAMP ${src}/CMakeLists.txt t %s UTC)
  endif()
endif()

if(DEFINED CPACK_SQEQ_SOURCE_DIR)
  set(ENV{SOURCE_DATE_EPOCH} ${t})
else()
  # string(TIMESTAMP) tells the time SOURCE_DATE_EPOCH holds
  set(given "$ENV{SOURCE_DATE_EPOCH}")
  set(ENV{SOURCE_DATE_EPOCH} ${t})
  string(TIMESTAMP SQEQ_DATE "%Y-%m-%d" UTC)
  if(given STREQUAL "")
    unset(ENV{SOURCE_DATE_EPOCH})
  endif()
  # a new commit dates the pages anew at the next build
  if(EXISTS ${src}/.git)
    execute_process(COMMAND git rev-parse --git-path logs/HEAD WORKING_DIRECTORY ${src}
                    OUTPUT_VARIABLE log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    get_filename_component(log "${log}" ABSOLUTE BASE_DIR ${src})
    if(EXISTS "${log}")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${log}")
    endif()
  endif()
endif()
