# The text renderer against Cairo drawing the same text.
target_link_libraries(${name} PRIVATE titler_render vt_host vt_platform)
if(CAIRO_FOUND)
  target_link_libraries(${name} PRIVATE PkgConfig::CAIRO)
  target_compile_definitions(${name} PRIVATE VT_HAVE_CAIRO=1)
endif()
