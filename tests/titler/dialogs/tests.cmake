# The status line and the two dialogs, driven headless through a Title
# window opened with XNEW and input queued on the display.
vt_add_test_folder(titler/dialogs titler_plugin)
if(TARGET test_titler_dialogs)
  add_dependencies(test_titler_dialogs r-azod)
  target_compile_definitions(test_titler_dialogs PRIVATE VT_MODULE_PATH="$<TARGET_FILE:r-azod>")
  target_sources(test_titler_dialogs PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/titler/document/title_test_support.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/titler/window/window_test_support.cpp)
  target_include_directories(test_titler_dialogs PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/titler/document ${CMAKE_CURRENT_SOURCE_DIR}/titler/window)
endif()
