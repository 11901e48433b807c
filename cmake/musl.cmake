# The portable Linux programs, built and linked statically against musl
# (Debian's musl-tools): no start-up probing of the processor, a tenth
# of the GNU C library's instructions for a whole run.  musl-gcc is gcc
# with musl's headers and libraries in place of the GNU C library's, and
# it compiles the C++ sources as well: they include only C headers
# (<math.h>, <stdio.h>, ...) and need nothing of the C++ library, whose
# headers are configured for the GNU C library.  For another processor,
# SQEQ_MUSL_TRIPLE names Debian's cross form, <triple>-gcc from
# musl-dev:<arch> over the cross gcc (portable-arm64: aarch64-linux-musl,
# from musl-dev:arm64 and g++-aarch64-linux-gnu).
#	cmake --workflow --preset portable
#	cmake --workflow --preset portable-arm64
if(SQEQ_MUSL_TRIPLE)
  find_program(MUSL_GCC ${SQEQ_MUSL_TRIPLE}-gcc)
  string(REPLACE "-musl" "-gnu" gnu ${SQEQ_MUSL_TRIPLE})
  find_program(CMAKE_STRIP ${gnu}-strip)
  if(NOT MUSL_GCC OR NOT CMAKE_STRIP)
    message(FATAL_ERROR "${SQEQ_MUSL_TRIPLE}-gcc or ${gnu}-strip not found: the build needs Debian's musl-dev for that processor and the cross g++ (g++-${gnu})")
  endif()
else()
  find_program(MUSL_GCC musl-gcc)
  if(NOT MUSL_GCC)
    message(FATAL_ERROR "musl-gcc not found: the portable build needs musl (Debian: musl-tools)")
  endif()
endif()
set(CMAKE_C_COMPILER ${MUSL_GCC})
set(CMAKE_CXX_COMPILER ${MUSL_GCC})
