# Cross-compiles the Windows platform layer with Debian's mingw-w64 (i686).
set(SULIP_MINGW_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
