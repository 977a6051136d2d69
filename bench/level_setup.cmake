# The whole program in-process, with the laid-out data set beside it.
target_link_libraries(bench_level_setup PRIVATE main_application game_level GTest::gtest)
add_dependencies(bench_level_setup data_set)
