# Tests of the editor's shell: plug-in discovery and registration, the menu
# flow, drag and drop, prompts for unsaved changes, saving and the script
# runner, against a stand-in plug-in module that records the host's calls.
vt_add_test_folder(shell vt_host_shell vt_host vt_platform)
find_package(PkgConfig REQUIRED)
pkg_check_modules(VT_SHELL_TEST_PNG REQUIRED IMPORTED_TARGET libpng)
if(TARGET test_shell)
  set(fake_dir ${CMAKE_CURRENT_SOURCE_DIR}/shell/fake_plugin)
  set(fake_out ${CMAKE_BINARY_DIR}/fake_plugins)
  foreach(fake fake_plugin other_plugin)
    set(image ${CMAKE_CURRENT_BINARY_DIR}/${fake}.vtres)
    add_custom_command(OUTPUT ${image}
      COMMAND vtrc -o ${image} ${fake_dir}/${fake}.vrc
      DEPENDS vtrc ${fake_dir}/${fake}.vrc VERBATIM)
    set(VT_RESOURCE_IMAGE ${image})
    configure_file(${PROJECT_SOURCE_DIR}/titler/resources/resource_section.S.in
                   ${CMAKE_CURRENT_BINARY_DIR}/${fake}_section.S @ONLY)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${fake}_section.S PROPERTIES OBJECT_DEPENDS ${image})
  endforeach()
  add_library(fake_title_plugin MODULE ${fake_dir}/fake_plugin.cpp ${CMAKE_CURRENT_BINARY_DIR}/fake_plugin_section.S)
  add_library(other_plugin MODULE ${fake_dir}/other_module.cpp ${CMAKE_CURRENT_BINARY_DIR}/other_plugin_section.S)
  foreach(module fake_title_plugin other_plugin)
    set_target_properties(${module} PROPERTIES PREFIX "" SUFFIX ".vlx" LIBRARY_OUTPUT_DIRECTORY ${fake_out}
                          CXX_VISIBILITY_PRESET hidden)
    target_link_libraries(${module} PRIVATE vt_host vt_platform vt_warnings)
    add_dependencies(test_shell ${module})
  endforeach()
  add_dependencies(test_shell r-azod)
  target_link_libraries(test_shell PRIVATE PkgConfig::VT_SHELL_TEST_PNG)
  target_compile_definitions(test_shell PRIVATE
    VT_FAKE_PLUGIN_DIR="${fake_out}"
    VT_FAKE_PLUGIN="$<TARGET_FILE:fake_title_plugin>"
    VT_OTHER_PLUGIN="$<TARGET_FILE:other_plugin>"
    VT_TITLE_PLUGIN="$<TARGET_FILE:r-azod>")
endif()
