# The tool palette and the mouse tools, driven headless through the exports,
# the display's input queue and the window procedure.
vt_add_test_folder(titler/tools titler_plugin)
if(TARGET test_titler_tools)
  add_dependencies(test_titler_tools r-azod)
  target_compile_definitions(test_titler_tools PRIVATE VT_MODULE_PATH="$<TARGET_FILE:r-azod>")
  target_sources(test_titler_tools PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/titler/document/title_test_support.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/titler/window/window_test_support.cpp)
  target_include_directories(test_titler_tools PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/titler/document
                             ${CMAKE_CURRENT_SOURCE_DIR}/titler/window)
endif()
