# vantello-render: PNG output through libpng, encoded on worker threads; needs
# the plug-in module beside it.
pkg_check_modules(VT_RENDER_PNG REQUIRED IMPORTED_TARGET libpng)
target_link_libraries(vantello-render PRIVATE PkgConfig::VT_RENDER_PNG Threads::Threads)
add_dependencies(vantello-render r-azod)
# The title checks of its messages are the title document's own.
target_link_libraries(vantello-render PRIVATE titler_document)
