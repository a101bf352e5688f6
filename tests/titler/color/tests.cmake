# The colour, opacity and shadow controls of the palette, driven through a
# Title window opened by XNEW and input queued on the headless display.
vt_add_test_folder(titler/color titler_plugin)
if(TARGET test_titler_color)
  add_dependencies(test_titler_color r-azod)
  target_compile_definitions(test_titler_color PRIVATE VT_MODULE_PATH="$<TARGET_FILE:r-azod>")
  target_sources(test_titler_color PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/titler/document/title_test_support.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/titler/window/window_test_support.cpp)
  target_include_directories(test_titler_color PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/titler/document
    ${CMAKE_CURRENT_SOURCE_DIR}/titler/window)
endif()
