# The Windows programs, cross-built with MinGW-w64 (Debian's
# g++-mingw-w64-x86-64): cmake --preset mingw
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# One .exe each, needing no DLL beside the system's.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# The target's strip, which cpack strips the .exe files with, even in a
# build folder whose cache holds another, as one configured before MinGW
# was installed holds the host's: that one would leave each .exe its
# build time, and the .zip would differ on every build.
find_program(mingw_strip x86_64-w64-mingw32-strip NO_CACHE REQUIRED)
set(CMAKE_STRIP ${mingw_strip} CACHE FILEPATH "the target's strip" FORCE)
