# The whole program in-process on the offscreen GL context, with the
# laid-out data set beside it.
target_link_libraries(bench_game_ride PRIVATE main_application game_objectives game_track GTest::gtest)
add_dependencies(bench_game_ride data_set)
