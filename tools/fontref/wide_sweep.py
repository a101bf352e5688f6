#!/usr/bin/env python3
"""Writes a wide table of font cases (the format of tests/fixtures/font/metric_cases.txt)
to stdout, for finding where our glyphs and the reference's part; it is not a fixture.
Run it through tools/fontref/compare.sh, which has Wine draw the cases and runs the font
tests against what it drew. With --large it writes the large sizes instead (ems from 480 to
2000 pixels, the sizes of a title's largest points at mask scale), which need a canvas of
2608 pixels (FONTREF_CANVAS).

The cases: the three Latin faces at 42 em sizes from 4 to 400 pixels, regular, bold,
italic and bold italic; stretched widths in the four styles; cell-height requests;
underline and strike-out; the Japanese faces (also turned down the page) at sizes from 8
to 200 pixels, in the four styles and stretched, and regular and synthesised
bold at sizes between.
"""

import sys

LATIN = [("Arial", "Liberation Sans"), ("Times New Roman", "Liberation Serif"),
         ("Courier New", "Liberation Mono")]
JAPANESE = [("MS Gothic", "IPAGothic"), ("MS Mincho", "IPAMincho")]
STYLES = [(400, 0), (700, 0), (400, 1), (700, 1)]
EM_SIZES = [4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 23, 26, 29, 33,
            37, 41, 46, 52, 59, 67, 75, 85, 96, 108, 122, 139, 157, 177, 200, 226, 256,
            290, 330, 370, 400]
STRETCH_SIZES = [9, 23, 67, 139, 290]
# Average widths as 23rds of the em: from a fifth of the face's own to about
# two and a half times it.
STRETCH_23RDS = [5, 9, 17, 31, 60]
CELL_HEIGHTS = [10, 20, 30, 50, 100, 200, 400]
JAPANESE_SIZES = [8, 12, 16, 24, 48, 96, 200]
# Odd sizes, where a full-width character is not two rounded half-widths
# wide, and where synthesised bold's strength (a 24th of the em) is not a
# whole 64th of a pixel; regular and bold.
SYNTHETIC_BOLD_SIZES = [7, 10, 13, 19, 22, 25, 28, 31, 34, 37, 40, 43, 61, 70, 100, 130]
SHIFT_JIS = 128
LARGE_EM_SIZES = [480, 560, 640, 800, 1000, 1250, 1600, 2000]
LARGE_JAPANESE_SIZES = [400, 800, 1600]


def case(face, reference, height, width=0, weight=400, italic=0, charset=0, extra=""):
    return f"{face}|{reference}|{height} {width} {weight} {italic} {charset}{extra}"


def latin_cases():
    for face, reference in LATIN:
        for em in EM_SIZES:
            for weight, italic in STYLES:
                yield case(face, reference, -em, 0, weight, italic)
        for em in STRETCH_SIZES:
            for twenty_thirds in STRETCH_23RDS:
                for weight, italic in STYLES:
                    yield case(face, reference, -em, twenty_thirds * em // 23, weight, italic)
        for height in CELL_HEIGHTS:
            for weight, italic in STYLES[:2]:
                yield case(face, reference, height, 0, weight, italic)
        for em in [11, 37, 139]:
            yield case(face, reference, -em, extra=" 1 0")
            yield case(face, reference, -em, extra=" 0 1")
            yield case(face, reference, -em, 0, 700, 1, extra=" 1 1")


def japanese_cases():
    for face, reference in JAPANESE:
        for prefix in ["", "@"]:
            for em in JAPANESE_SIZES:
                for weight, italic in STYLES:
                    yield case(prefix + face, prefix + reference, -em, 0, weight, italic, SHIFT_JIS)
            for em in SYNTHETIC_BOLD_SIZES:
                yield case(prefix + face, prefix + reference, -em, 0, 400, 0, SHIFT_JIS)
                yield case(prefix + face, prefix + reference, -em, 0, 700, 0, SHIFT_JIS)
            for em in [16, 48]:
                for twenty_thirds in [9, 17, 31]:
                    yield case(prefix + face, prefix + reference, -em, twenty_thirds * em // 23,
                               400, 0, SHIFT_JIS)


def large_cases():
    for face, reference in LATIN:
        for em in LARGE_EM_SIZES:
            for weight, italic in STYLES:
                yield case(face, reference, -em, 0, weight, italic)
        for twenty_thirds in [9, 17]:
            yield case(face, reference, -800, twenty_thirds * 800 // 23)
    for face, reference in JAPANESE:
        for prefix in ["", "@"]:
            for em in LARGE_JAPANESE_SIZES:
                for weight, italic in STYLES:
                    yield case(prefix + face, prefix + reference, -em, 0, weight, italic, SHIFT_JIS)


if "--large" in sys.argv[1:]:
    for line in large_cases():
        print(line)
else:
    for line in latin_cases():
        print(line)
    for line in japanese_cases():
        print(line)
