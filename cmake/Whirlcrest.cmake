# Build helpers shared by every module.

# Adds every immediate subfolder that has a CMakeLists.txt, so a new module
# joins the build without touching its parent.
function(wc_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# wc_add_module(<target> [DEPS <public deps>...] [PRIVATE_DEPS <deps>...])
# A static library of every .cpp below the current folder except tests/ and
# fuzz/ (fuzz targets build with clang's libFuzzer, see scripts/fuzz.sh).
# Each header also gets a translation unit of its own, so that every header
# is proven to compile alone.
function(wc_add_module target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  # Globbed relative to the module, so that a checkout under a folder named
  # tests or fuzz keeps its sources.
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "(^|/)(tests|fuzz)/")
  list(FILTER headers EXCLUDE REGEX "(^|/)(tests|fuzz)/")
  list(TRANSFORM sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  list(TRANSFORM headers PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  set(header_units)
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
    string(MAKE_C_IDENTIFIER ${relative} unit)
    set(unit_file ${CMAKE_CURRENT_BINARY_DIR}/header_units/${unit}.cpp)
    if(NOT EXISTS ${unit_file})
      file(WRITE ${unit_file} "#include \"${relative}\"\n")
    endif()
    list(APPEND header_units ${unit_file})
  endforeach()
  if(header_units)
    add_library(${target}_header_check OBJECT ${header_units})
    target_link_libraries(${target}_header_check PRIVATE ${target} ${ARG_PRIVATE_DEPS})
  endif()
endfunction()

# wc_add_tests(<target> [DEPS <deps>...])
# One GoogleTest executable of every .cpp in tests/, run by CTest. Its main
# (TestMain.cpp) makes it headless and gives it its own save folder, so that
# no test touches a real home; TestFolder.h gives a test a temporary folder of
# its own.
function(wc_add_tests target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources} ${PROJECT_SOURCE_DIR}/cmake/TestMain.cpp ${PROJECT_SOURCE_DIR}/cmake/TestFolder.cpp)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest)
  target_compile_definitions(${target} PRIVATE
    WHIRLCREST_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests"
    WHIRLCREST_TEST_DATA_DIR="${WHIRLCREST_DATA_DIR}"
    WHIRLCREST_TEST_HOME="${CMAKE_BINARY_DIR}/test-home/${target}")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
endfunction()
