# vantello.so, the frei0r source plug-in: a loadable module, not a program.
# It goes to build/frei0r/ (FREI0R_PATH for ffmpeg and melt) and, installed,
# to lib/frei0r-1/; it finds the platform's libraries and the title module
# in build/bin/ or, installed, in lib/vantello/.
find_path(VT_FREI0R_INCLUDE_DIR frei0r.h)
if(NOT VT_FREI0R_INCLUDE_DIR)
  message(STATUS "frei0r.h not found (Debian: frei0r-plugins-dev): the frei0r source is not built")
  return()
endif()
add_library(vantello-frei0r MODULE ${app_sources} ${PROJECT_SOURCE_DIR}/apps/vantello-render/import_module.cpp)
target_include_directories(vantello-frei0r PRIVATE ${PROJECT_SOURCE_DIR}/apps/vantello-render
                           ${VT_FREI0R_INCLUDE_DIR})
target_link_libraries(vantello-frei0r PRIVATE vt_host vt_platform vt_warnings ${CMAKE_DL_LIBS})
set_target_properties(vantello-frei0r PROPERTIES
  PREFIX "" OUTPUT_NAME "vantello"
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/frei0r
  CXX_VISIBILITY_PRESET hidden
  BUILD_RPATH "$ORIGIN/../bin"
  INSTALL_RPATH "$ORIGIN/../vantello")
add_dependencies(vantello-frei0r r-azod)
