// Win32 console program that draws the GDI reference cases into monochrome
// bitmaps and writes their bits run-length encoded. Built with mingw-w64 and
// run under Wine by run.sh; its output is the fixture that the GDI tests
// compare our drawing against, pixel for pixel.
//
// Usage: gdiref CASES_FILE OUT_FILE   (the case format: gdi_case_runner.h)
#include <windows.h>

#include <cstdio>
#include <vector>

inline void MoveToPoint(HDC dc, int x, int y) { MoveToEx(dc, x, y, nullptr); }
inline void SetBrushOrigin(HDC dc, int x, int y) { SetBrushOrgEx(dc, x, y, nullptr); }

#include "gdi_case_runner.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gdiref CASES OUT\n");
        return 2;
    }
    const std::vector<gdiref::CaseLine> cases = gdiref::ReadCaseFile(argv[1]);
    FILE* out = std::fopen(argv[2], "wb");
    if (!out || cases.empty()) return 1;
    HDC probe = CreateCompatibleDC(nullptr);
    std::fprintf(out, "fact bitspixel_memdc %d\n", GetDeviceCaps(probe, BITSPIXEL));
    DeleteDC(probe);
    for (const gdiref::CaseLine& c : cases) {
        // A fresh DC per case, so no mode carries over from the case before.
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateBitmap(c.width, c.height, 1, 1, nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        PatBlt(dc, 0, 0, c.width, c.height, BLACKNESS);
        std::string error;
        if (!gdiref::RunCaseOps(dc, c.ops, error))
            std::fprintf(stderr, "%s: %s\n", c.name.c_str(), error.c_str());
        BITMAP info;
        GetObject(bitmap, sizeof info, &info);
        std::vector<unsigned char> bits(static_cast<size_t>(info.bmWidthBytes) * c.height);
        GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data());
        std::fprintf(out, "case %s %d %d\n%send\n", c.name.c_str(), c.width, c.height,
                     gdiref::EncodeRows(bits.data(), c.width, c.height, info.bmWidthBytes).c_str());
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    std::fclose(out);
    return 0;
}
