target_link_libraries(bench_material_draw PRIVATE engine_testing engine_material engine_camera engine_renderstate platform_gfx
                      platform_gfx_testing platform_image platform_window)
