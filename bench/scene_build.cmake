# The scratch data root copies the laid-out data set.
target_sources(bench_scene_build PRIVATE ${PROJECT_SOURCE_DIR}/cmake/TestFolder.cpp)
target_link_libraries(bench_scene_build PRIVATE engine_project engine_testing platform_gfx_testing)
add_dependencies(bench_scene_build data_set)
