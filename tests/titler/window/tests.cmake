# The Title window and the document entry points, driven headless through
# the exports and the window procedure.
vt_add_test_folder(titler/window titler_plugin)
if(TARGET test_titler_window)
  add_dependencies(test_titler_window r-azod)
  target_compile_definitions(test_titler_window PRIVATE VT_MODULE_PATH="$<TARGET_FILE:r-azod>")
  target_sources(test_titler_window PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/titler/document/title_test_support.cpp)
  target_include_directories(test_titler_window PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/titler/document)
endif()
