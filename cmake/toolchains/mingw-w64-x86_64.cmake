# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the posix-threads flavour, whose
# std::thread the block converter needs). Programs built here run under wine, which CTest uses
# as the emulator of every test command that names a target.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)

# Libraries and headers come from the MinGW tree only; programs from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(TOLVANE_WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TOLVANE_WINE})

# Libraries built for this toolchain from Debian's sources (scripts/windows-deps.sh): libxlsxwriter.
if(TOLVANE_WINDOWS_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${TOLVANE_WINDOWS_DEPS})
endif()
