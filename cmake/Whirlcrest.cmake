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
# A static library of every .cpp below the current folder except tests/,
# fuzz/ (fuzz targets: wc_add_fuzz_target) and subfolders with a
# CMakeLists.txt of their own (targets of their own, added by the module's
# CMakeLists.txt).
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
  # A subfolder with a CMakeLists.txt of its own is a target of its own.
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list_file IN LISTS nested)
    get_filename_component(folder ${list_file} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${folder}/")
    list(FILTER headers EXCLUDE REGEX "^${folder}/")
  endforeach()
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
  # In plain builds: a sanitizer build would only repeat the proof.
  if(header_units AND NOT WHIRLCREST_SANITIZE)
    add_library(${target}_header_check OBJECT ${header_units})
    target_link_libraries(${target}_header_check PRIVATE ${target} ${ARG_PRIVATE_DEPS})
  endif()
endfunction()

# wc_add_tests(<target> [DATA_SET] [DEPS <deps>...])
# One GoogleTest executable of every .cpp in tests/, run by CTest. Its main
# (TestMain.cpp) makes it headless and gives it its own save folder, so that
# no test touches a real home; TestFolder.h gives a test a temporary folder of
# its own. DATA_SET: the tests read the laid-out data set, so building them
# lays it out.
function(wc_add_tests target)
  cmake_parse_arguments(ARG "DATA_SET" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT sources OR WHIRLCREST_FUZZ)
    return()
  endif()
  add_executable(${target} ${sources} ${PROJECT_SOURCE_DIR}/cmake/TestMain.cpp ${PROJECT_SOURCE_DIR}/cmake/TestFolder.cpp)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest)
  target_compile_definitions(${target} PRIVATE
    WHIRLCREST_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests"
    WHIRLCREST_TEST_DATA_DIR="${WHIRLCREST_DATA_DIR}"
    WHIRLCREST_TEST_HOME="${CMAKE_BINARY_DIR}/test-home/${target}")
  if(ARG_DATA_SET)
    add_dependencies(${target} data_set)
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
endfunction()

# wc_add_fuzz_target(<target> <source> DEPS <deps>... [SEEDS <folder>] [DICTIONARY <file>])
# Every reader of a file a player or a download can supply gets one: a
# libFuzzer entry point (LLVMFuzzerTestOneInput in the module's fuzz/ folder)
# that feeds the reader arbitrary bytes and checks what the reader promises.
# One call beside the module's wc_add_module adds it, for example
#   wc_add_fuzz_target(fuzz_wave fuzz/WaveFileFuzz.cpp DEPS platform_audio DICTIONARY fuzz/wave.dict)
# Paths are relative to the calling folder. Built only with WHIRLCREST_FUZZ
# (clang), as part of the fuzz_targets target, and run by CTest under the
# label "fuzz" for WHIRLCREST_FUZZ_SECONDS from the seed files (read, never
# written); a crash, a sanitizer report, a leak or an input that hangs fails
# the run and leaves the input beside the target as crash-*, leak-* or timeout-*.
function(wc_add_fuzz_target target source)
  if(NOT WHIRLCREST_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "SEEDS;DICTIONARY" "DEPS" ${ARGN})
  add_executable(${target} ${source})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz_targets ${target})

  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${target}-corpus)
  file(MAKE_DIRECTORY ${corpus})
  set(arguments -max_total_time=${WHIRLCREST_FUZZ_SECONDS} -timeout=25 -print_final_stats=1
                -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${target}-)
  if(ARG_DICTIONARY)
    list(APPEND arguments -dict=${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DICTIONARY})
  endif()
  list(APPEND arguments ${corpus})
  if(ARG_SEEDS)
    list(APPEND arguments ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_SEEDS})
  endif()
  add_test(NAME ${target} COMMAND ${target} ${arguments})
  math(EXPR limit "${WHIRLCREST_FUZZ_SECONDS} + 120")
  set_tests_properties(${target} PROPERTIES LABELS fuzz TIMEOUT ${limit})
endfunction()
