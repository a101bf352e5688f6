# Acceptance tests: vantello-info and vantello-render run on title fixtures.
vt_add_test_folder(apps)
if(TARGET test_apps)
  find_package(nlohmann_json 3 REQUIRED)
  pkg_check_modules(VT_TEST_PNG REQUIRED IMPORTED_TARGET libpng)
  target_link_libraries(test_apps PRIVATE nlohmann_json::nlohmann_json PkgConfig::VT_TEST_PNG)
  add_dependencies(test_apps vantello-info vantello-render r-azod)
  # The editor runs on the shell tests' stand-in title module.
  add_dependencies(test_apps vantello fake_title_plugin)
  target_compile_definitions(test_apps PRIVATE VT_FAKE_PLUGIN_DIR="${CMAKE_BINARY_DIR}/fake_plugins")
  # Preloaded into vantello-render to count its write calls.
  add_library(vt_write_counter MODULE ${CMAKE_CURRENT_SOURCE_DIR}/apps/write_counter/write_counter.cpp)
  target_link_libraries(vt_write_counter PRIVATE ${CMAKE_DL_LIBS})
  add_dependencies(test_apps vt_write_counter)
  target_compile_definitions(test_apps PRIVATE VT_WRITE_COUNTER="$<TARGET_FILE:vt_write_counter>")
endif()

# The editor in a window on a virtual desktop (SDL under Xvfb), when the
# tools for it are installed (scripts/setup-debian.sh installs them).
find_program(VT_XVFB_RUN xvfb-run)
find_program(VT_XDOTOOL xdotool)
find_program(VT_XWD xwd)
if(VT_XVFB_RUN AND VT_XDOTOOL AND VT_XWD)
  add_test(NAME EditorOnXvfb.OpensItsWindowWithTheExampleTitles
           COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/check-editor-xvfb.sh ${CMAKE_BINARY_DIR}/bin
                   ${CMAKE_BINARY_DIR}/screenshots/editor-xvfb.png)
  set_tests_properties(EditorOnXvfb.OpensItsWindowWithTheExampleTitles PROPERTIES TIMEOUT 120
                       ${VT_TEST_GUARD_PROPERTIES})
endif()

# The thumbnailer, the install and the package (made from this build folder).
if(TARGET test_apps)
  add_dependencies(test_apps vantello vantello-render vantello-info vantello-thumbnail)
  target_compile_definitions(test_apps PRIVATE VT_CMAKE_COMMAND="${CMAKE_COMMAND}" VT_CPACK_COMMAND="${CMAKE_CPACK_COMMAND}")
endif()
# The frei0r source, in ffmpeg and melt when they are installed.
if(TARGET test_apps AND TARGET vantello-frei0r)
  add_dependencies(test_apps vantello-frei0r)
  target_compile_definitions(test_apps PRIVATE VT_FREI0R_DIR="${CMAKE_BINARY_DIR}/frei0r")
  target_link_libraries(test_apps PRIVATE ${CMAKE_DL_LIBS})
  # A plug-in built with the sanitizers cannot be loaded into ffmpeg or melt.
  if(VT_SANITIZE)
    target_compile_definitions(test_apps PRIVATE VT_SANITIZED_BUILD=1)
  endif()
endif()
