# Cross-compiles the Windows platform layer with Debian's mingw-w64 (x86_64).
set(SULIP_MINGW_ARCH x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
