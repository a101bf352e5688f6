# Fonts, measuring and line breaking of text objects.
vt_add_test_folder(titler/text titler_text)
