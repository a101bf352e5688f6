# Import entry points: clip information, video frames, the object walk and the stubs.
vt_add_test_folder(titler/plugin titler_plugin)
if(TARGET test_titler_plugin)
  target_sources(test_titler_plugin PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/titler/document/title_test_support.cpp)
  target_include_directories(test_titler_plugin PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/titler/document)
endif()
