# Standard controls, menus, dialogs, message boxes, the clipboard and the
# font dialog: through the public calls, driven by the headless display's
# scripted input, with the platform's private headers for pixel checks.
vt_add_test_folder(platform/controls vt_platform)
if(TARGET test_platform_controls)
  target_include_directories(test_platform_controls PRIVATE ${PROJECT_SOURCE_DIR}/platform)
  pkg_check_modules(PIXMAN_FOR_CONTROL_TESTS REQUIRED IMPORTED_TARGET pixman-1)
  pkg_check_modules(PNG_FOR_CONTROL_TESTS REQUIRED IMPORTED_TARGET libpng)
  target_link_libraries(test_platform_controls PRIVATE PkgConfig::PIXMAN_FOR_CONTROL_TESTS
                        PkgConfig::PNG_FOR_CONTROL_TESTS)
  # The demonstration is run as a test.
  if(TARGET vt-controls-demo)
    add_dependencies(test_platform_controls vt-controls-demo)
  endif()
endif()
if(TARGET test_platform_controls AND TARGET vtrc_compiler)
  target_link_libraries(test_platform_controls PRIVATE vtrc_compiler)
  target_include_directories(test_platform_controls PRIVATE ${PROJECT_SOURCE_DIR}/tools/vtrc)
endif()
# Allocation failures on demand (the replaced operator new) for the
# low-memory sweeps of the calls.
if(TARGET test_platform_controls)
  target_sources(test_platform_controls PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/platform/gdi/failing_allocations_support.cpp)
  target_include_directories(test_platform_controls PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/platform/gdi)
endif()
