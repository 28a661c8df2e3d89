# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiling for 64-bit Windows with Debian's mingw-w64, posix threads (so that
# std::thread and std::mutex work as on Linux). The libraries built for Windows
# (SDL2, RtMidi, libpng: scripts/windows.sh deps) are looked for in D2_WINDOWS_DEPS,
# Debian's own mingw-w64 libraries (zlib) in the compiler's folder.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw}-windres)
set(CMAKE_AR ${_mingw}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${_mingw}-gcc-ranlib-posix CACHE FILEPATH "")

# The environment carries the folder into CMake's own test projects too.
if(D2_WINDOWS_DEPS)
  set(ENV{D2_WINDOWS_DEPS} "${D2_WINDOWS_DEPS}")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${_mingw} $ENV{D2_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config reads only the Windows libraries' files, never the build machine's.
if(DEFINED ENV{D2_WINDOWS_DEPS})
  set(ENV{PKG_CONFIG_LIBDIR} "$ENV{D2_WINDOWS_DEPS}/lib/pkgconfig:/usr/${_mingw}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
