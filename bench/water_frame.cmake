# The park is built as the terrain tests build it, from the laid-out data
# set's Level 1 maps, and the water over the water tests' park record.
target_sources(bench_water_frame PRIVATE ${PROJECT_SOURCE_DIR}/engine/terrain/tests/TerrainTestSupport.cpp
                                         ${PROJECT_SOURCE_DIR}/engine/water/tests/WaterTestSupport.cpp
                                         ${PROJECT_SOURCE_DIR}/cmake/TestFolder.cpp)
target_link_libraries(bench_water_frame PRIVATE engine_water engine_mesh engine_terrain engine_testing
                                                platform_gfx_testing platform_image platform_window GTest::gtest)
target_compile_definitions(bench_water_frame PRIVATE WHIRLCREST_BENCH_DATA_DIR="${WHIRLCREST_DATA_DIR}"
                                                     WHIRLCREST_BENCH_HOME="${CMAKE_BINARY_DIR}/bench-home/water_frame")
add_dependencies(bench_water_frame data_set)
