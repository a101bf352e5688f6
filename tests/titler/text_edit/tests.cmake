# Text edited in place in a Title window: beginning, typing, keys, mouse,
# tracking, the text commands and what the commit stores, driven through the
# editing operations and the window procedure.
vt_add_test_folder(titler/text_edit titler_plugin)
if(TARGET test_titler_text_edit)
  add_dependencies(test_titler_text_edit r-azod)
  target_compile_definitions(test_titler_text_edit PRIVATE VT_MODULE_PATH="$<TARGET_FILE:r-azod>")
  target_sources(test_titler_text_edit PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/titler/document/title_test_support.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/titler/window/window_test_support.cpp)
  target_include_directories(test_titler_text_edit PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/titler/document ${CMAKE_CURRENT_SOURCE_DIR}/titler/window)
endif()
