# Compositing, shape masks, polygons and shadows of the renderer.
vt_add_test_folder(titler/render titler_render)
