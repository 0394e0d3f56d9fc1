# Cross build for 64-bit Windows with Debian's mingw-w64 (POSIX threads, for
# std::thread), linked statically so the programs run without the compiler's DLLs.
# The programs and tests run under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TARVONEL_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TARVONEL_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARVONEL_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TARVONEL_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TARVONEL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(TARVONEL_WINE NAMES wine wine64)
if(TARVONEL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TARVONEL_WINE})
endif()
# Wine shows the Linux file system as drive Z:; paths built into the tests get it
# so that they still hold after a test changes to another drive.
set(TARVONEL_HOST_DRIVE "Z:")
