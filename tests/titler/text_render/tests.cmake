# Text rasterisation: margins, mappings, shadow copies, reliefs, glyph
# bytes, and text drawn into frames.
vt_add_test_folder(titler/text_render titler_render)
