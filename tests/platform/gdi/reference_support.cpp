// Support for the GDI reference tests: the fixture reader and our run of the
// shared case table.
#include "reference_support.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/gdi.h"

// Brings both sides of a comparison into one form, a Bitmap with a 0 or 1 byte per pixel.
// ReadReferenceBitmaps decodes run lengths from a text file, while RunCaseTable draws each case
// and unpacks the bits of the result. Compare then counts the differing pixels and notes the
// first, around which DiffPicture can draw a text view. The two forwarding functions have to stand
// before the include of gdi_case_runner.h to be visible to the code in it.
inline void MoveToPoint(HDC dc, int x, int y) { MoveTo(dc, x, y); }
inline void SetBrushOrigin(HDC dc, int x, int y) { SetBrushOrg(dc, x, y); }

#include "gdiref/gdi_case_runner.h"

namespace gdireftest {

std::map<std::string, Bitmap> ReadReferenceBitmaps(const std::string& path) {
    std::map<std::string, Bitmap> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream head(line);
        std::string word, name;
        Bitmap bitmap;
        // Lines whose first word is not "case" are skipped between cases, so other records may
        // share the file.
        if (!(head >> word) || word != "case") continue;
        head >> name >> bitmap.width >> bitmap.height;
        bitmap.pixels.assign(static_cast<size_t>(bitmap.width) * bitmap.height, 0);
        // Starts black, so "=" on the first row of a case means an all-black row.
        std::vector<uint8_t> previous(static_cast<size_t>(bitmap.width), 0);
        // If the file ends early, the remaining rows keep the zeros assigned above.
        for (int y = 0; y < bitmap.height && std::getline(in, line); ++y) {
            std::vector<uint8_t> row(static_cast<size_t>(bitmap.width), 0);
            if (line == "=") {
                row = previous;
            } else {
                std::istringstream runs(line);
                int run, x = 0, colour = 0;
                // Runs alternate in colour, beginning with black: "3 2" at width 8 gives 00011000,
                // with the rest left black. A row that starts white needs a first run of 0, and
                // runs past the width are cut off.
                while (runs >> run) {
                    for (int i = 0; i < run && x < bitmap.width; ++i) row[x++] = static_cast<uint8_t>(colour);
                    colour ^= 1;
                }
            }
            std::copy(row.begin(), row.end(), bitmap.pixels.begin() + static_cast<long>(y) * bitmap.width);
            previous = row;
        }
        out[name] = std::move(bitmap);
    }
    return out;
}

std::vector<OurCase> RunCaseTable(const std::string& path) {
    std::vector<OurCase> out;
    for (const gdiref::CaseLine& c : gdiref::ReadCaseFile(path.c_str())) {
        HDC dc = CreateCompatibleDC(0);   // fresh per case, as in the reference run
        OurCase result;
        result.name = c.name;
        result.ops = c.ops;
        HBITMAP bitmap = CreateBitmap(c.width, c.height, 1, 1, nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        // The bitmap was created without initial bits, so it is painted black to give each case a
        // known background.
        PatBlt(dc, 0, 0, c.width, c.height, BLACKNESS);
        gdiref::RunCaseOps(dc, c.ops, result.error);
        BITMAP info{};
        // Rows may be padded, so the unpacking below steps by bmWidthBytes and not by width / 8.
        // The leftmost pixel is the top bit: x = 10 is in byte 1, shifted down by 7 - 2 = 5.
        GetObject(bitmap, sizeof info, &info);
        std::vector<uint8_t> bits(static_cast<size_t>(info.bmWidthBytes) * c.height);
        GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data());
        result.bitmap.width = c.width;
        result.bitmap.height = c.height;
        result.bitmap.pixels.resize(static_cast<size_t>(c.width) * c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                result.bitmap.pixels[static_cast<size_t>(y) * c.width + x] =
                    (bits[static_cast<size_t>(y) * info.bmWidthBytes + (x >> 3)] >> (7 - (x & 7))) & 1;
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        out.push_back(std::move(result));
    }
    return out;
}

Difference Compare(const Bitmap& expected, const Bitmap& actual) {
    Difference d;
    if (expected.width != actual.width || expected.height != actual.height) {
        // A size mismatch gives -1, so a caller that tests for 0 still sees a difference, though
        // there is no first pixel to report.
        d.count = -1;
        return d;
    }
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            if (expected.At(x, y) != actual.At(x, y)) {
                if (d.count++ == 0) {
                    d.firstX = x;
                    d.firstY = y;
                    d.expected = expected.At(x, y);
                }
            }
    return d;
}

// Both bitmaps must have the same size, since the window is clamped to expected alone. It reaches
// twice as far sideways as up and down: radius 12 shows at most 49 columns by 25 rows.
std::string DiffPicture(const Bitmap& expected, const Bitmap& actual, int cx, int cy, int radius) {
    std::string out;
    for (int y = std::max(0, cy - radius); y < std::min(expected.height, cy + radius + 1); ++y) {
        for (int x = std::max(0, cx - 2 * radius); x < std::min(expected.width, cx + 2 * radius + 1); ++x) {
            const int e = expected.At(x, y), a = actual.At(x, y);
            out += e == a ? (e ? '#' : '.') : (a ? '+' : '-');
        }
        out += '\n';
    }
    return out;
}

}  // namespace gdireftest
