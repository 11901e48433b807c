# The portable Linux programs, built and linked statically against musl
# (Debian's musl-tools): no start-up probing of the processor, a tenth
# of the GNU C library's instructions for a whole run.  musl-gcc is gcc
# with musl's headers and libraries in place of the GNU C library's, and
# it compiles the C++ sources as well: they include only C headers
# (<math.h>, <stdio.h>, ...) and need nothing of the C++ library, whose
# headers are configured for the GNU C library.
#	cmake --workflow --preset portable
find_program(MUSL_GCC musl-gcc)
if(NOT MUSL_GCC)
  message(FATAL_ERROR "musl-gcc not found: the portable build needs musl (Debian: musl-tools)")
endif()
set(CMAKE_C_COMPILER ${MUSL_GCC})
set(CMAKE_CXX_COMPILER ${MUSL_GCC})
