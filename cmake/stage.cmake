# Run by cpack on the staged tree before it packs it
# (CPACK_PRE_BUILD_SCRIPTS): what Debian, Linux and Windows users expect
# beyond what the install rules put there.
set(top ${CPACK_TEMPORARY_DIRECTORY})
set(src ${CPACK_SQEQ_SOURCE_DIR})

function(run)
  execute_process(COMMAND ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# Without the compiler's notes, as Debian's dh_strip leaves programs.
function(strip_notes dir)
  file(GLOB progs ${dir}/*)
  foreach(f IN LISTS progs)
    run(${CPACK_SQEQ_STRIP} --remove-section=.comment --remove-section=.note ${f})
  endforeach()
endfunction()

if(CPACK_INSTALLED_DIRECTORIES)
  # The source archive: from a git checkout, exactly the files git knows.
  if(EXISTS ${src}/.git)
    execute_process(COMMAND git ls-files WORKING_DIRECTORY ${src}
                    OUTPUT_VARIABLE known COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" known "${known}")
    file(GLOB_RECURSE extra RELATIVE ${top} ${top}/*)
    list(REMOVE_ITEM extra ${known})
    list(TRANSFORM extra PREPEND ${top}/)
    if(extra)
      file(REMOVE ${extra})
    endif()
    run(find ${top} -depth -type d -empty -delete)
  endif()
elseif(CPACK_GENERATOR STREQUAL "DEB")
  # Each package (a component's folder): man pages gzipped, copyright and
  # changelog in its doc folder, programs and libraries without notes.
  # The shared library's Depends as cpack's dpkg-shlibdeps would give
  # them (package.cmake).
  file(GLOB parts LIST_DIRECTORIES true ${top}/*)
  foreach(part IN LISTS parts)
    get_filename_component(component ${part} NAME)
    string(TOUPPER ${component} component)
    set(usr ${part}${CPACK_PACKAGING_INSTALL_PREFIX})
    set(doc ${usr}/share/doc/${CPACK_DEBIAN_${component}_PACKAGE_NAME})
    strip_notes(${usr}/bin)
    # as dh_strip does: the shared library keeps what links to it, the
    # static one its symbols
    file(GLOB_RECURSE libs ${usr}/lib/*.so.*.* ${usr}/lib/*.a)
    foreach(f IN LISTS libs)
      set(keep --strip-unneeded)
      if(f MATCHES "\\.a$")
        set(keep --strip-debug)
      endif()
      run(${CPACK_SQEQ_STRIP} ${keep} --remove-section=.comment --remove-section=.note ${f})
    endforeach()
    file(GLOB man ${usr}/share/man/man*/*.[1-9])
    foreach(f IN LISTS man)
      run(gzip -9n ${f})
    endforeach()
    file(MAKE_DIRECTORY ${doc})
    file(COPY_FILE ${src}/packaging/copyright ${doc}/copyright)
    configure_file(${src}/packaging/changelog.in ${doc}/changelog @ONLY)
    run(gzip -9n ${doc}/changelog)
    file(GLOB_RECURSE shared RELATIVE ${part} ${usr}/lib/*.so.*.*)
    if(shared)
      file(MAKE_DIRECTORY ${part}/debian)
      file(TOUCH ${part}/debian/control)
      # (its warning that the library is not under debian/PACKAGE is no news)
      execute_process(COMMAND dpkg-shlibdeps -O ${shared} WORKING_DIRECTORY ${part} OUTPUT_VARIABLE depends
                      ERROR_VARIABLE err RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "dpkg-shlibdeps: ${err}")
      endif()
      file(REMOVE_RECURSE ${part}/debian)
      string(REGEX REPLACE "^shlibs:Depends=([^\n]*).*" "\\1" CPACK_DEBIAN_${component}_PACKAGE_DEPENDS "${depends}")
    endif()
  endforeach()
elseif(CPACK_GENERATOR STREQUAL "TGZ")
  # The portable programs: bin/ and share/ as under a prefix, so that the
  # tarball unpacks into ~/.local as well as anywhere else.
  string(TOLOWER "${CPACK_PACKAGE_NAME}" name)
  strip_notes(${top}/bin)
  # the licence beside the docs the install put there
  file(COPY ${src}/LICENSE DESTINATION ${top}/share/doc/${name})
elseif(CPACK_GENERATOR STREQUAL "ZIP")
  # The programs at the top beside the texts, in CRLF for Notepad: the
  # Windows README, the licence and the man pages as text; the library's
  # include\ and lib\ as installed.
  file(GLOB exes ${top}/bin/*.exe)
  foreach(f IN LISTS exes)
    get_filename_component(n ${f} NAME)
    file(RENAME ${f} ${top}/${n})
  endforeach()
  file(GLOB pages ${top}/share/man/man*/*.[1-9])
  foreach(f IN LISTS pages)
    get_filename_component(n ${f} NAME_WE)
    run(groff -man -Tascii -P-cbou -rHY=0 ${f} OUTPUT_FILE ${top}/${n}.txt)
  endforeach()
  file(REMOVE_RECURSE ${top}/bin ${top}/share)
  file(COPY_FILE ${src}/packaging/README-windows.txt ${top}/README.txt)
  file(COPY_FILE ${src}/LICENSE ${top}/LICENSE.txt)
  file(GLOB texts ${top}/*.txt)
  foreach(f IN LISTS texts)
    file(READ ${f} text)
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${f} "${text}")
  endforeach()
endif()

# Modes as a umask of 022 leaves them, whatever the builder's.
run(chmod -R u+rw,go-w,a+rX ${top})
