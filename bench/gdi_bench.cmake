# The GDI benchmark reaches the GDI's private headers.
pkg_check_modules(VT_GDI_BENCH_PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
target_include_directories(gdi_bench PRIVATE ${PROJECT_SOURCE_DIR}/platform)
target_link_libraries(gdi_bench PRIVATE vt_platform PkgConfig::VT_GDI_BENCH_PIXMAN)
