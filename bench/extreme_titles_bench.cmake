# The extreme-titles benchmark draws title files through the plug-in's XGETVIDEO.
target_link_libraries(extreme_titles_bench PRIVATE titler_plugin)
target_compile_definitions(extreme_titles_bench PRIVATE VT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
