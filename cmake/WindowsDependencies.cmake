# The whole program cross-built for Windows: the libraries come from
# SULIP_WINDOWS_DEPS, the prefix scripts/build-windows.sh cross-builds them
# into, under the names cmake/Dependencies.cmake gives them on Linux.
find_package(Threads REQUIRED)

function(sulip_windows_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${SULIP_WINDOWS_DEPS}/include
    INTERFACE_LINK_LIBRARIES "${ARG_LIBS}"
    INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

sulip_windows_library(PkgConfig::PCRE2 LIBS ${SULIP_WINDOWS_DEPS}/lib/libpcre2-16.a DEFINES PCRE2_STATIC)
sulip_windows_library(PkgConfig::MARISA LIBS ${SULIP_WINDOWS_DEPS}/lib/libmarisa.a)
sulip_windows_library(nlohmann_json::nlohmann_json)

add_library(sulip_utfcpp INTERFACE)
target_include_directories(sulip_utfcpp SYSTEM INTERFACE ${SULIP_WINDOWS_DEPS}/include/utf8cpp)

add_library(sulip_openfst INTERFACE)
target_include_directories(sulip_openfst SYSTEM INTERFACE ${SULIP_WINDOWS_DEPS}/include)
target_compile_definitions(sulip_openfst INTERFACE FST_NO_DYNAMIC_LINKING _USE_MATH_DEFINES)
target_link_libraries(sulip_openfst INTERFACE ${SULIP_WINDOWS_DEPS}/lib/libfst.a Threads::Threads)

# The platform is Windows itself.
add_library(sulip_platform INTERFACE)
target_link_libraries(sulip_platform INTERFACE sulip_platform_win32)

# The typing run (--type) types on a keyboard of the program's own, as on
# Linux: the simulated keyboard and what it types into.
set(simulated ${PROJECT_SOURCE_DIR}/platform/simulated)
add_library(sulip_platform_typing STATIC ${simulated}/SimulatedKeyboard.cpp ${simulated}/SimulatedApplication.cpp
  ${simulated}/SimulatedWindows.cpp ${simulated}/SimulatedUIAutomation.cpp)
target_link_libraries(sulip_platform_typing PUBLIC sulip_platform_win32)
target_link_libraries(sulip_platform INTERFACE sulip_platform_typing)
