# Cross build for 64-bit Windows with Debian's MinGW-w64 compiler (posix
# threads) and a Qt 6.4 built for that target. The Qt prefix (bin/, lib/,
# plugins/) comes from the environment variable CROKALTAMBA_QT_WINDOWS; the
# host tools (moc, rcc, uic) are Debian's Qt of the same version, in /usr.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CT_QT_WINDOWS "$ENV{CROKALTAMBA_QT_WINDOWS}")
if(CT_QT_WINDOWS STREQUAL "")
  message(FATAL_ERROR
    "CROKALTAMBA_QT_WINDOWS is not set: point it at Qt 6.4 for Windows (MinGW-w64), "
    "the folder that holds bin/, lib/ and plugins/ (scripts/construit-qt-windows.sh builds one "
    "into ~/.cache/crokaltamba/qt6-mingw64).")
endif()
if(NOT EXISTS "${CT_QT_WINDOWS}/lib/cmake/Qt6/Qt6Config.cmake"
   OR NOT EXISTS "${CT_QT_WINDOWS}/bin/Qt6Core.dll")
  message(FATAL_ERROR
    "CROKALTAMBA_QT_WINDOWS=${CT_QT_WINDOWS} is not a Qt for Windows: "
    "lib/cmake/Qt6/Qt6Config.cmake or bin/Qt6Core.dll is missing there.")
endif()
# Seen by the project (deploy step) and by try_compile.
set(CT_QT_WINDOWS "${CT_QT_WINDOWS}" CACHE PATH "Qt for Windows (from CROKALTAMBA_QT_WINDOWS)" FORCE)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CT_QT_WINDOWS)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${CT_QT_WINDOWS}")
set(CMAKE_PREFIX_PATH "${CT_QT_WINDOWS}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian's Linux Qt of the same version serves as host tools.
set(QT_HOST_PATH "/usr" CACHE PATH "Host Qt (moc, rcc, uic)")
set(QT_HOST_PATH_CMAKE_DIR "/usr/lib/x86_64-linux-gnu/cmake" CACHE PATH "Host Qt's CMake packages")
