# The whole program in-process, with the laid-out data set beside it.
target_link_libraries(bench_pause_frame PRIVATE main_application GTest::gtest)
add_dependencies(bench_pause_frame data_set)
