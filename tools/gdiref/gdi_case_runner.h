// Runs one drawing case of the GDI reference table on a DC. Shared, as the
// same source, by the Win32 reference program (compiled against the Windows
// API by mingw-w64, run under Wine) and by our tests (compiled against the
// platform GDI), so the reference and our run can never read a case
// differently. Header-only; needs the GDI calls and POINT/RECT in scope.
//
// A case line:  NAME WIDTH HEIGHT : OP ; OP ; ...
// The bitmap is monochrome, WIDTH × HEIGHT, all black (0) before the ops.
// Ops (colours are "white", "black" or six hex digits RRGGBB):
//   pen STYLE WIDTH COLOUR     STYLE: solid dot dash dashdot dashdotdot
//                              insideframe null
//   stockpen white|black|null     brush COLOUR|null|ltgray|gray|dkgray
//   pattern HEX16 (8 rows of the 8 × 8 mono pattern, top first)
//   rop2 N   bk COLOUR   text COLOUR   bkmode opaque|transparent
//   fillmode alternate|winding   brushorg X Y
//   rect L T R B   roundrect L T R B CW CH   ellipse L T R B
//   polygon X Y X Y ...   polyline X Y X Y ...   moveto X Y   lineto X Y
//   fillrect L T R B (with the selected brush)   framerect L T R B
//   invertrect L T R B   patblt L T W H ROP(hex)   pixel X Y COLOUR
//   clip L T R B (IntersectClipRect)   exclude L T R B (ExcludeClipRect)
//   source W H HEX16 (a monochrome source bitmap tiled with the 8 × 8 pattern)
//   csource W H C1 C2 C3 C4 (a 32-bit source; pixel (x, y) is C[(x + y) % 4])
//   srcbk COLOUR (the source DC's background colour)
//   bitblt X Y W H SX SY ROP(hex) (from the source made last)
#pragma once

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace gdiref {

struct CaseLine {
    std::string name;
    int width = 0;
    int height = 0;
    std::string ops;
};

// Parses "NAME W H : ops"; false for comments, blank or malformed lines.
inline bool ParseCaseLine(const std::string& line, CaseLine& out) {
    if (line.empty() || line[0] == '#') return false;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) return false;
    std::istringstream head(line.substr(0, colon));
    if (!(head >> out.name >> out.width >> out.height)) return false;
    out.ops = line.substr(colon + 1);
    return out.width > 0 && out.height > 0;
}

inline std::vector<CaseLine> ReadCaseFile(const char* path) {
    std::vector<CaseLine> cases;
    FILE* file = std::fopen(path, "rb");
    if (!file) return cases;
    std::string line;
    int c;
    while ((c = std::fgetc(file)) != EOF || !line.empty()) {
        if (c == '\n' || c == EOF) {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            CaseLine parsed;
            if (ParseCaseLine(line, parsed)) cases.push_back(parsed);
            line.clear();
            if (c == EOF) break;
        } else {
            line.push_back(static_cast<char>(c));
        }
    }
    std::fclose(file);
    return cases;
}

inline bool ParseColour(const std::string& word, COLORREF& out) {
    if (word == "white") out = RGB(255, 255, 255);
    else if (word == "black") out = RGB(0, 0, 0);
    else if (word.size() == 6) {
        const unsigned long v = std::strtoul(word.c_str(), nullptr, 16);
        out = RGB(static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v));
    } else return false;
    return true;
}

// Runs the ops on dc; objects it makes are released before it returns. On a
// malformed op it stops and describes the op in `error`.
inline bool RunCaseOps(HDC dc, const std::string& ops, std::string& error) {
    std::vector<HGDIOBJ> made;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ sourceOriginal = 0;
    HBITMAP sourceBitmap = 0;
    auto replaceSource = [&](HBITMAP bitmap) {
        HGDIOBJ old = SelectObject(source, bitmap);
        if (!sourceOriginal) sourceOriginal = old;
        if (sourceBitmap) DeleteObject(sourceBitmap);
        sourceBitmap = bitmap;
    };
    HGDIOBJ originalPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    HGDIOBJ originalBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    std::istringstream all(ops);
    std::string op;
    bool ok = true;
    while (ok && std::getline(all, op, ';')) {
        std::istringstream in(op);
        std::string verb;
        if (!(in >> verb)) continue;
        std::vector<int> n;
        auto ints = [&](size_t count) {
            n.clear();
            int v;
            while (in >> v) n.push_back(v);
            return count == 0 ? n.size() % 2 == 0 && !n.empty() : n.size() == count;
        };
        std::string word;
        COLORREF colour = 0;
        if (verb == "pen") {
            std::string style;
            int width = 0;
            in >> style >> width >> word;
            int s = style == "solid" ? PS_SOLID : style == "dot" ? PS_DOT
                  : style == "dash" ? PS_DASH : style == "dashdot" ? PS_DASHDOT
                  : style == "dashdotdot" ? PS_DASHDOTDOT
                  : style == "insideframe" ? PS_INSIDEFRAME : style == "null" ? PS_NULL : -1;
            ok = s >= 0 && ParseColour(word, colour);
            if (ok) {
                HGDIOBJ pen = CreatePen(s, width, colour);
                made.push_back(pen);
                SelectObject(dc, pen);
            }
        } else if (verb == "stockpen") {
            in >> word;
            const int index = word == "white" ? WHITE_PEN : word == "black" ? BLACK_PEN : NULL_PEN;
            SelectObject(dc, GetStockObject(index));
        } else if (verb == "brush") {
            in >> word;
            if (word == "null") SelectObject(dc, GetStockObject(NULL_BRUSH));
            else if (word == "ltgray") SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
            else if (word == "gray") SelectObject(dc, GetStockObject(GRAY_BRUSH));
            else if (word == "dkgray") SelectObject(dc, GetStockObject(DKGRAY_BRUSH));
            else if ((ok = ParseColour(word, colour))) {
                HGDIOBJ brush = CreateSolidBrush(colour);
                made.push_back(brush);
                SelectObject(dc, brush);
            }
        } else if (verb == "pattern") {
            in >> word;
            ok = word.size() == 16;
            if (ok) {
                // 8 rows of one byte, each row padded to 2 bytes.
                unsigned char bits[16] = {};
                for (int row = 0; row < 8; ++row)
                    bits[2 * row] = static_cast<unsigned char>(
                        std::strtoul(word.substr(2 * row, 2).c_str(), nullptr, 16));
                HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, bits);
                HGDIOBJ brush = CreatePatternBrush(bitmap);
                DeleteObject(bitmap);
                made.push_back(brush);
                SelectObject(dc, brush);
            }
        } else if (verb == "rop2") {
            ok = ints(1) && SetROP2(dc, n[0]) != 0;
        } else if (verb == "bk" || verb == "text") {
            in >> word;
            ok = ParseColour(word, colour);
            if (ok && verb == "bk") SetBkColor(dc, colour);
            if (ok && verb == "text") SetTextColor(dc, colour);
        } else if (verb == "bkmode") {
            in >> word;
            SetBkMode(dc, word == "transparent" ? TRANSPARENT : OPAQUE);
        } else if (verb == "fillmode") {
            in >> word;
            SetPolyFillMode(dc, word == "winding" ? WINDING : ALTERNATE);
        } else if (verb == "brushorg") {
            ok = ints(2);
            if (ok) SetBrushOrigin(dc, n[0], n[1]);
        } else if (verb == "rect") {
            ok = ints(4) && Rectangle(dc, n[0], n[1], n[2], n[3]);
        } else if (verb == "roundrect") {
            ok = ints(6) && RoundRect(dc, n[0], n[1], n[2], n[3], n[4], n[5]);
        } else if (verb == "ellipse") {
            ok = ints(4) && Ellipse(dc, n[0], n[1], n[2], n[3]);
        } else if (verb == "polygon" || verb == "polyline") {
            ok = ints(0);
            if (ok) {
                std::vector<POINT> points(n.size() / 2);
                for (size_t i = 0; i < points.size(); ++i) {
                    points[i].x = static_cast<decltype(points[i].x)>(n[2 * i]);
                    points[i].y = static_cast<decltype(points[i].y)>(n[2 * i + 1]);
                }
                const int count = static_cast<int>(points.size());
                ok = verb == "polygon" ? Polygon(dc, points.data(), count) != 0
                                       : Polyline(dc, points.data(), count) != 0;
            }
        } else if (verb == "moveto") {
            ok = ints(2);
            if (ok) MoveToPoint(dc, n[0], n[1]);
        } else if (verb == "lineto") {
            ok = ints(2) && LineTo(dc, n[0], n[1]);
        } else if (verb == "fillrect" || verb == "framerect" || verb == "invertrect") {
            ok = ints(4);
            if (ok) {
                RECT r;
                SetRect(&r, n[0], n[1], n[2], n[3]);
                HBRUSH brush = static_cast<HBRUSH>(SelectObject(dc, GetStockObject(NULL_BRUSH)));
                SelectObject(dc, brush);
                if (verb == "fillrect") FillRect(dc, &r, brush);
                else if (verb == "framerect") FrameRect(dc, &r, brush);
                else InvertRect(dc, &r);
            }
        } else if (verb == "patblt") {
            in >> n.emplace_back();
            in >> n.emplace_back();
            in >> n.emplace_back();
            in >> n.emplace_back();
            in >> word;
            ok = static_cast<bool>(in) || in.eof();
            if (ok) PatBlt(dc, n[0], n[1], n[2], n[3],
                           static_cast<DWORD>(std::strtoul(word.c_str(), nullptr, 16)));
        } else if (verb == "pixel") {
            in >> n.emplace_back();
            in >> n.emplace_back();
            in >> word;
            ok = ParseColour(word, colour);
            if (ok) SetPixel(dc, n[0], n[1], colour);
        } else if (verb == "source" || verb == "csource") {
            int width = 0, height = 0;
            in >> width >> height;
            ok = width > 0 && height > 0;
            std::vector<COLORREF> colours;
            if (ok && verb == "source") {
                in >> word;
                ok = word.size() == 16;
            } else {
                while (ok && in >> word && ParseColour(word, colour)) colours.push_back(colour);
                ok = colours.size() == 4;
            }
            if (ok) {
                replaceSource(CreateBitmap(width, height, 1, verb == "source" ? 1 : 32, nullptr));
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < width; ++x) {
                        COLORREF c = 0;
                        if (verb == "source") {
                            const unsigned long row =
                                std::strtoul(word.substr(2 * (y & 7), 2).c_str(), nullptr, 16);
                            c = ((row >> (7 - (x & 7))) & 1) ? RGB(255, 255, 255) : RGB(0, 0, 0);
                        } else {
                            c = colours[static_cast<size_t>((x + y) % 4)];
                        }
                        SetPixel(source, x, y, c);
                    }
            }
        } else if (verb == "srcbk") {
            in >> word;
            ok = ParseColour(word, colour);
            if (ok) SetBkColor(source, colour);
        } else if (verb == "bitblt") {
            for (int i = 0; i < 6; ++i) in >> n.emplace_back();
            in >> word;
            ok = sourceBitmap != 0 && n.size() == 6 && !word.empty();
            if (ok) BitBlt(dc, n[0], n[1], n[2], n[3], source, n[4], n[5],
                           static_cast<DWORD>(std::strtoul(word.c_str(), nullptr, 16)));
        } else if (verb == "clip") {
            ok = ints(4);
            if (ok) IntersectClipRect(dc, n[0], n[1], n[2], n[3]);
        } else if (verb == "exclude") {
            ok = ints(4);
            if (ok) ExcludeClipRect(dc, n[0], n[1], n[2], n[3]);
        } else {
            ok = false;
        }
        if (!ok) error = "bad op '" + op + "'";
    }
    if (sourceOriginal) SelectObject(source, sourceOriginal);
    if (sourceBitmap) DeleteObject(sourceBitmap);
    DeleteDC(source);
    SelectObject(dc, originalPen);
    SelectObject(dc, originalBrush);
    SelectClipRgn(dc, 0);
    for (HGDIOBJ object : made) DeleteObject(object);
    return ok;
}

// Run-length text of a monochrome bitmap's bits (GetBitmapBits layout): one
// line per row of run lengths alternating black, white, black... (starting
// with black, which may be 0), or "=" for a row equal to the one before.
inline std::string EncodeRows(const unsigned char* bits, int width, int height, int rowBytes) {
    std::string out;
    std::string previous;
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = bits + static_cast<size_t>(y) * rowBytes;
        std::string line;
        int colour = 0, run = 0;
        for (int x = 0; x < width; ++x) {
            const int bit = (row[x >> 3] >> (7 - (x & 7))) & 1;
            if (bit != colour) {
                line += std::to_string(run) + " ";
                run = 0;
                colour = bit;
            }
            ++run;
        }
        line += std::to_string(run);
        out += (y > 0 && line == previous) ? std::string("=") : line;
        out += "\n";
        previous = line;
    }
    return out;
}

}  // namespace gdiref
