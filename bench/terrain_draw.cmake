# The terrain is built as the terrain tests build it, from the laid-out data
# set's Level 1 maps.
target_sources(bench_terrain_draw PRIVATE ${PROJECT_SOURCE_DIR}/engine/terrain/tests/TerrainTestSupport.cpp
                                          ${PROJECT_SOURCE_DIR}/cmake/TestFolder.cpp)
target_link_libraries(bench_terrain_draw PRIVATE engine_terrain engine_testing platform_gfx_testing platform_image
                                                 platform_window GTest::gtest)
target_compile_definitions(bench_terrain_draw PRIVATE WHIRLCREST_BENCH_DATA_DIR="${WHIRLCREST_DATA_DIR}"
                                                      WHIRLCREST_BENCH_HOME="${CMAKE_BINARY_DIR}/bench-home/terrain_draw")
add_dependencies(bench_terrain_draw data_set)
