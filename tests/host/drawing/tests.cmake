# Tests of the host's drawing services: icons, cursors, patterns, the UI
# font and text, and the colour picker; the sheets they write are PNGs.
vt_add_test_folder(host/drawing vt_host)
if(TARGET test_host_drawing)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(VT_DRAWING_TEST_PNG REQUIRED IMPORTED_TARGET libpng)
  target_link_libraries(test_host_drawing PRIVATE PkgConfig::VT_DRAWING_TEST_PNG)
endif()
