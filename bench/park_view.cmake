# The whole program in-process on the offscreen GL context, with the
# laid-out data set beside it.
target_link_libraries(bench_park_view PRIVATE main_application game_track GTest::gtest)
add_dependencies(bench_park_view data_set)
# The park-view helpers read the sky's texture from the data set.
target_compile_definitions(bench_park_view PRIVATE WHIRLCREST_TEST_DATA_DIR="${WHIRLCREST_DATA_DIR}")
