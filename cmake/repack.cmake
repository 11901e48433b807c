# Run by cpack on each archive it made (CPACK_POST_BUILD_SCRIPTS): packed
# again from the staged tree, the same bytes from every build of a
# commit: names in order, owner root, every date SOURCE_DATE_EPOCH, gzip
# without name or date (stage.cmake has set the modes).  The .deb cpack
# makes so already, but for the modes of its ar archive's members.
set(top ${CPACK_TEMPORARY_DIRECTORY})
get_filename_component(parent ${top} DIRECTORY)
get_filename_component(name ${top} NAME)
set(epoch $ENV{SOURCE_DATE_EPOCH})

if(CPACK_GENERATOR STREQUAL "TGZ")
  execute_process(COMMAND tar -C ${parent} --sort=name --format=gnu --owner=0 --group=0 --numeric-owner
                          --mtime=@${epoch} -cf - ${name}
                  COMMAND gzip -9n OUTPUT_FILE ${CPACK_PACKAGE_FILES} COMMAND_ERROR_IS_FATAL ANY)
elseif(CPACK_GENERATOR STREQUAL "DEB")
  # The ar archive: an 8-byte magic, then each member after a 60-byte
  # header, padded to an even size; the header's bytes 40 to 47 hold the
  # mode in octal, which cpack takes from the builder's umask.  0644, as a
  # umask of 022 leaves it, whatever the builder's.
  set(mode ${CPACK_TOPLEVEL_DIRECTORY}/ar-mode)
  file(WRITE ${mode} "100644  ")
  foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    file(SIZE ${deb} end)
    set(at 8)
    while(at LESS end)
      file(READ ${deb} head OFFSET ${at} LIMIT 60)
      string(SUBSTRING "${head}" 48 10 size)
      string(STRIP "${size}" size)
      math(EXPR field "${at} + 40")
      execute_process(COMMAND dd of=${deb} bs=1 seek=${field} conv=notrunc status=none INPUT_FILE ${mode}
                      COMMAND_ERROR_IS_FATAL ANY)
      math(EXPR at "${at} + 60 + ${size} + ${size} % 2")
    endwhile()
  endforeach()
elseif(CPACK_GENERATOR STREQUAL "ZIP")
  execute_process(COMMAND python3 ${CPACK_SQEQ_SOURCE_DIR}/cmake/zip.py ${CPACK_PACKAGE_FILES} ${parent} ${name} ${epoch}
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
