# Tests of the host services: memory, files, resource files and strings,
# frames and mapping, items, dispatch, windows, input, alerts, window frames.
vt_add_test_folder(host vt_host vtrc_compiler)
if(TARGET test_host)
  add_dependencies(test_host r-azod)
  target_compile_definitions(test_host PRIVATE VT_MODULE_PATH="$<TARGET_FILE:r-azod>")
  # Picture fixtures for the still items are written with the libraries that read them.
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(VT_HOST_TEST_PNG REQUIRED IMPORTED_TARGET libpng)
  pkg_check_modules(VT_HOST_TEST_JPEG REQUIRED IMPORTED_TARGET libturbojpeg)
  target_link_libraries(test_host PRIVATE PkgConfig::VT_HOST_TEST_PNG PkgConfig::VT_HOST_TEST_JPEG)
endif()
