# vantello-thumbnail: the title module's loader and the PNG writer of
# vantello-render, compiled in.
pkg_check_modules(VT_THUMBNAIL_PNG REQUIRED IMPORTED_TARGET libpng)
target_sources(vantello-thumbnail PRIVATE ${PROJECT_SOURCE_DIR}/apps/vantello-render/import_module.cpp
                                          ${PROJECT_SOURCE_DIR}/apps/vantello-render/frame_output.cpp)
target_include_directories(vantello-thumbnail PRIVATE ${PROJECT_SOURCE_DIR}/apps/vantello-render)
target_link_libraries(vantello-thumbnail PRIVATE PkgConfig::VT_THUMBNAIL_PNG)
add_dependencies(vantello-thumbnail r-azod)
