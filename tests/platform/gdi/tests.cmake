# Tests of the platform GDI: API behaviour, the naive references for the
# raster operations, and pixel comparison against the Wine reference bitmaps.
vt_add_test_folder(platform/gdi vt_platform)
if(TARGET test_platform_gdi)
  pkg_check_modules(VT_GDI_TEST_PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
  target_include_directories(test_platform_gdi PRIVATE ${PROJECT_SOURCE_DIR}/platform
                             ${PROJECT_SOURCE_DIR}/tools)
  target_link_libraries(test_platform_gdi PRIVATE PkgConfig::VT_GDI_TEST_PIXMAN)
endif()
