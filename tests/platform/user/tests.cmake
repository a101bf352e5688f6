# Window manager and display tests: through the public USER and display
# calls, with the GDI's private screen surface for pixel checks and the SDL
# display's key and text mapping.
vt_add_test_folder(platform/user vt_platform)
if(TARGET test_platform_user)
  target_include_directories(test_platform_user PRIVATE ${PROJECT_SOURCE_DIR}/platform)
  pkg_check_modules(PIXMAN_FOR_USER_TESTS REQUIRED IMPORTED_TARGET pixman-1)
  pkg_check_modules(PNG_FOR_USER_TESTS REQUIRED IMPORTED_TARGET libpng)
  pkg_check_modules(SDL_FOR_USER_TESTS REQUIRED IMPORTED_TARGET sdl2)
  target_link_libraries(test_platform_user PRIVATE PkgConfig::PIXMAN_FOR_USER_TESTS
                        PkgConfig::PNG_FOR_USER_TESTS PkgConfig::SDL_FOR_USER_TESTS)
  # The demo's script is run as a test.
  if(TARGET vt-windows-demo)
    add_dependencies(test_platform_user vt-windows-demo)
  endif()
endif()
# Allocation failures on demand (the replaced operator new) for the
# low-memory sweeps of the calls.
if(TARGET test_platform_user)
  target_sources(test_platform_user PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/platform/gdi/failing_allocations_support.cpp)
  target_include_directories(test_platform_user PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/platform/gdi)
endif()
