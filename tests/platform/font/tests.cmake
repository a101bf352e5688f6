# Font engine tests: the engine's own pieces (through the platform's private
# headers) and the GDI font calls.
vt_add_test_folder(platform/font vt_platform)
if(TARGET test_platform_font)
  target_include_directories(test_platform_font PRIVATE ${PROJECT_SOURCE_DIR}/platform)
  # The private headers the tests include reach FreeType and pixman.
  pkg_check_modules(FT_FOR_FONT_TESTS REQUIRED IMPORTED_TARGET freetype2 pixman-1)
  target_link_libraries(test_platform_font PRIVATE PkgConfig::FT_FOR_FONT_TESTS)
endif()
if(TARGET test_platform_font)
  # The allocation failures on demand the GDI tests use, for the font calls.
  target_sources(test_platform_font PRIVATE ${PROJECT_SOURCE_DIR}/tests/platform/gdi/failing_allocations_support.cpp)
  target_include_directories(test_platform_font PRIVATE ${PROJECT_SOURCE_DIR}/tests/platform/gdi)
endif()
