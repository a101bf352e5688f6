# The solid shadow sweep links the renderer.
target_link_libraries(sweep_bench PRIVATE titler_render)
