# vantello-titlegen: builds the example titles with the title document's own operations.
target_link_libraries(vantello-titlegen PRIVATE titler_document)
