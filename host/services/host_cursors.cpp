// The host's cursors: art in rows ('.' leaves the screen, 'X' black, 'O'
// white, '~' inverts), turned into the platform's AND and XOR planes on
// first use. Shapes over the title area carry a white rim or invert, so
// they show on dark pictures as on light ones.
#include "host/cursors.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "host/input.h"
#include "platform/gdi.h"
#include "platform/user.h"

namespace {

// All rows must be equally long: Width() measures only the first one, and the drawing loops index
// every row up to that width.
struct CursorArt {
    std::vector<std::string> rows;
    // Counted in art pixels from the top left corner, so it has to be changed along with the rows
    // when the art grows or shifts.
    POINT hotSpot;
    int Width() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }
    int Height() const { return static_cast<int>(rows.size()); }
};

const std::vector<std::string> kOpenHand = {
    ".......XX.......", "...XX.XOOXXX....", "..XOOXXOOXOOX...", "..XOOXXOOXOOX.X.",
    "...XOOXOOXOOXXOX", "...XOOXOOXOOXOOX", ".XX.XOOOOOOOXOOX", "XOOXXOOOOOOOOOOX",
    "XOOOXOOOOOOOOOX.", ".XOOOOOOOOOOOOX.", "..XOOOOOOOOOOOX.", "..XOOOOOOOOOOX..",
    "...XOOOOOOOOOX..", "....XOOOOOOOX...", ".....XOOOOOOX...", ".....XOOOOOOX...",
};

const std::vector<std::string> kClosedHand = {
    "................", "................", "................", "....XX.XX.XX....",
    "...XOOXOOXOOXX..", "...XOOOOOOOOXOX.", "....XOOOOOOOOOX.", "...XXOOOOOOOOOX.",
    "..XOOOOOOOOOOOX.", "..XOOOOOOOOOOOX.", "...XOOOOOOOOOX..", "....XOOOOOOOOX..",
    ".....XOOOOOOX...", ".....XOOOOOOX...", "................", "................",
};

const std::vector<std::string> kEyedropper = {
    "............XXX.", "...........XXXXX", ".........X.XXXXX", "..........XXXXXX",
    ".........XOXXXX.", "........XOOOX...", ".......XOOOX.X..", "......XOOOX.....",
    ".....XOOOX......", "....XOOOX.......", "...XOOOX........", "..XOOOX.........",
    ".XOOX...........", ".XOX............", "X.X.............", "X...............",
};

const std::vector<std::string> kFourWayArrow = {
    ".......X.......", "......XOX......", ".....XOOOX.....", "....XOOOOOX....", "....XXXOXXX....",
    "...X..XOX..X...", "..XOXXXOXXXOX..", ".XOOOOOOOOOOOX.", "..XOXXXOXXXOX..", "...X..XOX..X...",
    "....XXXOXXX....", "....XOOOOOX....", ".....XOOOX.....", "......XOX......", ".......X.......",
};

const std::vector<std::string> kHandleCross = {
    "......XOX......", "......XOX......", "......XOX......", "......XOX......", "....XXXOXXX....",
    "....XOOOOOX....", "XXXXXOXXXOXXXXX", "OOOOOOX.XOOOOOO", "XXXXXOXXXOXXXXX", "....XOOOOOX....",
    "....XXXOXXX....", "......XOX......", "......XOX......", "......XOX......", "......XOX......",
};

// Has no cursor entry of its own; ArtOf lays it over the lower right of kHandleCross.
const std::vector<std::string> kTextBadge = {
    "XXXXXXXXX", "XOOOXOOOX", "XOOXOXOOX", "XOOXOXOOX", "XOXXXXXOX",
    "XOXOOOXOX", "XOXOOOXOX", "XOOOOOOOX", "XXXXXXXXX",
};

// Seven columns by sixteen rows, so hot spot (3, 8) lies on the stem. The vertical text cursor is
// derived from these rows, so an edit here alters both.
const std::vector<std::string> kIBeam = {
    "~~~.~~~", "...~...", "...~...", "...~...", "...~...", "...~...", "...~...", "...~...",
    "...~...", "...~...", "...~...", "...~...", "...~...", "...~...", "...~...", "~~~.~~~",
};

const std::vector<std::string> kCrosshair = {
    ".......~.......", ".......~.......", ".......~.......", ".......~.......", ".......~.......",
    ".......~.......", "...............", "~~~~~~.~.~~~~~~", "...............", ".......~.......",
    ".......~.......", ".......~.......", ".......~.......", ".......~.......", ".......~.......",
};

const std::vector<std::string> kRingedCrosshair = {
    ".......~.......", ".......~.......", ".......~.......", ".......~.......", ".....~~~~~.....",
    "....~.....~....", "....~.....~....", "~~~~~..~..~~~~~", "....~.....~....", "....~.....~....",
    ".....~~~~~.....", ".......~.......", ".......~.......", ".......~.......", ".......~.......",
};

// Swaps columns and rows: the 7 by 16 kIBeam becomes 16 wide and 7 high, and its hot spot (3, 8)
// has to be given as (8, 3). Needs at least one row, as front() is read unchecked.
std::vector<std::string> Transposed(const std::vector<std::string>& rows) {
    std::vector<std::string> out(rows.front().size(), std::string(rows.size(), '.'));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) out[x][y] = rows[y][x];
    return out;
}

// `over` laid on `under` at (x, y), on a canvas that holds both.
std::vector<std::string> Overlaid(const std::vector<std::string>& under, const std::vector<std::string>& over,
                                  size_t x, size_t y) {
    // For the 9 by 9 badge at (13, 13) on the 15 by 15 cross, both sides come to max(15, 13 + 9) =
    // 22.
    const size_t width = std::max(under.front().size(), x + over.front().size());
    const size_t height = std::max(under.size(), y + over.size());
    std::vector<std::string> out(height, std::string(width, '.'));
    // The lower art stays at the origin, so a hot spot measured on it, such as (7, 7), still holds
    // on the larger canvas.
    for (size_t r = 0; r < under.size(); ++r) out[r].replace(0, under[r].size(), under[r]);
    for (size_t r = 0; r < over.size(); ++r)
        for (size_t c = 0; c < over[r].size(); ++c)
            if (over[r][c] != '.') out[y + r][x + c] = over[r][c];
    return out;
}

// Returns null for an id with no art, which includes the arrow and busy cursors. Other pointers
// stay valid until static destruction, because the map is const and never changes after it is
// built.
const CursorArt* ArtOf(int16_t id) {
    // Built on the first call with copies of the rows, so that call must come after the art
    // vectors above have been constructed.
    static const std::map<int16_t, CursorArt> art = {
        {kShadowPanelCursor, {kOpenHand, {8, 8}}},
        {kEyedropperCursor, {kEyedropper, {0, 15}}},
        {kDragCursor, {kClosedHand, {8, 8}}},
        {kMoveCursor, {kFourWayArrow, {7, 7}}},
        {kHandleCursor, {kHandleCross, {7, 7}}},
        {kTextCursor, {kIBeam, {3, 8}}},
        {kDrawCursor, {kCrosshair, {7, 7}}},
        {kClosePolygonCursor, {kRingedCrosshair, {7, 7}}},
        {kScaleTextCursor, {Overlaid(kHandleCross, kTextBadge, 13, 13), {7, 7}}},
        {kVerticalTextCursor, {Transposed(kIBeam), {8, 3}}},
    };
    auto it = art.find(id);
    return it == art.end() ? nullptr : &it->second;
}

// The AND and XOR planes of the art, rows padded to 16 bits.
HCURSOR MakeCursor(const CursorArt& art) {
    // Bytes per row, rounded up to whole 16-bit words: width 7 gives 22 / 16 * 2 = 2, and width 22
    // gives 37 / 16 * 2 = 4.
    const int stride = (art.Width() + 15) / 16 * 2;
    // An AND bit of 1 with an XOR bit of 0 keeps the screen pixel, so '.' and the padding bits
    // need no further work.
    std::vector<uint8_t> andPlane(static_cast<size_t>(stride * art.Height()), 0xFF);
    std::vector<uint8_t> xorPlane(andPlane.size(), 0x00);
    for (int y = 0; y < art.Height(); ++y) {
        for (int x = 0; x < art.Width(); ++x) {
            const char symbol = art.rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            // The leftmost pixel is the highest bit of its byte: x = 10 lands in byte 1 of the row
            // with mask 0x80 >> 2 = 0x20.
            const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
            const size_t at = static_cast<size_t>(y * stride + x / 8);
            // The two tests overlap on purpose. 'X' ends as AND 0, XOR 0; 'O' passes both and ends
            // as AND 0, XOR 1; '~' keeps AND 1 and gains XOR 1, which flips the screen pixel.
            if (symbol == 'X' || symbol == 'O') andPlane[at] = static_cast<uint8_t>(andPlane[at] & ~bit);
            if (symbol == 'O' || symbol == '~') xorPlane[at] = static_cast<uint8_t>(xorPlane[at] | bit);
        }
    }
    return CreateCursor(0, art.hotSpot.x, art.hotSpot.y, art.Width(), art.Height(), andPlane.data(),
                        xorPlane.data());
}

}  // namespace

// The two stock shapes are answered first, since ArtOf has no entry for them; an id unknown to
// both yields 0. Handles made from art are cached and returned again on later calls, so callers
// must not destroy them.
HCURSOR HostCursorHandle(int16_t id) {
    if (id == kArrowCursor) return LoadCursor(0, IDC_ARROW);
    if (id == kBusyCursor) return LoadCursor(0, IDC_WAIT);
    const CursorArt* art = ArtOf(id);
    if (art == nullptr) return 0;
    static std::map<int16_t, HCURSOR> made;
    // A reference into the map, so the assignment below also fills the cache. If MakeCursor fails,
    // the entry stays 0 and the next call tries again.
    HCURSOR& cursor = made[id];
    if (cursor == 0) cursor = MakeCursor(*art);
    return cursor;
}

// Either output pointer may be null when the caller doesn't need that value. On FALSE, which the
// stock arrow and busy cursors also give, neither output is written.
BOOL GetHostCursorImageSize(int16_t id, SIZE* size, POINT* hotSpot) {
    const CursorArt* art = ArtOf(id);
    if (art == nullptr) return FALSE;
    if (size != nullptr) *size = {static_cast<int16_t>(art->Width()), static_cast<int16_t>(art->Height())};
    if (hotSpot != nullptr) *hotSpot = art->hotSpot;
    return TRUE;
}

// Paints the art pixel by pixel with its top left corner at (x, y), not its hot spot. To put the
// hot spot on a point, subtract the one GetHostCursorImageSize reports: for (100, 100) and hot
// spot (7, 7), pass (93, 93).
BOOL DrawHostCursorImage(HDC dc, int16_t id, int x, int y) {
    const CursorArt* art = ArtOf(id);
    if (art == nullptr || dc == 0) return FALSE;
    for (int row = 0; row < art->Height(); ++row) {
        for (int column = 0; column < art->Width(); ++column) {
            const int px = x + column, py = y + row;
            switch (art->rows[static_cast<size_t>(row)][static_cast<size_t>(column)]) {
                case 'X': SetPixel(dc, px, py, RGB(0, 0, 0)); break;
                case 'O': SetPixel(dc, px, py, RGB(255, 255, 255)); break;
                // Flips the red, green and blue bytes of what the DC already holds, so the
                // background has to be drawn first. White 0x00FFFFFF becomes 0, and a second pass
                // at the same place restores it, which 'X' and 'O' pixels cannot do.
                case '~': SetPixel(dc, px, py, GetPixel(dc, px, py) ^ 0x00FFFFFF); break;
                default: break;
            }
        }
    }
    return TRUE;
}
