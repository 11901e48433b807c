# Run by cpack on each archive it made (CPACK_POST_BUILD_SCRIPTS): packed
# again from the staged tree, the same bytes from every build of a
# commit: names in order, owner root, every date SOURCE_DATE_EPOCH, gzip
# without name or date (stage.cmake has set the modes).  The .deb cpack
# makes so already.
set(top ${CPACK_TEMPORARY_DIRECTORY})
get_filename_component(parent ${top} DIRECTORY)
get_filename_component(name ${top} NAME)
set(epoch $ENV{SOURCE_DATE_EPOCH})

if(CPACK_GENERATOR STREQUAL "TGZ")
  execute_process(COMMAND tar -C ${parent} --sort=name --format=gnu --owner=0 --group=0 --numeric-owner
                          --mtime=@${epoch} -cf - ${name}
                  COMMAND gzip -9n OUTPUT_FILE ${CPACK_PACKAGE_FILES} COMMAND_ERROR_IS_FATAL ANY)
elseif(CPACK_GENERATOR STREQUAL "ZIP")
  execute_process(COMMAND python3 ${CPACK_SQEQ_SOURCE_DIR}/cmake/zip.py ${CPACK_PACKAGE_FILES} ${parent} ${name} ${epoch}
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
