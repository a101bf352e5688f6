# vantello-info: JSON output, and the module loader it shares with vantello-render.
find_package(nlohmann_json 3 REQUIRED)
target_sources(vantello-info PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/vantello-render/import_module.cpp
                                     ${CMAKE_CURRENT_SOURCE_DIR}/vantello-render/title_diagnosis.cpp)
target_include_directories(vantello-info PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/vantello-render)
target_link_libraries(vantello-info PRIVATE nlohmann_json::nlohmann_json)
add_dependencies(vantello-info r-azod)
target_link_libraries(vantello-info PRIVATE titler_document)
