# Tests of the host services: memory, files, resource files and strings,
# frames and mapping.
vt_add_test_folder(host vt_host vtrc_compiler)
if(TARGET test_host)
  add_dependencies(test_host r-azod)
  target_compile_definitions(test_host PRIVATE VT_MODULE_PATH="$<TARGET_FILE:r-azod>")
endif()
