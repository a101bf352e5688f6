# The status line and the two dialogs, driven headless through a Title
# window opened with XNEW and input queued on the display.
vt_add_title_window_test_folder(titler/dialogs)
