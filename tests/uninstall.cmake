# cmake -D BUILD=DIR -D SOURCE=DIR -D EDITIONS=LIST -P uninstall.cmake: install the build
# at a prefix with a space, a dot and a plus, and with one file of
# another's beside its files; then cmake/uninstall.cmake on what the
# install listed must leave that file alone and nothing of the install.
# The manifest of a component install, so that this build's own
# install_manifest.txt stays as it is.
cmake_minimum_required(VERSION 3.25)
set(prefix "${BUILD}/uninstall test/pre.fix+1 2")
file(REMOVE_RECURSE "${BUILD}/uninstall test")
file(MAKE_DIRECTORY "${prefix}/bin")
file(WRITE "${prefix}/bin/other" "not ours\n")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(status)
    message(FATAL_ERROR "FAIL ${ARGN}: ${status}\n${out}")
  endif()
endfunction()
function(files var)
  file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${prefix}" "${prefix}/*")
  list(SORT found)
  set(${var} "${found}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} --install "${BUILD}" --component Unspecified --prefix "${prefix}")
set(manifest "${BUILD}/install_manifest_Unspecified.txt")
if(NOT EDITIONS)
  message(FATAL_ERROR "FAIL no EDITIONS given")
endif()
files(put)
foreach(prog IN LISTS EDITIONS)
  set(f bin/${prog})
  if(NOT f IN_LIST put)
    message(FATAL_ERROR "FAIL the install put no ${f}: ${put}")
  endif()
endforeach()
run(${CMAKE_COMMAND} -D "MANIFEST=${manifest}" -P "${SOURCE}/cmake/uninstall.cmake")
files(left)
if(NOT left STREQUAL "bin/other")
  message(FATAL_ERROR "FAIL the uninstall left ${left}, not bin/other alone")
endif()
# a second time, nothing there: no failure
run(${CMAKE_COMMAND} -D "MANIFEST=${manifest}" -P "${SOURCE}/cmake/uninstall.cmake")
file(REMOVE_RECURSE "${BUILD}/uninstall test")
message("uninstall: passed")
