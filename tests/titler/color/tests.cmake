# The colour, opacity and shadow controls of the palette, driven through a
# Title window opened by XNEW and input queued on the headless display.
vt_add_title_window_test_folder(titler/color)
