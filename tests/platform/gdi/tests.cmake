# Tests of the platform GDI: API behaviour, the naive references for the
# raster operations, and pixel comparison against the Wine reference bitmaps.
vt_add_test_folder(platform/gdi vt_platform)
if(TARGET test_platform_gdi)
  # The tests also reach the GDI's private surfaces and DC state.
  target_include_directories(test_platform_gdi PRIVATE ${PROJECT_SOURCE_DIR}/platform
                             ${PROJECT_SOURCE_DIR}/tools)
endif()
