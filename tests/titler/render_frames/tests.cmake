# Whole frames of title files through the import call, with the renderers'
# shortcuts taken and skipped.
vt_add_test_folder(titler/render_frames titler_plugin)
