# Cross-compiles the Windows platform layer with Debian's mingw-w64 (i686).
set(SULIP_MINGW_ARCH i686)
# Floating point in SSE2 rather than x87, whose excess precision OpenFst's
# weight comparisons refuse (every processor Windows still runs on has it).
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
