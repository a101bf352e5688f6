# vantello-render's frame output (copy, PNG encoding, the encoding queue),
# built from the program's own sources, and the plug-in to draw the frames.
target_sources(render_output_bench PRIVATE ${PROJECT_SOURCE_DIR}/apps/vantello-render/frame_output.cpp
               ${PROJECT_SOURCE_DIR}/apps/vantello-render/encode_queue.cpp)
target_include_directories(render_output_bench PRIVATE ${PROJECT_SOURCE_DIR}/apps/vantello-render)
pkg_check_modules(VT_OUTPUT_BENCH_PNG REQUIRED IMPORTED_TARGET libpng)
target_link_libraries(render_output_bench PRIVATE titler_plugin PkgConfig::VT_OUTPUT_BENCH_PNG Threads::Threads)
target_compile_definitions(render_output_bench PRIVATE VT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
