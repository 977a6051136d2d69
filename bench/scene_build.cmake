# The scratch data root copies the laid-out data set; the managers are the
# project tests' world session.
target_sources(bench_scene_build PRIVATE ${PROJECT_SOURCE_DIR}/cmake/TestFolder.cpp
                                         ${PROJECT_SOURCE_DIR}/engine/project/tests/WorldTestSupport.cpp
                                         ${PROJECT_SOURCE_DIR}/engine/project/tests/SceneFileTestSupport.cpp)
target_link_libraries(bench_scene_build PRIVATE engine_project engine_testing platform_gfx_testing GTest::gtest)
add_dependencies(bench_scene_build data_set)
