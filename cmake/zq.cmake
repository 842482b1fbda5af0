# zq_unity(<target> <batch size>)
#   With ZQ_UNITY_BUILD, the target's sources compile in batches of <batch size> files, each batch
#   one translation unit (build/<kind>/<folder>/CMakeFiles/<target>.dir/Unity/unity_<n>_cxx.cxx
#   lists its files). The headers' inline code is then instantiated and compiled once a batch
#   rather than once a file, which is most of a file's compile time. A source that cannot share a
#   translation unit sets SKIP_UNITY_BUILD_INCLUSION, with the reason beside it.
#   Most of a batch's memory is the headers it shares, so a batch of twice the files takes little
#   more than one of half (CMakeLists.txt gives the sizes and the figures); a target whose batches
#   take more than their share of the compile pool names a smaller size (BATCH, below).
function(zq_unity target batch)
  if(ZQ_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  endif()
endfunction()

# zq_library(<name> [DEPS <targets...>] [EXCLUDE <sub-folders...>] [BATCH <files>])
#   A static library of every .cpp under the calling folder (but the EXCLUDE sub-folders). Include paths are rooted at the
#   repository: #include "frame/promise/promise.h". BATCH: files per batch of a unity build
#   (ZQ_UNITY_LIBRARY_FILES when not given).
function(zq_library name)
  cmake_parse_arguments(ARG "" "BATCH" "DEPS;EXCLUDE" ${ARGN})
  if(NOT ARG_BATCH)
    set(ARG_BATCH ${ZQ_UNITY_LIBRARY_FILES})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(dir IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${dir}/")
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    zq_unity(${name} ${ARG_BATCH})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# zq_tests(<name> DIR <tests/sub/folder> [DEPS <targets...>] [BATCH <files>])
#   One GoogleTest executable of every .cpp under DIR (relative to the repository), run by ctest.
#   The code of shared fixtures (files named *_fixture.cpp) is compiled once, into a static
#   library <name>_fixtures that the executable links; another group's tests that use one of
#   those fixtures name that library in their DEPS.
#   Tests run with the repository root as working folder, so fixtures are read from
#   tests/fixtures/...; ZQ_SOURCE_DIR (a const char*, see tests/source_dir.h) names the repository
#   root for paths that must not depend on the working folder (third_party/backend-api/...).
#   BATCH: test files per batch of a unity build, the fixtures' library's too
#   (ZQ_UNITY_TEST_FILES when not given).
function(zq_tests name)
  cmake_parse_arguments(ARG "" "DIR;BATCH" "DEPS" ${ARGN})
  if(NOT ARG_BATCH)
    set(ARG_BATCH ${ZQ_UNITY_TEST_FILES})
  endif()
  if(NOT ZQ_BUILD_TESTS)
    return()
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${ARG_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  # The repository root reaches the tests through one generated file per executable, so the test
  # sources compile the same in every checkout (a compiler cache shares them between checkouts).
  set(source_dir_cpp ${CMAKE_CURRENT_BINARY_DIR}/${name}_source_dir.cpp)
  file(CONFIGURE OUTPUT ${source_dir_cpp}
    CONTENT "const char* ZqTestSourceDir() { return \"${PROJECT_SOURCE_DIR}\"; }\n")
  set(fixture_srcs ${srcs})
  list(FILTER fixture_srcs INCLUDE REGEX "_fixture\\.cpp$")
  list(FILTER srcs EXCLUDE REGEX "_fixture\\.cpp$")
  if(fixture_srcs)
    add_library(${name}_fixtures STATIC ${fixture_srcs})
    target_include_directories(${name}_fixtures PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name}_fixtures PUBLIC ${ARG_DEPS} $<TARGET_NAME_IF_EXISTS:zq_render>
      GTest::gmock GTest::gtest)
    zq_unity(${name}_fixtures ${ARG_BATCH})
    target_compile_definitions(${name}_fixtures PRIVATE "ZQ_SOURCE_DIR=ZqTestSourceDir()")
    target_compile_options(${name}_fixtures PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/source_dir.h)
    list(APPEND ARG_DEPS ${name}_fixtures)
  endif()
  add_executable(${name} ${srcs} ${source_dir_cpp})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  # Every test program may draw: the renderer is linked where a test uses it.
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} $<TARGET_NAME_IF_EXISTS:zq_render>
    GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE "ZQ_SOURCE_DIR=ZqTestSourceDir()")
  target_compile_options(${name} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/source_dir.h)
  zq_unity(${name} ${ARG_BATCH})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "ZQ_TEST_BINARY_DIR=${CMAKE_CURRENT_BINARY_DIR}")
endfunction()
