# Compositing, shape masks, polygons and shadows of the renderer.
vt_add_test_folder(titler/render titler_render)
# The Wine reference bitmaps of the GDI tests, read by the frame tests that
# composite the reference GDI's masks.
if(TARGET test_titler_render)
  target_sources(test_titler_render PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/platform/gdi/reference_support.cpp)
  target_include_directories(test_titler_render PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/platform/gdi
                             ${PROJECT_SOURCE_DIR}/tools)
endif()
