# Text edited in place in a Title window: beginning, typing, keys, mouse,
# tracking, the text commands and what the commit stores, driven through the
# editing operations and the window procedure.
vt_add_title_window_test_folder(titler/text_edit)
