# The tool palette and the mouse tools, driven headless through the exports,
# the display's input queue and the window procedure.
vt_add_title_window_test_folder(titler/tools)
