# The text-out benchmark draws through the platform layer and compares with
# Cairo drawing the same glyphs; it reaches the font cache's private header.
target_link_libraries(font_bench PRIVATE vt_platform)
target_include_directories(font_bench PRIVATE ${PROJECT_SOURCE_DIR}/platform)
pkg_check_modules(FONT_BENCH_DEPS REQUIRED IMPORTED_TARGET freetype2 pixman-1)
target_link_libraries(font_bench PRIVATE PkgConfig::FONT_BENCH_DEPS)
if(TARGET PkgConfig::CAIRO)
  target_link_libraries(font_bench PRIVATE PkgConfig::CAIRO)
  target_compile_definitions(font_bench PRIVATE VT_HAVE_CAIRO=1)
endif()
