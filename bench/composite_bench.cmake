# The compositing benchmark links the renderer.
target_link_libraries(composite_bench PRIVATE titler_render)
