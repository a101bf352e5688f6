# Tests of the platform kernel: reading resource images from module files,
# resource lookup, and loading a small sample module with its own resources.
vt_add_test_folder(platform/kernel vt_platform vt_host)
if(TARGET test_platform_kernel)
  set(kernel_test_dir ${CMAKE_CURRENT_SOURCE_DIR}/platform/kernel)
  set(kernel_sample_image ${CMAKE_CURRENT_BINARY_DIR}/kernel_sample.vtres)
  add_custom_command(
    OUTPUT ${kernel_sample_image}
    COMMAND vtrc -o ${kernel_sample_image} ${kernel_test_dir}/sample_module.vrc
    DEPENDS vtrc ${kernel_test_dir}/sample_module.vrc
    VERBATIM)
  set(VT_RESOURCE_IMAGE ${kernel_sample_image})
  configure_file(${PROJECT_SOURCE_DIR}/titler/resources/resource_section.S.in
                 ${CMAKE_CURRENT_BINARY_DIR}/kernel_sample_section.S @ONLY)
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/kernel_sample_section.S
    PROPERTIES OBJECT_DEPENDS ${kernel_sample_image})
  add_library(kernel_sample_module MODULE ${kernel_test_dir}/sample_module.cpp
              ${CMAKE_CURRENT_BINARY_DIR}/kernel_sample_section.S)
  set_target_properties(kernel_sample_module PROPERTIES PREFIX "" SUFFIX ".vlx")
  target_link_libraries(kernel_sample_module PRIVATE vt_host vt_warnings)
  add_dependencies(test_platform_kernel kernel_sample_module)
  target_include_directories(test_platform_kernel PRIVATE ${PROJECT_SOURCE_DIR}/platform)
  target_compile_definitions(test_platform_kernel PRIVATE
    VT_SAMPLE_MODULE="$<TARGET_FILE:kernel_sample_module>"
    VT_SAMPLE_IMAGE="${kernel_sample_image}"
    VT_PLAIN_LIBRARY="$<TARGET_FILE:vt_host>")
  # Allocation failures on demand (the replaced operator new) for the
  # low-memory sweep of the module loads.
  target_sources(test_platform_kernel PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/platform/gdi/failing_allocations_support.cpp)
  target_include_directories(test_platform_kernel PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/platform/gdi)
endif()
