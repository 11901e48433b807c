# Run by cpack on the staged tree before it packs it
# (CPACK_PRE_BUILD_SCRIPTS): what Debian and Windows users expect beyond
# what the install rules put there.
set(top ${CPACK_TEMPORARY_DIRECTORY})
set(src ${CPACK_SQEQ_SOURCE_DIR})

function(run)
  execute_process(COMMAND ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

if(CPACK_GENERATOR STREQUAL "DEB")
  # Man pages gzipped; copyright and changelog in the package's doc folder.
  string(TOLOWER "${CPACK_PACKAGE_NAME}" name)
  set(usr ${top}${CPACK_PACKAGING_INSTALL_PREFIX})
  set(doc ${usr}/share/doc/${name})
  file(GLOB man ${usr}/share/man/man*/*.[1-9])
  foreach(f IN LISTS man)
    run(gzip -9n ${f})
  endforeach()
  file(MAKE_DIRECTORY ${doc})
  file(COPY_FILE ${src}/packaging/copyright ${doc}/copyright)
  configure_file(${src}/packaging/changelog.in ${doc}/changelog @ONLY)
  run(gzip -9n ${doc}/changelog)
elseif(CPACK_GENERATOR STREQUAL "ZIP")
  # The programs at the top beside README.txt and LICENSE.txt, in CRLF
  # for Notepad; the man pages stay out.
  file(GLOB exes ${top}/bin/*.exe)
  foreach(f IN LISTS exes)
    get_filename_component(n ${f} NAME)
    file(RENAME ${f} ${top}/${n})
  endforeach()
  file(REMOVE_RECURSE ${top}/bin ${top}/share)
  foreach(pair README.md:README.txt LICENSE:LICENSE.txt)
    string(REPLACE ":" ";" pair ${pair})
    list(GET pair 0 from)
    list(GET pair 1 to)
    file(READ ${src}/${from} text)
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${top}/${to} "${text}")
  endforeach()
endif()
