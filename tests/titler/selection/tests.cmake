# Selection: record walks, selection queries, SetSelection, the marquee,
# handles and the arrow tool's press, on titles and a headless window.
vt_add_test_folder(titler/selection titler_editor)
