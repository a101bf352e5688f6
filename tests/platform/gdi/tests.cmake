# Tests of the platform GDI: API behaviour, the naive references for the
# raster operations, and pixel comparison against the Wine reference bitmaps.
# They build the GDI's own sources into their own library, so they test the
# GDI alone, whatever state the rest of the platform layer is in.
pkg_check_modules(VT_GDI_PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
file(GLOB vt_gdi_test_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/gdi/*.cpp)
add_library(vt_gdi_under_test STATIC ${vt_gdi_test_sources})
target_include_directories(vt_gdi_under_test
  PUBLIC ${PROJECT_SOURCE_DIR}/platform/include ${PROJECT_SOURCE_DIR}/platform)
target_link_libraries(vt_gdi_under_test PUBLIC PkgConfig::VT_GDI_PIXMAN PRIVATE vt_warnings)
vt_add_test_folder(platform/gdi vt_gdi_under_test)
if(TARGET test_platform_gdi)
  target_include_directories(test_platform_gdi PRIVATE ${PROJECT_SOURCE_DIR}/tools)
endif()
