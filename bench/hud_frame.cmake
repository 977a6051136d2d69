# The whole program in-process, with the laid-out data set beside it.
target_link_libraries(bench_hud_frame PRIVATE main_application GTest::gtest)
add_dependencies(bench_hud_frame data_set)
