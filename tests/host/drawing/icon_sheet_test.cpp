// Sheets a person looks at: every host icon at its size and enlarged, and
// every host cursor the same way, labelled with their numbers, written as
// PNGs into the build tree (icon_sheet.png, cursor_sheet.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drawing_test_support.h"
#include "host/cursors.h"
#include "host/drawing.h"
#include "host/icons.h"
#include "platform/font.h"

namespace {

using drawtest::MemoryPicture;

// Collects the host icons and cursors that report a size and draws them in rows of framed,
// numbered cells. Each sheet is laid out twice by the same function: WriteSheet first runs LayOut
// without a picture to learn the height, then makes a bitmap of that height and runs it again to
// draw. The drawing call is passed in as a callable, so icons and cursors share the layout. A
// failed draw or save is reported without stopping the rest of the sheet.
constexpr int kSheetWidth = 900;
constexpr int kGap = 8;
constexpr int kLabelHeight = 14;
constexpr COLORREF kCellFrame = RGB(200, 200, 200);
constexpr COLORREF kCursorBackdrop = RGB(96, 128, 160);

struct Entry {
    int16_t id;
    SIZE size;
};

// Pictures taller than 50 pixels are doubled and others quadrupled: a 30 by 100 icon becomes 60 by
// 200, a 24 by 24 one 96 by 96.
int Zoom(const SIZE& size) { return size.cy > 50 ? 2 : 4; }

// Copies a w × h block of the sheet at (x, y) enlarged by `zoom` to (tx, ty).
void Enlarge(MemoryPicture& sheet, int x, int y, int w, int h, int zoom, int tx, int ty) {
    // Reads and writes the same bitmap, so the target must not overlap the source block; LayOut
    // puts it kGap to the right.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const RECT block{static_cast<int16_t>(tx + i * zoom), static_cast<int16_t>(ty + j * zoom),
                             static_cast<int16_t>(tx + (i + 1) * zoom), static_cast<int16_t>(ty + (j + 1) * zoom)};
            sheet.Fill(block, sheet.At(x + i, y + j));
        }
}

// Lays entries out in rows: label, the picture at its size, the picture enlarged.
template <typename Draw>
int LayOut(MemoryPicture* sheet, const std::vector<Entry>& entries, COLORREF backdrop, Draw draw) {
    int x = kGap, y = kGap, rowHeight = 0;
    for (const Entry& e : entries) {
        const int zoom = Zoom(e.size);
        // Holds the picture, a gap and its enlargement, but at least 30 for the label. A 24 by 24
        // icon needs 24 + 8 + 96 = 128, so its cell is 144 wide and 126 high.
        const int cellWidth = std::max(30, e.size.cx + kGap + e.size.cx * zoom) + 2 * kGap;
        const int cellHeight = kLabelHeight + e.size.cy * zoom + 2 * kGap;
        if (x + cellWidth > kSheetWidth) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        // The measuring pass skips the drawing but still advances x, y and rowHeight, so both
        // passes place cells alike.
        if (sheet != nullptr) {
            const RECT cell{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + cellWidth),
                            static_cast<int16_t>(y + cellHeight)};
            const HBRUSH frame = CreateSolidBrush(kCellFrame);
            FrameRect(sheet->Dc(), &cell, frame);
            DeleteObject(frame);
            const std::string label = std::to_string(e.id);
            TextOut(sheet->Dc(), x + kGap, y + 2, label.c_str(), static_cast<int>(label.size()));
            const int px = x + kGap, py = y + kLabelHeight + kGap / 2;
            const RECT backing{static_cast<int16_t>(px), static_cast<int16_t>(py), static_cast<int16_t>(px + e.size.cx),
                               static_cast<int16_t>(py + e.size.cy)};
            sheet->Fill(backing, backdrop);
            EXPECT_TRUE(draw(sheet->Dc(), e.id, px, py)) << "entry " << e.id;
            Enlarge(*sheet, px, py, e.size.cx, e.size.cy, zoom, px + e.size.cx + kGap, py);
        }
        x += cellWidth + kGap;
        rowHeight = std::max(rowHeight, cellHeight);
    }
    return y + rowHeight + kGap;
}

template <typename Draw>
void WriteSheet(const std::vector<Entry>& entries, COLORREF backdrop, const std::string& name, Draw draw) {
    const int height = LayOut(nullptr, entries, backdrop, draw);
    MemoryPicture sheet(kSheetWidth, height);
    const HGDIOBJ font = SelectObject(sheet.Dc(), GetHostFont(0));
    SetBkMode(sheet.Dc(), TRANSPARENT);
    LayOut(&sheet, entries, backdrop, draw);
    // The DC gets its earlier font back before the sheet is saved and freed.
    SelectObject(sheet.Dc(), font);
    EXPECT_TRUE(sheet.SavePng(drawtest::OutputPath(name))) << name;
}

TEST(HostIconSheet, EveryIconAtItsSizeAndEnlarged) {
    std::vector<Entry> entries;
    for (int id = 0; id < 200; ++id) {
        SIZE size{};
        if (GetHostIconSize(static_cast<int16_t>(id), &size)) entries.push_back({static_cast<int16_t>(id), size});
    }
    // The sum is 61; an icon that gains or loses its size stops the test before a sheet is
    // written.
    ASSERT_EQ(entries.size(), 8u * 1 + 1 + 36 + 1 + 7 + 4 + 4) << "86 to 142 and 150 to 153";
    WriteSheet(entries, RGB(255, 255, 255), "icon_sheet.png", [](HDC dc, int16_t id, int x, int y) {
        return DrawHostIcon(dc, id, static_cast<int16_t>(x), static_cast<int16_t>(y), IconBackground::Kept) != 0;
    });
}

TEST(HostIconSheet, EveryCursorAtItsSizeAndEnlarged) {
    std::vector<Entry> entries;
    for (int16_t id : kHostCursorNumbers) {
        SIZE size{};
        if (GetHostCursorImageSize(id, &size, nullptr)) entries.push_back({id, size});
    }
    ASSERT_EQ(entries.size(), 10u) << "all but the platform's arrow and hourglass";
    // On a coloured backdrop, so white rims and inverting pixels show.
    WriteSheet(entries, kCursorBackdrop, "cursor_sheet.png", [](HDC dc, int16_t id, int x, int y) {
        return DrawHostCursorImage(dc, id, x, y) != 0;
    });
}

}  // namespace
