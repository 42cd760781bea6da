# Every dependency is a Debian package installed by scripts/install-deps.sh.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
# The interface is drawn with Qt Widgets, only by toolkit/qt/.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-16)
pkg_check_modules(MARISA REQUIRED IMPORTED_TARGET marisa)

# utfcpp is header-only; Debian puts it under /usr/include/utf8cpp.
find_path(UTFCPP_INCLUDE_DIR utf8.h PATH_SUFFIXES utf8cpp REQUIRED)
add_library(sulip_utfcpp INTERFACE)
target_include_directories(sulip_utfcpp SYSTEM INTERFACE ${UTFCPP_INCLUDE_DIR})

# OpenFst ships neither a CMake package nor a pkg-config file.
find_path(OPENFST_INCLUDE_DIR fst/fstlib.h REQUIRED)
find_library(OPENFST_LIBRARY fst REQUIRED)
add_library(sulip_openfst INTERFACE)
target_include_directories(sulip_openfst SYSTEM INTERFACE ${OPENFST_INCLUDE_DIR})
target_link_libraries(sulip_openfst INTERFACE ${OPENFST_LIBRARY} ${CMAKE_DL_LIBS} Threads::Threads)
