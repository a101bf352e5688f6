#!/usr/bin/env python3
"""Writes a wide table of font cases (the format of tests/fixtures/font/metric_cases.txt)
to stdout: the three Latin faces at 17 sizes from 9 to 370 pixels, regular, bold,
italic and bold italic, and stretched widths. It is for finding where our glyphs
and the reference's part, not a fixture: append it to a copy of metric_cases.txt,
run tools/fontref/run.sh on that and the font tests against the result.
"""

FACES = [("Arial", "Liberation Sans"), ("Times New Roman", "Liberation Serif"),
         ("Courier New", "Liberation Mono")]
HEIGHTS = [-9, -11, -14, -17, -21, -26, -33, -41, -52, -67, -85, -108, -139, -177, -226, -290, -370]

for face, reference in FACES:
    for height in HEIGHTS:
        for weight, italic in [(400, 0), (700, 0), (400, 1), (700, 1)]:
            print(f"{face}|{reference}|{height} 0 {weight} {italic} 0")
    for height in [-23, -67, -139]:
        for width in [5, 9, 17, 31, 60]:
            print(f"{face}|{reference}|{height} {width * -height // 23} 400 0 0")
