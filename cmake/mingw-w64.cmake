# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers (the
# "posix" flavour: std::thread and std::mutex need its threads). CTest runs
# the test programs under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
find_program(VORNAK_WINE NAMES wine wine64)
if(VORNAK_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${VORNAK_WINE})
endif()
# Headers and libraries of the build machine must not reach the cross
# compiler; programs (wine, localedef) are still the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
