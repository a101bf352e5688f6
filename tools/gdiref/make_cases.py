#!/usr/bin/env python3
"""Writes the GDI reference case table (format: gdi_case_runner.h) to stdout.

Groups: figures without a pen at small sizes, inside-frame pens of widths 1
to 64, figures at mask size, clipped and negative positions, lines (one
pixel, wide, dotted), polygons, the 16 ROP2 codes, brushes and patterns.
"""

cases = []


def add(name, w, h, ops):
    cases.append(f"{name} {w} {h} : {' ; '.join(ops)}")


FIGURES = {
    "rect": lambda l, t, r, b: f"rect {l} {t} {r} {b}",
    "ellipse": lambda l, t, r, b: f"ellipse {l} {t} {r} {b}",
    "roundrect": lambda l, t, r, b: f"roundrect {l} {t} {r} {b} {max(2, (r - l) // 3)} {max(2, (b - t) // 2)}",
}

# Figures with the null pen and the white brush, small sizes.
small = [(1, 1, 2, 2), (1, 1, 3, 3), (1, 1, 4, 4), (2, 2, 5, 4), (0, 0, 7, 5), (3, 1, 12, 9),
         (1, 2, 16, 11), (2, 2, 21, 22), (1, 1, 10, 30), (1, 1, 33, 6), (2, 3, 27, 20)]
for kind, draw in FIGURES.items():
    for i, (l, t, r, b) in enumerate(small):
        add(f"nullpen_{kind}_{i}", r + 3, b + 3, ["stockpen null", "brush white", draw(l, t, r, b)])

# Rounded corners of explicit sizes, including corners larger than the box.
for i, (cw, ch) in enumerate([(2, 2), (3, 3), (4, 6), (8, 8), (9, 5), (16, 16), (34, 34), (60, 10), (200, 200)]):
    add(f"nullpen_roundcorner_{i}", 50, 40, ["stockpen null", "brush white", f"roundrect 3 2 45 37 {cw} {ch}"])
    add(f"frame_roundcorner_{i}", 50, 40, ["pen insideframe 3 white", "brush null", f"roundrect 3 2 45 37 {cw} {ch}"])

# Inside-frame pens, hollow brush, widths 1 to 64.
widths = list(range(1, 17)) + [20, 24, 28, 31, 32, 40, 48, 56, 63, 64]
for kind, draw in FIGURES.items():
    for w in widths:
        size = 3 * w + 17
        add(f"insideframe_{kind}_w{w}", size + 8, size + 4,
            [f"pen insideframe {w} white", "brush null", draw(3, 2, 3 + size, 2 + size - 3)])
    # A stroke wider than half the figure fills it.
    add(f"insideframe_{kind}_overfull", 30, 30, ["pen insideframe 12 white", "brush null", draw(2, 2, 22, 20)])
    # Pen and brush together, and a pen of width 0 (one pixel).
    add(f"penbrush_{kind}", 40, 30, ["pen insideframe 4 white", "brush white", "rop2 7", draw(2, 2, 35, 27)])
    add(f"solidpen1_{kind}", 40, 30, ["pen solid 0 white", "brush null", draw(2, 2, 35, 27)])
    add(f"solidwide_{kind}", 60, 50, ["pen solid 7 white", "brush null", draw(10, 10, 45, 40)])

# Mask sizes.
for kind, draw in FIGURES.items():
    add(f"mask_nullpen_{kind}", 3100, 2100, ["stockpen null", "brush white", draw(37, 21, 3063, 2071)])
    add(f"mask_insideframe_{kind}", 3100, 2100, ["pen insideframe 64 white", "brush null", draw(37, 21, 3063, 2071)])
add("mask_roundrect_corner", 2000, 1200, ["stockpen null", "brush white", "roundrect 10 10 1990 1190 128 128"])
add("mask_ellipse_thin", 1500, 900, ["pen insideframe 4 white", "brush null", "ellipse 5 6 1495 894"])
# Ovals at mask scale (a few thousand pixels) under inside-frame pens of whole
# output pixels (4 mask pixels each) up to 64 x 4, and the 2136 x 972 oval
# under a 384-pixel pen whose inner edge once had a notch.
big_ovals = [(2136, 972), (3000, 1700), (1200, 2400), (1777, 1333), (640, 2900)]
for i, (w, h) in enumerate(big_ovals):
    for pen in [4, 24, 64, 100, 160, 256]:
        add(f"mask_ellipse_{i}_p{pen}", w + 10, h + 8, [f"pen insideframe {pen} white", "brush null",
                                                        f"ellipse 4 3 {4 + w} {3 + h}"])
for i, (x, y) in enumerate([(4, 3), (1, 1), (7, 6), (33, 17), (-100, -40), (250, 130)]):
    add(f"mask_ellipse_notch_{i}", 2400, 1140, ["pen insideframe 384 white", "brush null",
                                                f"ellipse {x} {y} {x + 2136} {y + 972}"])
# The same oval at the title's own scale (a quarter each way).
for i, (w, h, pen) in enumerate([(534, 243, 96), (534, 243, 95), (535, 244, 97), (267, 121, 48)]):
    add(f"ellipse_notch_title_{i}", w + 8, h + 6, [f"pen insideframe {pen} white", "brush null", f"ellipse 3 2 {3 + w} {2 + h}"])
for i, pen in enumerate([380, 388, 392, 396]):
    add(f"mask_ellipse_notch_pen_{i}", 2146, 980, [f"pen insideframe {pen} white", "brush null", "ellipse 4 3 2140 975"])

# Clipped by the bitmap, negative coordinates, clip rectangles.
for kind, draw in FIGURES.items():
    add(f"offbitmap_{kind}", 40, 30, ["stockpen null", "brush white", draw(-20, -10, 30, 25)])
    add(f"offbitmap_frame_{kind}", 40, 30, ["pen insideframe 6 white", "brush null", draw(-15, 8, 52, 45)])
    add(f"negative_{kind}", 30, 30, ["stockpen null", "brush white", draw(-40, -35, 20, 18)])
    add(f"cliprect_{kind}", 40, 40, ["clip 5 7 30 33", "stockpen null", "brush white", draw(0, 0, 40, 40)])
    add(f"exclude_{kind}", 40, 40, ["exclude 10 10 20 30", "pen insideframe 5 white", "brush white", draw(1, 1, 39, 39)])
    add(f"reversed_{kind}", 40, 40, ["stockpen null", "brush white", draw(35, 30, 4, 3)])

# One-pixel lines in every octant, end points left out.
ends = [(30, 10), (30, 20), (25, 30), (20, 30), (10, 30), (2, 25), (2, 20), (2, 12), (5, 2),
        (20, 2), (28, 4), (20, 17), (21, 19), (33, 27), (7, 31), (20, 20)]
for i, (x, y) in enumerate(ends):
    add(f"line1_{i}", 36, 34, ["stockpen white", f"moveto 17 17", f"lineto {x} {y}"])
# One-pixel lines whose error term ties (slopes 1:2, 2:1, 3:6, 1:4), every direction.
for i, (dx, dy) in enumerate([(10, 5), (5, 10), (6, 3), (3, 6), (12, 3), (3, 12), (14, 7), (7, 14)]):
    for j, (sx, sy) in enumerate([(1, 1), (1, -1), (-1, 1), (-1, -1)]):
        add(f"linetie_{i}_{j}", 34, 34, ["stockpen white", "moveto 17 17", f"lineto {17 + sx * dx} {17 + sy * dy}"])
# Wide lines with round ends, widths 2 to 64.
for w in [2, 3, 4, 5, 6, 7, 8, 9, 12, 16, 17, 24, 32, 48, 64]:
    m = w + 4
    add(f"linewide_h_w{w}", 2 * m + 40, 2 * m + 10, [f"pen solid {w} white", f"moveto {m} {m}", f"lineto {m + 40} {m}"])
    add(f"linewide_d_w{w}", 2 * m + 40, 2 * m + 30, [f"pen insideframe {w} white", f"moveto {m} {m}", f"lineto {m + 40} {m + 30}"])
    add(f"polyline_w{w}", 2 * m + 50, 2 * m + 40,
        [f"pen insideframe {w} white", f"polyline {m} {m} {m + 50} {m + 10} {m + 10} {m + 40} {m + 45} {m + 35}"])
# Wide single segments in 16 directions, for the slanted body rule.
directions = [(40, 0), (40, 13), (40, 30), (37, 37), (30, 40), (13, 40), (0, 40), (-13, 40),
              (-30, 40), (-37, 37), (-40, 30), (-40, 13), (-40, 0), (-40, -13), (-30, -40), (13, -40)]
for w in [2, 3, 4, 5, 6, 7, 9, 12, 17, 24]:
    for i, (dx, dy) in enumerate(directions):
        c = 40 + w
        add(f"slant_w{w}_d{i}", 2 * c, 2 * c, [f"pen solid {w} white", f"moveto {c} {c}", f"lineto {c + dx} {c + dy}"])
add("polyline_1", 60, 50, ["stockpen white", "polyline 5 5 50 10 10 40 45 45 5 5"])
add("polyline_xor", 60, 50, ["stockpen white", "rop2 7", "polyline 5 5 50 40 50 5 5 40"])
add("line_offbitmap", 40, 30, ["pen solid 9 white", "moveto -10 -5", "lineto 50 40"])
# Dotted pens, opaque and transparent gaps.
for i, (x, y) in enumerate([(60, 5), (60, 30), (5, 40), (40, 44)]):
    add(f"dot_opaque_{i}", 64, 48, ["patblt 0 0 64 48 FF0062", "pen dot 1 black", "bk black", "bkmode opaque", "moveto 3 3", f"lineto {x} {y}"])
    add(f"dot_transparent_{i}", 64, 48, ["pen dot 1 white", "bkmode transparent", "moveto 3 3", f"lineto {x} {y}"])
for style in ["dash", "dashdot", "dashdotdot"]:
    add(f"{style}_line", 64, 48, [f"pen {style} 1 white", "bkmode transparent", "moveto 1 3", "lineto 62 40"])
    add(f"{style}_polyline", 64, 48, [f"pen {style} 1 black", "patblt 0 0 64 48 FF0062", "bk black",
                                      "polyline 3 3 60 3 60 44 3 44 3 6"])
    add(f"{style}_wide", 64, 48, [f"pen {style} 3 white", "moveto 3 20", "lineto 60 20"])
add("dot_polyline", 64, 48, ["pen dot 1 white", "bkmode transparent", "polyline 3 3 60 3 60 44 3 44 3 3"])
add("dot_rect", 64, 48, ["pen dot 1 white", "bkmode transparent", "brush null", "rect 3 3 60 44"])
add("dot_rect_xor", 64, 48, ["pen dot 1 white", "bkmode transparent", "rop2 7", "brush null", "rect 3 3 60 44"])

# Polygons: alternate and winding fills, self-intersection, outlines.
star = "polygon 30 2 42 48 4 18 56 18 18 48"
shapes = {
    "triangle": "polygon 5 5 50 12 20 45",
    "star": star,
    "bowtie": "polygon 4 4 50 40 50 4 4 40",
    "thin": "polygon 2 2 58 7 2 9",
    "concave": "polygon 5 5 55 5 55 45 30 20 5 45",
    "negative": "polygon -10 -10 40 5 10 60",
}
for name, poly in shapes.items():
    add(f"polygon_alt_{name}", 60, 50, ["stockpen null", "brush white", poly])
    add(f"polygon_wind_{name}", 60, 50, ["stockpen null", "brush white", "fillmode winding", poly])
    add(f"polygon_pen_{name}", 60, 50, ["stockpen white", "brush null", poly])
    add(f"polygon_wide_{name}", 60, 50, ["pen insideframe 6 white", "brush null", poly])
add("mask_polygon", 2400, 1600, ["stockpen null", "brush white", "polygon 30 40 2300 100 1800 1500 1200 300 100 1550"])

# The 16 ROP2 codes over a background of both colours, white and black pens.
for rop in range(1, 17):
    for colour in ["white", "black"]:
        add(f"rop2_{rop}_{colour}", 32, 16,
            ["fillrect 0 0 16 16", "stockpen null", f"brush {colour}", f"rop2 {rop}", "rect 8 4 25 13"])
        add(f"rop2line_{rop}_{colour}", 32, 16,
            ["fillrect 0 0 16 16", f"pen solid 3 {colour}", f"rop2 {rop}", "moveto 2 8", "lineto 30 8"])

# Brushes, colours mapped to black and white, patterns and origins.
for name in ["ltgray", "gray", "dkgray", "808080", "7F7F7F", "FF0000", "00FF00", "0000FF", "C0C0C0", "404040"]:
    add(f"brush_{name}", 24, 16, [f"brush {name}", "fillrect 0 0 24 16"])
    if len(name) == 6:
        add(f"pencolour_{name}", 24, 16, [f"pen solid 3 {name}", "moveto 1 8", "lineto 22 8"])
for name in ["gray", "ltgray", "FF0000", "00FF00"]:
    add(f"brush13_{name}", 21, 13, [f"brush {name}", "fillrect 0 0 21 13"])
    add(f"brushorg_{name}", 21, 13, [f"brush {name}", "brushorg 3 2", "fillrect 0 0 21 13"])
for name in ["FEFEFE", "F0F0F0", "E0E0E0", "FFFF00", "00FFFF", "FF00FF", "FFFFFE"]:
    add(f"pencolour_{name}", 24, 16, [f"pen solid 3 {name}", "moveto 1 8", "lineto 22 8"])
    add(f"pixelcolour_{name}", 4, 2, [f"pixel 1 1 {name}"])
pattern = "AA55AA55F00F8001"
add("pattern_fill", 24, 20, [f"pattern {pattern}", "fillrect 1 2 23 19"])
add("pattern_origin", 24, 20, [f"pattern {pattern}", "brushorg 3 5", "fillrect 1 2 23 19"])
add("pattern_colours", 24, 20, [f"pattern {pattern}", "text white", "bk black", "fillrect 1 2 23 19"])
add("pattern_patinvert", 24, 20, ["fillrect 0 0 12 20", f"pattern {pattern}", "patblt 2 1 20 18 5A0049"])
add("pattern_ellipse", 30, 24, ["stockpen null", f"pattern {pattern}", "ellipse 1 1 29 23"])
for name, rop in [("patcopy", "F00021"), ("patinvert", "5A0049"), ("dstinvert", "550009"),
                  ("blackness", "000042"), ("whiteness", "FF0062")]:
    add(f"patblt_{name}", 24, 16, ["fillrect 0 0 12 16", "brush white", f"patblt 3 2 18 11 {rop}"])
add("patblt_negative", 24, 16, ["brush white", "patblt 20 14 -15 -9 F00021"])
add("framerect", 24, 16, ["brush white", "framerect 2 3 20 14"])
add("framerect_thin", 24, 16, ["brush white", "framerect 2 3 3 14"])
add("invertrect", 24, 16, ["fillrect 0 0 12 16", "invertrect 4 2 20 12"])
add("fillrect_empty", 24, 16, ["fillrect 10 10 5 5"])
add("setpixel", 8, 4, ["pixel 1 1 white", "pixel 6 2 C0C0C0", "pixel 5 3 404040"])

# One-pixel and dotted outlines of narrow and small curved figures, with a
# brush under exclusive-or so that overlaps of brush and pen show.
for i, (l, t, r, b, cw, ch) in enumerate([(3, 2, 6, 30, 3, 22), (3, 2, 7, 30, 4, 9), (2, 2, 40, 6, 30, 4),
                                          (2, 3, 30, 28, 3, 3), (2, 2, 9, 30, 7, 28), (4, 4, 36, 28, 5, 40)]):
    for pen in ["stockpen white", "pen dot 1 white"]:
        tag = "solid" if pen.startswith("stock") else "dot"
        add(f"thin_{tag}_ellipse_{i}", 44, 34, [pen, "brush white", "rop2 7", f"ellipse {l} {t} {r} {b}"])
        add(f"thin_{tag}_roundrect_{i}", 44, 34, [pen, "brush white", "rop2 7", f"roundrect {l} {t} {r} {b} {cw} {ch}"])
        add(f"thin_{tag}_rect_{i}", 44, 34, [pen, "brush white", "rop2 7", f"rect {l} {t} {r} {b}"])

# Where a styled pen's pattern starts and which way it runs round a figure:
# a transparent background shows only the dots; with an opaque black one,
# the gaps show over the white left half and the dots over the black right. Rectangles 1 to 8 pixels wide and ellipses of
# many shapes, whole and cut by the bitmap's edge or a clip rectangle, and
# rounded rectangles.
for wd in range(1, 9):
    for ht in [1, 2, 3, 4, 5, 7, 12, 20, 27]:
        add(f"phase_rect_{wd}_{ht}", 40, 34, ["pen dot 1 white", "brush null", "bkmode transparent",
                                              f"rect 3 2 {3 + wd} {2 + ht}"])
for i, (l, t, r, b) in enumerate([(2, 2, 5, 5), (2, 2, 6, 14), (2, 2, 7, 11), (2, 2, 9, 18), (2, 2, 12, 6),
                                  (2, 2, 15, 27), (2, 2, 19, 9), (2, 2, 24, 14), (2, 2, 32, 7), (2, 2, 32, 27),
                                  (-5, 2, 25, 20), (-13, 2, 17, 20), (3, -3, 33, 17), (13, 2, 43, 20),
                                  (3, 15, 33, 35)]):
    add(f"phase_ellipse_{i}", 40, 30, ["pen dot 1 white", "brush null", "bkmode transparent",
                                       f"ellipse {l} {t} {r} {b}"])
for i, clip in enumerate(["0 0 20 30", "10 0 40 30", "0 5 40 30", "0 0 40 12", "14 9 25 53"]):
    add(f"phase_ellipse_clip_{i}", 40, 30, ["pen dot 1 white", "brush null", "bkmode transparent",
                                            f"clip {clip}", "ellipse 3 2 33 24"])
for i, (wd, ht, cw, ch) in enumerate([(10, 8, 4, 4), (20, 12, 6, 6), (30, 25, 8, 10), (12, 20, 5, 7),
                                      (25, 9, 10, 4), (7, 22, 4, 4), (15, 15, 6, 9), (9, 9, 3, 3),
                                      (18, 24, 7, 5), (6, 6, 4, 4), (28, 10, 6, 8), (20, 14, 30, 30)]):
    add(f"phase_roundrect_{i}", 40, 32, ["pen dot 1 white", "brush null", "bkmode transparent",
                                         f"roundrect 2 2 {2 + wd} {2 + ht} {cw} {ch}"])
for style in ["dot", "dash", "dashdot", "dashdotdot"]:
    for kind, figure in [("rect", "rect 3 2 37 29"), ("ellipse", "ellipse 3 2 37 29"),
                         ("roundrect", "roundrect 3 2 37 29 11 9")]:
        add(f"phase_opaque_{style}_{kind}", 40, 32, ["fillrect 0 0 20 32", f"pen {style} 1 white", "bk black",
                                                     "brush null", figure])

# BitBlt from monochrome and colour sources, every listed code, overlapping
# the destination's black and white halves, at unaligned positions.
rops = {"srccopy": "CC0020", "srcinvert": "660046", "srcand": "8800C6", "srcpaint": "EE0086",
        "notsrccopy": "330008", "srcerase": "440328", "notsrcerase": "1100A6", "mergecopy": "C000CA",
        "mergepaint": "BB0226", "patpaint": "FB0A09"}
for name, rop in rops.items():
    add(f"blit_mono_{name}", 40, 20, ["fillrect 0 0 20 20", "pattern 3C66C3819999C366", "source 29 13 F0E1C3870F1E3C78",
                                      f"bitblt 5 3 27 12 1 1 {rop}"])
    add(f"blit_colour_{name}", 40, 20, ["fillrect 0 0 20 20", "pattern 3C66C3819999C366",
                                        "csource 30 15 FF0000 00FF00 0000FF FFFFFF", "srcbk 00FF00",
                                        f"bitblt 3 2 30 15 0 0 {rop}"])
for i, (dx, dy, bw, bh, sx, sy) in enumerate([(0, 0, 16, 16, 0, 0), (1, 0, 16, 16, 0, 0), (0, 1, 16, 16, 0, 0),
                                             (0, 0, 16, 16, 1, 0), (0, 0, 16, 16, 0, 1), (0, 0, 12, 16, 0, 0),
                                             (0, 0, 16, 11, 0, 0), (4, 4, 16, 16, 0, 0)]):
    add(f"blit_pattern_{i}", 32, 24, ["pattern 3C66C3819999C366", "source 29 20 FFFFFFFFFFFFFFFF",
                                      f"bitblt {dx} {dy} {bw} {bh} {sx} {sy} C000CA"])
for i, (dx, dy, bw, bh, sx, sy, bmh) in enumerate([(0, 0, 16, 16, 0, 0, 24), (1, 0, 16, 16, 0, 0, 24), (0, 1, 16, 16, 0, 0, 24),
                                                   (3, 5, 16, 16, 0, 0, 24), (0, 0, 16, 16, 2, 3, 24), (0, 0, 16, 16, 0, 0, 21),
                                                   (2, 1, 13, 11, 1, 2, 19), (5, 6, 20, 9, 0, 0, 24)]):
    add(f"blit_dot_{i}", 32, bmh, ["pattern 8000000000000000", "source 29 20 FFFFFFFFFFFFFFFF",
                                   f"bitblt {dx} {dy} {bw} {bh} {sx} {sy} C000CA"])
add("blit_clipped", 40, 20, ["source 16 16 AA55AA55AA55AA55", "clip 4 4 30 12", "bitblt -3 -2 50 30 0 0 CC0020"])
add("blit_offsource", 40, 20, ["source 16 16 FF00FF00FF00FF00", "bitblt 2 2 30 15 -4 -3 CC0020"])
add("blit_colour_whitebk", 40, 20, ["csource 30 15 FFFFFF 808080 FFFFFF 000000", "bitblt 1 1 30 15 0 0 CC0020"])

# Random mixtures (fixed seed): any figure, pen, brush, mode and position.
import random
rng = random.Random(1234)
pens = ["stockpen null", "stockpen white", "stockpen black", "pen solid 0 white", "pen dot 1 white",
        "pen dot 1 black"]
brushes = ["brush white", "brush black", "brush null", "brush gray", "brush ltgray", "pattern 1824428181422418"]
for i in range(300):
    w, h = rng.randint(8, 90), rng.randint(8, 70)
    ops = []
    if rng.random() < 0.4:
        ops.append(f"fillrect {rng.randint(-5, w)} {rng.randint(-5, h)} {rng.randint(0, w + 5)} {rng.randint(0, h + 5)}")
    r = rng.random()
    if r < 0.35:
        ops.append(rng.choice(pens))
    else:
        style = rng.choice(["insideframe", "solid"])
        ops.append(f"pen {style} {rng.choice([1, 2, 3, 4, 5, 6, 8, 9, 12, 16, 20, 33])} {rng.choice(['white', 'black'])}")
    ops.append(rng.choice(brushes))
    if rng.random() < 0.5:
        ops.append(f"rop2 {rng.randint(1, 16)}")
    if rng.random() < 0.3:
        ops.append(f"bkmode {rng.choice(['opaque', 'transparent'])}")
        ops.append(f"bk {rng.choice(['white', 'black'])}")
    if rng.random() < 0.2:
        ops.append(f"brushorg {rng.randint(0, 7)} {rng.randint(0, 7)}")
    if rng.random() < 0.2:
        ops.append(f"clip {rng.randint(-3, w // 2)} {rng.randint(-3, h // 2)} {rng.randint(w // 2, w + 3)} {rng.randint(h // 2, h + 3)}")
    if rng.random() < 0.3:
        ops.append("fillmode winding")
    l, t = rng.randint(-15, w - 2), rng.randint(-15, h - 2)
    rr, b = l + rng.randint(1, w + 10), t + rng.randint(1, h + 10)
    if rng.random() < 0.1:
        l, rr = rr, l
    kind = rng.choice(["rect", "ellipse", "roundrect", "polygon", "polyline", "line", "framerect", "invertrect"])
    if kind == "rect":
        ops.append(f"rect {l} {t} {rr} {b}")
    elif kind == "ellipse":
        ops.append(f"ellipse {l} {t} {rr} {b}")
    elif kind == "roundrect":
        ops.append(f"roundrect {l} {t} {rr} {b} {rng.randint(0, 40)} {rng.randint(0, 40)}")
    elif kind in ("polygon", "polyline"):
        n = rng.randint(2, 7)
        pts = " ".join(f"{rng.randint(-10, w + 10)} {rng.randint(-10, h + 10)}" for _ in range(n))
        ops.append(f"{kind} {pts}")
    elif kind == "line":
        ops.append(f"moveto {rng.randint(-10, w + 10)} {rng.randint(-10, h + 10)}")
        for _ in range(rng.randint(1, 3)):
            ops.append(f"lineto {rng.randint(-10, w + 10)} {rng.randint(-10, h + 10)}")
    else:
        ops.append(f"{kind} {l} {t} {rr} {b}")
    add(f"random_{i}", w, h, ops)

# Random masks as a renderer draws them (fixed seed): white figures on black,
# filled (null pen, white brush) or framed (inside-frame pens of 4 × n, hollow
# brush), at any size and position, partly off the bitmap.
rng = random.Random(5678)
for i in range(300):
    w, h = rng.randint(16, 120), rng.randint(16, 100)
    filled = rng.random() < 0.5
    ops = ["stockpen null", "brush white"] if filled else \
        [f"pen insideframe {4 * rng.randint(1, 12)} white", "brush null"]
    l, t = rng.randint(-30, w - 4), rng.randint(-30, h - 4)
    rr, b = l + rng.randint(2, w + 20), t + rng.randint(2, h + 20)
    kind = rng.choice(["rect", "ellipse", "roundrect", "roundrect", "polygon", "polyline", "line"])
    if kind == "rect":
        ops.append(f"rect {l} {t} {rr} {b}")
    elif kind == "ellipse":
        ops.append(f"ellipse {l} {t} {rr} {b}")
    elif kind == "roundrect":
        c = rng.choice([4, 8, 16, 32, 34, 64, 128, 136])
        ops.append(f"roundrect {l} {t} {rr} {b} {c} {c}")
    elif kind in ("polygon", "polyline"):
        n = rng.randint(3, 12)
        pts = [(rng.randint(-20, w + 20), rng.randint(-20, h + 20)) for _ in range(n)]
        if kind == "polygon" or rng.random() < 0.5:
            pts.append(pts[0])
        if kind == "polyline" and filled:
            ops[0] = f"pen insideframe {4 * rng.randint(1, 8)} white"
        ops.append(f"{kind} " + " ".join(f"{x} {y}" for x, y in pts))
    else:
        ops[0] = f"pen insideframe {4 * rng.randint(1, 12)} white"
        ops.append(f"moveto {rng.randint(-20, w + 20)} {rng.randint(-20, h + 20)}")
        ops.append(f"lineto {rng.randint(-20, w + 20)} {rng.randint(-20, h + 20)}")
    add(f"maskrandom_{i}", w, h, ops)

# Wide inside-frame pens on ovals whose ring the clip cuts, as the renderer's
# masks cut them: an oval past the mask's top-left corner (a shape past the
# frame's top-left edge), bands of a few rows over a tall oval (a scratch
# band), clip rectangles across the ring and its inner edge. These take the
# GDI's stroke of only the part of the path near the clip.
notch = "pen insideframe 384 white ; brush null ; ellipse {} {} {} {}"
for i, (x, y) in enumerate([(-200, -100), (-900, -300), (-1068, -486), (-1500, -600), (-40, -700), (-600, -20)]):
    add(f"nearclip_notch_offtopleft_{i}", 1200, 700, notch.format(x, y, x + 2136, y + 972).split(" ; "))
for i, (height, top) in enumerate([(16, 0), (64, -100), (200, -300), (64, -420), (16, -486), (200, -700),
                                   (64, -900), (300, -150)]):
    add(f"nearclip_notch_band_{i}", 2200, height, notch.format(4, top, 4 + 2136, top + 972).split(" ; "))
for i, clip in enumerate([(100, 50, 600, 300), (1000, 0, 1100, 1000), (0, 400, 2200, 560), (300, 150, 1900, 830),
                          (560, 380, 720, 460), (1400, 500, 1700, 640)]):
    add(f"nearclip_notch_clip_{i}", 2200, 1000, [f"clip {clip[0]} {clip[1]} {clip[2]} {clip[3]}"] +
        notch.format(4, 3, 2140, 975).split(" ; "))
# The same oval at the title's own scale, cut the same ways.
for i, (x, y, bw, bh) in enumerate([(-50, -25, 300, 175), (-267, -121, 300, 175), (3, -100, 540, 16), (3, -200, 540, 60)]):
    add(f"nearclip_notch_title_{i}", bw, bh, ["pen insideframe 96 white", "brush null",
                                              f"ellipse {x} {y} {x + 534} {y + 243}"])
# Random ovals of 300 to 3000 pixels under pens of 4 to 256 (and 384) mask
# pixels, partly off small bitmaps, some through a clip rectangle too.
rng = random.Random(2136)
for i in range(48):
    w, h = rng.randint(300, 3000), rng.randint(300, 3000)
    pen = rng.choice([4 * rng.randint(1, 64), 384, rng.randint(2, 300)])
    bw, bh = rng.randint(64, 1400), rng.randint(16, 900)
    x, y = rng.randint(-w + 50, bw - 50), rng.randint(-h + 50, bh - 50)
    ops = []
    if rng.random() < 0.4:
        cl, ct = rng.randint(0, bw // 2), rng.randint(0, bh // 2)
        ops.append(f"clip {cl} {ct} {rng.randint(cl + 1, bw)} {rng.randint(ct + 1, bh)}")
    ops += [f"pen insideframe {pen} white", "brush null", f"ellipse {x} {y} {x + w} {y + h}"]
    add(f"nearclip_random_{i}", bw, bh, ops)

print("# GDI reference cases, made by tools/gdiref/make_cases.py; see gdi_case_runner.h")
for line in cases:
    print(line)
