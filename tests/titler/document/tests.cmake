# Title document: record operations, the new title, reading, checking and writing title files.
vt_add_test_folder(titler/document titler_document)
