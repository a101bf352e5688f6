# The object property setter: every code on records, the selection and the
# window's invalidation; the safe-colour limiter and the window's paints.
vt_add_test_folder(titler/properties titler_editor)
if(TARGET test_titler_properties)
  target_sources(test_titler_properties PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/titler/selection/selection_support.cpp)
  target_include_directories(test_titler_properties PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/titler/selection)
endif()
