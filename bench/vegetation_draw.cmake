# The scratch data root copies the laid-out data set.
target_sources(bench_vegetation_draw PRIVATE ${PROJECT_SOURCE_DIR}/cmake/TestFolder.cpp)
target_link_libraries(bench_vegetation_draw PRIVATE engine_proceduralgardens engine_spt engine_mesh engine_testing
                                                    platform_gfx platform_gfx_testing platform_window)
add_dependencies(bench_vegetation_draw data_set)
