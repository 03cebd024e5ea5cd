# Building for 64-bit Windows on Debian, with Debian's mingw-w64 (the posix-threads compilers: Qt needs
# std::thread). What is built for Windows is looked for only under the mingw root and the folders given in
# MORASTORY_WINDOWS_PREFIX (the cross-built libraries); programs are always the host's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_AR ${triple}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${triple}-ranlib CACHE FILEPATH "")

# The cross-built libraries' folder, from the environment the first time, then from the cache.
if(DEFINED ENV{MORASTORY_WINDOWS_PREFIX})
  set(MORASTORY_WINDOWS_PREFIX $ENV{MORASTORY_WINDOWS_PREFIX} CACHE PATH "What was cross-built for Windows")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MORASTORY_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH ${MORASTORY_WINDOWS_PREFIX} /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads only the cross-built libraries' files.
if(MORASTORY_WINDOWS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} ${MORASTORY_WINDOWS_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
