// The per-pixel reference compositor.
#include <algorithm>
#include <cstring>
#include <vector>

#include "document/title_format.h"
#include "reference_compositor_support.h"

namespace render_test {
namespace {

// Computes an expected frame one pixel at a time, for rendered frames to be compared with.
// ReferenceComposite normalises its own copy of the paint, cuts the rectangle to the frame and
// takes one of four paths: draft, flat or clear, vertical gradient, or corner gradient. Outside
// draft, the number of mask bits set for a pixel selects its weight or table entry, and Apply
// mixes that into the pixel. The gradient paths advance their tables by truncated steps, so the
// accumulated rounding is part of the expected result.
struct Rgb {
    int32_t r, g, b;
};

// t is the transparency in percent: 0 is opaque and 100 is clear.
struct RefStop {
    Rgb color;
    int32_t t;
};

// The colours start at bytes 0 and 4 and are chosen by index; the transparency at byte 8 serves
// both.
RefStop ReadStop(const uint8_t* p, int16_t colorIndex) {
    const uint8_t* c = p + 4 * colorIndex;
    return RefStop{{c[0], c[1], c[2]}, title::ReadShort(p + 8)};
}

// Multiplies before dividing and truncates the change, not the result: 100 → 0 at 1/3 is 100 − 33
// = 67. den must not be 0.
Rgb Blend(Rgb a, Rgb b, int32_t num, int32_t den) {
    return Rgb{a.r + (b.r - a.r) * num / den, a.g + (b.g - a.g) * num / den, a.b + (b.b - a.b) * num / den};
}

// Maps a count to 0..255: cells count to 16 and soft samples to 17 (15 × 17 = 255). Half a cell
// gives 255 × 8 / 16 = 127, and at t = 50 that becomes 63.
int32_t Weight(ReferenceMask kind, int n, int32_t t) {
    const int32_t a = kind == ReferenceMask::Soft ? 15 * n : (255 * n) / 16;
    if (t == 0) return a;
    return (100 - t) * a / 100;
}

// (w0 × 2^15, R × 2^7 × a, ...) as 64-bit to keep the reference free of
// overflow questions; every value stays well inside 32 bits.
struct Fixed4 {
    int64_t v[4];
};

// The factors are undone by the shifts by 15 and 7 before Apply, which then receives 255 − a and
// colour × a, the same scale as in the flat path.
Fixed4 FixedEntry(ReferenceMask kind, int n, const RefStop& s) {
    const int64_t a = Weight(kind, n, s.t);
    return Fixed4{{(255 - a) * 32768, s.color.r * 128 * a, s.color.g * 128 * a, s.color.b * 128 * a}};
}

int64_t TruncDiv(int64_t a, int64_t b) { return a / b; }   // C++ truncates towards 0

bool MaskBit(const TestMask& m, int x, int y) { return m.Get(x, y); }

// The offsets are in mask pixels; the result is 0 to 16.
int CellCount(const TestMask& m, int cx, int cy, int offsetX, int offsetY) {
    int n = 0;
    for (int dy = 0; dy < 4; ++dy)
        for (int dx = 0; dx < 4; ++dx) n += MaskBit(m, offsetX + 4 * cx + dx, offsetY + 4 * cy + dy);
    return n;
}

// Takes 17 single bits spaced in whole frame pixels. The shift by 4 keeps the outermost samples
// inside the mask: at x = 0 the sample at −4 reads column 0, and at the last pixel the one at +4
// reads column 4W + 28 of 4W + 64.
int SoftCount(const TestMask& m, int x, int y) {
    static const int pattern[17][2] = {{0, -4}, {-2, -2}, {0, -2}, {2, -2}, {-1, -1}, {1, -1}, {-4, 0}, {-2, 0}, {0, 0},
                                       {2, 0},  {4, 0},   {-1, 1}, {1, 1},  {-2, 2},  {0, 2},  {2, 2},  {0, 4}};
    int n = 0;
    for (const auto& s : pattern) n += MaskBit(m, 4 * (x + 4 + s[0]), 4 * (y + 4 + s[1]));
    return n;
}

uint8_t* PixelAt(TestFrame& frame, int x, int y) { return const_cast<uint8_t*>(frame.PixelBytes(x, y)); }

// Bytes are in the order B, G, R, A. A clear paint scales alpha down towards 0; otherwise its
// distance from 255 is scaled, so alpha 255 stays 255 and full weight makes any alpha 255.
void Apply(uint8_t* px, int64_t w0, int64_t wr, int64_t wg, int64_t wb, bool clear) {
    px[0] = static_cast<uint8_t>((px[0] * w0 + wb) / 256);
    px[1] = static_cast<uint8_t>((px[1] * w0 + wg) / 256);
    px[2] = static_cast<uint8_t>((px[2] * w0 + wr) / 256);
    if (clear) {
        px[3] = static_cast<uint8_t>((px[3] * w0) / 256);
    } else {
        px[3] = static_cast<uint8_t>(255 - ((255 - px[3]) * w0) / 256);
    }
}

}  // namespace

void ReferenceComposite(TestFrame& frame, const TestMask& mask, RECT rect, Paint paint, int16_t colorIndex,
                        uint32_t backgroundColor, uint8_t draft, ReferenceMask kind) {
    uint8_t* p = paint.bytes;
    if (title::ReadShort(p + 20) == 0) title::WriteShort(p + 20, 1);
    for (int s : {0, 10}) {
        const int16_t t = title::ReadShort(p + s + 8);
        // An out-of-range transparency counts as opaque. This comes before the stops are compared,
        // so 120 and 0 with equal colours are equal stops.
        if (t < 0 || t > 100) title::WriteShort(p + s + 8, 0);
    }
    // Also ensures that the heights and widths used as divisors in the gradient clipping are not
    // 0.
    if (rect.top >= rect.bottom || rect.left >= rect.right) return;
    RefStop start = ReadStop(p, colorIndex);
    RefStop end = ReadStop(p + 10, colorIndex);
    const int16_t gradient = title::ReadShort(p + 20);
    const Rgb background{static_cast<int32_t>(backgroundColor & 0xFF),
                         static_cast<int32_t>((backgroundColor >> 8) & 0xFF),
                         static_cast<int32_t>((backgroundColor >> 16) & 0xFF)};
    const int W = frame.width();
    const int H = frame.height();
    // Mask cell (0, 0) belongs to the clipped corner (vl, vt), not to the corner of the unclipped
    // rectangle.
    const int vl = std::max<int>(rect.left, 0);
    const int vt = std::max<int>(rect.top, 0);
    const int vr = std::min<int>(rect.right, W);
    const int vb = std::min<int>(rect.bottom, H);
    const int w = vr - vl;
    const int h = vb - vt;
    if (w <= 0 || h <= 0) return;

    if (draft) {
        Rgb c = start.color;
        // Transparency mixes the colour towards the background, not towards the frame's pixels; at
        // 100 the plain start colour is used.
        if (start.t < 100) c = Blend(c, background, start.t, 100);
        // One mask bit per pixel, at column 2 and row 1 of its cell, decides; there is no partial
        // coverage.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (MaskBit(mask, 4 * x + 2, 4 * y + 1)) {
                    uint8_t* px = PixelAt(frame, vl + x, vt + y);
                    px[0] = static_cast<uint8_t>(c.b);
                    px[1] = static_cast<uint8_t>(c.g);
                    px[2] = static_cast<uint8_t>(c.r);
                    px[3] = 0;
                }
        return;
    }

    // All ten bytes count, so stops that differ only in the colour not selected still take a
    // gradient path.
    const bool equal = std::memcmp(p, p + 10, 10) == 0;
    // Only the start stop decides; the end may have another transparency.
    const bool clear = start.t == 100;
    auto count = [&](int x, int y) {
        if (kind == ReferenceMask::Soft && !clear) return SoftCount(mask, x, y);
        // A clear soft shadow: the plain cell count where the shadow was drawn.
        if (kind == ReferenceMask::Soft) return CellCount(mask, x, y, 16, 16);
        return CellCount(mask, x, y, 0, 0);
    };

    if (equal || clear) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int n = count(x, y);
                if (n == 0) continue;
                if (clear) {
                    // Weighted as if opaque, because a transparency of 100 would give 0. A clear
                    // soft paint counts cells, so its weight stops at 15 × 16 = 240.
                    const int64_t a = Weight(kind, n, 0);
                    Apply(PixelAt(frame, vl + x, vt + y), 255 - a, background.r * a, background.g * a,
                          background.b * a, true);
                } else {
                    const int64_t a = Weight(kind, n, start.t);
                    Apply(PixelAt(frame, vl + x, vt + y), 255 - a, start.color.r * a, start.color.g * a,
                          start.color.b * a, false);
                }
            }
        return;
    }

    // One entry for each possible count, 0 included: 0 to 17 for soft, 0 to 16 for cells.
    const int entries = kind == ReferenceMask::Soft ? 18 : 17;
    const bool corner = gradient == 2 || gradient == 8 || gradient == 16 || gradient == 32 || gradient == 64 ||
                        gradient == 128;
    if (!corner) {
        if (gradient == 4) std::swap(start, end);
        // Colours at the clipped top and bottom, from the unclipped colours.
        const int ch = rect.bottom - rect.top;
        RefStop s = start;
        RefStop e = end;
        // Only the colour moves with the clip; the transparencies stay those of the full gradient.
        // For rows −50 to 150 in a frame of 100 rows, the fractions are 50/200 and 150/200.
        if (rect.top < 0) s.color = Blend(start.color, end.color, 0 - rect.top, ch);
        if (rect.bottom > H) e.color = Blend(start.color, end.color, H - rect.top, ch);
        std::vector<Fixed4> value(entries), inc(entries);
        for (int n = 0; n < entries; ++n) {
            value[n] = FixedEntry(kind, n, s);
            const Fixed4 last = FixedEntry(kind, n, e);
            // Dividing by the visible height puts the end value one step past the last row: with h
            // = 4, row 3 has gone three of four steps.
            for (int k = 0; k < 4; ++k) inc[n].v[k] = TruncDiv(last.v[k] - value[n].v[k], h);
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int n = count(x, y);
                if (n == 0) continue;
                const Fixed4& f = value[n];
                Apply(PixelAt(frame, vl + x, vt + y), f.v[0] >> 15, f.v[1] >> 7, f.v[2] >> 7, f.v[3] >> 7, false);
            }
            // Each entry advances on each row, whether or not its count occurred there, because
            // later rows may use it.
            for (int n = 0; n < entries; ++n)
                for (int k = 0; k < 4; ++k) value[n].v[k] += inc[n].v[k];
        }
        return;
    }

    // Corner stops.
    RefStop avg{{(start.color.r + end.color.r) / 2, (start.color.g + end.color.g) / 2,
                 (start.color.b + end.color.b) / 2},
                (start.t + end.t) / 2};
    RefStop tl, bl, tr, br;
    // Kinds 2 and 8 run between left and right; the others run between opposite corners and give
    // the remaining two the average. Only 128 reaches the default.
    switch (gradient) {
        case 2: tl = bl = end; tr = br = start; break;
        case 8: tl = bl = start; tr = br = end; break;
        case 16: tr = start; bl = end; tl = br = avg; break;
        case 32: br = start; tl = end; tr = bl = avg; break;
        case 64: bl = start; tr = end; tl = br = avg; break;
        default: tl = start; br = end; tr = bl = avg; break;
    }
    const int cw = rect.right - rect.left;
    const int ch = rect.bottom - rect.top;
    {   // vertical clip of both sides
        // The unclipped colours are kept so that the lower corners are not blended from upper ones
        // that have already moved.
        const RefStop otl = tl, obl = bl, otr = tr, obr = br;
        if (rect.top < 0) {
            tl.color = Blend(otl.color, obl.color, 0 - rect.top, ch);
            tr.color = Blend(otr.color, obr.color, 0 - rect.top, ch);
        }
        if (rect.bottom > H) {
            bl.color = Blend(otl.color, obl.color, H - rect.top, ch);
            br.color = Blend(otr.color, obr.color, H - rect.top, ch);
        }
    }
    {   // then horizontal
        // Starts from the vertically clipped colours. The order matters because each blend
        // truncates.
        const RefStop otl = tl, obl = bl, otr = tr, obr = br;
        if (rect.left < 0) {
            tl.color = Blend(otl.color, otr.color, 0 - rect.left, cw);
            bl.color = Blend(obl.color, obr.color, 0 - rect.left, cw);
        }
        if (rect.right > W) {
            tr.color = Blend(otl.color, otr.color, W - rect.left, cw);
            br.color = Blend(obl.color, obr.color, W - rect.left, cw);
        }
    }
    // The tables for the left and right edges step down the rows on their own; each row is then
    // interpolated between them.
    std::vector<Fixed4> left(entries), right(entries), leftInc(entries), rightInc(entries);
    for (int n = 0; n < entries; ++n) {
        left[n] = FixedEntry(kind, n, tl);
        right[n] = FixedEntry(kind, n, tr);
        const Fixed4 lb = FixedEntry(kind, n, bl);
        const Fixed4 rb = FixedEntry(kind, n, br);
        for (int k = 0; k < 4; ++k) {
            leftInc[n].v[k] = TruncDiv(lb.v[k] - left[n].v[k], h);
            rightInc[n].v[k] = TruncDiv(rb.v[k] - right[n].v[k], h);
        }
    }
    for (int y = 0; y < h; ++y) {
        // Each row starts from a copy of the left table, so steps along x do not leak into the
        // next row.
        std::vector<Fixed4> current = left, pixelInc(entries);
        for (int n = 0; n < entries; ++n)
            for (int k = 0; k < 4; ++k) pixelInc[n].v[k] = TruncDiv(right[n].v[k] - left[n].v[k], w);
        for (int x = 0; x < w; ++x) {
            const int n = count(x, y);
            if (n != 0) {
                const Fixed4& f = current[n];
                Apply(PixelAt(frame, vl + x, vt + y), f.v[0] >> 15, f.v[1] >> 7, f.v[2] >> 7, f.v[3] >> 7, false);
            }
            // Advances past uncovered pixels too, so the colour depends on x and not on how many
            // pixels were drawn.
            for (int m = 0; m < entries; ++m)
                for (int k = 0; k < 4; ++k) current[m].v[k] += pixelInc[m].v[k];
        }
        for (int n = 0; n < entries; ++n)
            for (int k = 0; k < 4; ++k) {
                left[n].v[k] += leftInc[n].v[k];
                right[n].v[k] += rightInc[n].v[k];
            }
    }
}

}  // namespace render_test
