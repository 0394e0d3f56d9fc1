# Cross build for 64-bit Windows with Debian's mingw-w64 (POSIX threads, for
# std::thread). The programs and tests run under wine.
#
# Everything links the compiler's run-time as DLLs (libstdc++-6, libgcc_s_seh-1,
# libwinpthread-1), as Qt does: a program that loads Qt's DLLs or the modules then
# holds one C++ run-time, not one per DLL. The DLLs go beside the programs in the
# package; under wine, WINEPATH finds them (make windows-check sets it).
#
# The libraries that scripts/build-windows-deps builds (Qt, libzip, curl, libpng)
# stand in one prefix, given as -DTARVONEL_WINDOWS_PREFIX=...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TARVONEL_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TARVONEL_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARVONEL_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TARVONEL_MINGW_PREFIX}-windres)

# try_compile projects see the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TARVONEL_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${TARVONEL_MINGW_PREFIX} ${TARVONEL_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(TARVONEL_WINE NAMES wine wine64)
if(TARVONEL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TARVONEL_WINE})
endif()
# Wine shows the Linux file system as drive Z:; paths built into the tests get it
# so that they still hold after a test changes to another drive.
set(TARVONEL_HOST_DRIVE "Z:")
