# The renderer benchmark links the renderers and Cairo (the speed reference).
target_link_libraries(render_bench PRIVATE titler_render titler_plugin)
if(TARGET PkgConfig::CAIRO)
  target_link_libraries(render_bench PRIVATE PkgConfig::CAIRO)
  target_compile_definitions(render_bench PRIVATE VT_HAVE_CAIRO=1)
endif()
