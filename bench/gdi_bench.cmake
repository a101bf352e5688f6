# The GDI benchmark builds the GDI's own sources, so it measures them alone.
pkg_check_modules(VT_GDI_BENCH_PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
file(GLOB gdi_bench_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/gdi/*.cpp)
target_sources(gdi_bench PRIVATE ${gdi_bench_sources})
target_include_directories(gdi_bench PRIVATE ${PROJECT_SOURCE_DIR}/platform/include
                           ${PROJECT_SOURCE_DIR}/platform)
target_link_libraries(gdi_bench PRIVATE PkgConfig::VT_GDI_BENCH_PIXMAN)
