# Tests of the resource compiler, and of the plug-in's compiled resources as
# the module carries them.
vt_add_test_folder(tools vtrc_compiler vt_platform)
if(TARGET test_tools)
  # The listing of vantello-info --resources is tested here with the pipeline.
  target_sources(test_tools PRIVATE ${PROJECT_SOURCE_DIR}/apps/vantello-info/resource_listing.cpp)
  target_include_directories(test_tools PRIVATE ${PROJECT_SOURCE_DIR}/platform
                             ${PROJECT_SOURCE_DIR}/apps/vantello-info)
  add_dependencies(test_tools r-azod vtrc)
  target_compile_definitions(test_tools PRIVATE
    VT_MODULE_PATH="$<TARGET_FILE:r-azod>" VT_VTRC_PATH="$<TARGET_FILE:vtrc>")
endif()
