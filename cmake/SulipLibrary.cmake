# sulip_library(<folder> [EXCLUDE <files>...] [DEPS <targets>...])
#
# Builds every .cpp below <folder> into the static library sulip_<folder>,
# except the EXCLUDE files (names relative to the folder), which the folder
# builds into a library of their own, and the subfolders with a
# CMakeLists.txt of their own (core/base), which are libraries of their own.
# Sources are globbed so that a new unit needs no edit here; a folder with
# no sources yet becomes an interface library that only carries its headers.
function(sulip_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  set(target sulip_${folder})
  # Names relative to the folder, so that the filters below never match the
  # folders above it (a checkout in a folder named qt).
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${excluded})
  endforeach()
  file(GLOB_RECURSE subfolder_lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list_file ${subfolder_lists})
    get_filename_component(subfolder ${list_file} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${subfolder}/")
  endforeach()
  list(FILTER sources EXCLUDE REGEX "(^|/)qt/")
  # Built only by the mingw-w64 toolchain.
  list(FILTER sources EXCLUDE REGEX "(^|/)win32/")
  list(TRANSFORM sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# sulip_test(<name> LIBS <targets>...)
#
# One GoogleTest executable per folder of tests/, from every .cpp in it.
function(sulip_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  set_property(GLOBAL APPEND PROPERTY SULIP_TEST_TARGETS test_${name})
  target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(test_${name} PRIVATE
    SULIP_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/${name}/fixtures"
    SULIP_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(SULIP_UNITY_TESTS)
    set_target_properties(test_${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${SULIP_UNITY_TESTS_BATCH})
  endif()
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
