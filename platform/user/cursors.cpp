// Cursors: the system cursors, cursors made from AND/XOR planes, cursors the
// host registers by number, and the current cursor shown by the display.
#include <map>
#include <string_view>

#include "display/backend.h"
#include "gdi/no_memory_guard.h"
#include "user/window_internal.h"

namespace user {
namespace {

constexpr HCURSOR kFirstCursor = 0x0100;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// shapes owns the cursors; resources and system map numbers to handles in it, and several numbers
// may lead to one cursor. current is 0 or a handle in shapes: SetCursor refuses others and
// DestroyCursor resets it.
struct CursorTable {
    std::map<HCURSOR, display::CursorShape> shapes;
    std::map<std::pair<HINSTANCE, WORD>, HCURSOR> resources;
    std::map<WORD, HCURSOR> system;
    HCURSOR next = kFirstCursor;
    HCURSOR current = 0;
};

CursorTable& Table() {
    static CursorTable table;
    return table;
}

// Art: '.' leaves the screen, 'X' black, 'O' white, '~' inverts.
display::CursorShape ShapeFromArt(std::initializer_list<std::string_view> rows, int hotX, int hotY) {
    display::CursorShape shape;
    shape.height = static_cast<int>(rows.size());
    // The widest row sets the width. Shorter rows leave their missing pixels at 0, the same as
    // '.'.
    for (std::string_view row : rows) shape.width = std::max(shape.width, static_cast<int>(row.size()));
    shape.hotX = hotX;
    shape.hotY = hotY;
    shape.pixels.assign(static_cast<size_t>(shape.width * shape.height), 0);
    shape.inverts.assign(shape.pixels.size(), 0);
    int y = 0;
    for (std::string_view row : rows) {
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            const size_t i = static_cast<size_t>(y * shape.width + x);
            if (row[x] == 'X') shape.pixels[i] = kBlack;
            if (row[x] == 'O') shape.pixels[i] = kWhite;
            if (row[x] == '~') shape.inverts[i] = 1;
        }
        ++y;
    }
    return shape;
}

// Draws the shape for a system id. The two numbers after the art are the hot spot, counted from
// the top left: the middle for the beam, hourglass, cross and sizing shapes, the tip for the
// arrows.
display::CursorShape SystemShape(WORD id) {
    switch (id) {
    case IDC_IBEAM_ID:
        return ShapeFromArt({"XXX.XXX", "...X...", "...X...", "...X...", "...X...", "...X...",
                             "...X...", "...X...", "...X...", "...X...", "...X...", "...X...",
                             "...X...", "...X...", "...X...", "XXX.XXX"},
                            3, 8);
    case IDC_WAIT_ID:
        return ShapeFromArt({"XXXXXXXXXXXXX", "XOOOOOOOOOOOX", ".XOOOOOOOOOX.", "..XOOOOOOOX..",
                             "...XOOOOOX...", "....XOOOX....", ".....XOX.....", "....XOOOX....",
                             "...XOOXOOX...", "..XOOXXXOOX..", ".XOOXXXXXOOX.", "XOXXXXXXXXXOX",
                             "XXXXXXXXXXXXX"},
                            6, 6);
    case IDC_CROSS_ID:
        return ShapeFromArt({".......X.......", ".......X.......", ".......X.......",
                             ".......X.......", ".......X.......", ".......X.......",
                             "...............", "XXXXXX...XXXXXX", "...............",
                             ".......X.......", ".......X.......", ".......X.......",
                             ".......X.......", ".......X.......", ".......X......."},
                            7, 7);
    case IDC_SIZEWE_ID:
        return ShapeFromArt({"....X.......X....", "...XX.......XX...", "..XOXXXXXXXXXOX..",
                             ".XOOOOOOOOOOOOOX.", "..XOXXXXXXXXXOX..", "...XX.......XX...",
                             "....X.......X...."},
                            8, 3);
    case IDC_SIZENS_ID:
        return ShapeFromArt({"...X...", "..XOX..", ".XOOOX.", "XXXOXXX", "..XOX..", "..XOX..",
                             "..XOX..", "..XOX..", "..XOX..", "..XOX..", "..XOX..", "XXXOXXX",
                             ".XOOOX.", "..XOX..", "...X..."},
                            3, 7);
    case IDC_SIZENWSE_ID:
        return ShapeFromArt({"XXXXXX.....", "XOOOX......", "XOOX.......", "XOXOX......",
                             "XX.XOX.....", ".....XOX...", "......XOX.X", ".......XOXX",
                             "........XOX", "......XOOOX", ".....XXXXXX"},
                            5, 5);
    case IDC_SIZENESW_ID:
        return ShapeFromArt({".....XXXXXX", "......XOOOX", ".......XOOX", "......XOXOX",
                             ".....XOX.XX", "...XOX.....", "X.XOX......", "XXOX.......",
                             "XOX........", "XOOOX......", "XXXXXX....."},
                            5, 5);
    case IDC_UPARROW_ID:
        return ShapeFromArt({"....X....", "...XOX...", "..XOOOX..", ".XOOOOOX.", "XXXXOXXXX",
                             "...XOX...", "...XOX...", "...XOX...", "...XOX...", "...XOX...",
                             "...XXX..."},
                            4, 0);
    // Through LoadCursor just IDC_ARROW_ID gets here: the other accepted ids have a case above,
    // and LoadSystemCursor swaps IDC_SIZE_ID for the cross.
    default:
        return ShapeFromArt({"X...........", "XX..........", "XOX.........", "XOOX........",
                             "XOOOX.......", "XOOOOX......", "XOOOOOX.....", "XOOOOOOX....",
                             "XOOOOOOOX...", "XOOOOOOOOX..", "XOOOOOXXXXX.", "XOOXOOX.....",
                             "XOX.XOOX....", "XX..XOOX....", "X....XOOX...", ".....XOOX...",
                             "......XOOX..", "......XOOX..", ".......XX..."},
                            0, 0);
    }
}

HCURSOR AddShape(display::CursorShape shape) {
    CursorTable& table = Table();
    const HCURSOR handle = table.next++;
    table.shapes.emplace(handle, std::move(shape));
    return handle;
}

bool IsSystemCursorId(WORD id) {
    switch (id) {
    case IDC_ARROW_ID:
    case IDC_IBEAM_ID:
    case IDC_WAIT_ID:
    case IDC_CROSS_ID:
    case IDC_UPARROW_ID:
    case IDC_SIZE_ID:
    case IDC_SIZENWSE_ID:
    case IDC_SIZENESW_ID:
    case IDC_SIZEWE_ID:
    case IDC_SIZENS_ID: return true;
    default: return false;
    }
}

bool PlaneBit(const uint8_t* plane, int stride, int x, int y) {
    // The leftmost pixel is the top bit of its byte: x = 10 reads byte 1 of the row and shifts by
    // 5, which picks the bit 0x20.
    return (plane[y * stride + x / 8] >> (7 - x % 8)) & 1;
}

}  // namespace

}  // namespace user

using namespace user;

namespace {

// Shapes are made on first use and kept, so a later load of the same id returns the same handle.
// The system entry also protects the cursor from DestroyCursor.
HCURSOR LoadSystemCursor(WORD id) {
    CursorTable& table = Table();
    auto it = table.system.find(id);
    if (it != table.system.end()) return it->second;
    // IDC_SIZE_ID has no art of its own and borrows the cross, yet it is stored under its own id
    // with its own handle.
    display::CursorShape shape = SystemShape(id == IDC_SIZE_ID ? IDC_CROSS_ID : id);
    const HCURSOR handle = AddShape(std::move(shape));
    try {
        table.system.emplace(id, handle);
    } catch (...) {   // no shape is left without its entry
        // Without the erase, the shape would stay in the table with no id leading to it, and the
        // next load would add another.
        table.shapes.erase(handle);
        throw;
    }
    return handle;
}

// Combines two one-bit planes into colours and invert flags. Both planes must hold stride * height
// bytes, for example 128 bytes for a 32 by 32 cursor; the caller vouches for that, as the pointers
// carry no size.
HCURSOR MakeCursor(int hotX, int hotY, int width, int height, const void* andPlane, const void* xorPlane) {
    display::CursorShape shape;
    shape.width = width;
    shape.height = height;
    shape.hotX = hotX;
    shape.hotY = hotY;
    shape.pixels.assign(static_cast<size_t>(width * height), 0);
    shape.inverts.assign(shape.pixels.size(), 0);
    // Plane rows are padded to 16 bits: width 16 gives 2 bytes, width 17 gives (17 + 15) / 16 * 2
    // = 4.
    const int stride = (width + 15) / 16 * 2;
    const auto* andBits = static_cast<const uint8_t*>(andPlane);
    const auto* xorBits = static_cast<const uint8_t*>(xorPlane);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y * width + x);
            const bool a = PlaneBit(andBits, stride, x, y);
            const bool b = PlaneBit(xorBits, stride, x, y);
            // AND 0 gives a solid pixel, black for XOR 0 and white for XOR 1. AND 1 with XOR 1
            // inverts the screen; AND 1 with XOR 0 leaves both arrays at 0, so the screen shows
            // through.
            if (!a) shape.pixels[i] = b ? kWhite : kBlack;
            else if (b) shape.inverts[i] = 1;
        }
    }
    return AddShape(std::move(shape));
}

}  // namespace

// A non-zero instance is looked up among the numbers given to RegisterCursorResource and does not
// fall back to the system cursors; instance 0 means those. Text names answer 0.
HCURSOR LoadCursor(HINSTANCE instance, const char* name) {
    if (!name || !IS_INTRESOURCE(name)) return 0;
    const WORD id = static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
    CursorTable& table = Table();
    if (instance) {
        auto it = table.resources.find({instance, id});
        return it == table.resources.end() ? 0 : it->second;
    }
    if (!IsSystemCursorId(id)) return 0;
    return gdi::AnswerOrOnNoMemory<HCURSOR>(HCURSOR{0}, [&] { return LoadSystemCursor(id); });
}

HCURSOR CreateCursor(HINSTANCE, int hotX, int hotY, int width, int height, const void* andPlane,
                     const void* xorPlane) {
    if (width <= 0 || height <= 0 || width > 256 || height > 256 || !andPlane || !xorPlane) return 0;
    return gdi::AnswerOrOnNoMemory<HCURSOR>(HCURSOR{0}, [&] {
        return MakeCursor(hotX, hotY, width, height, andPlane, xorPlane);
    });
}

// Also removes the registrations that lead to the cursor, so LoadCursor cannot hand out a dead
// handle, and takes it off the display if it is current. Handle 0 and unknown handles answer FALSE
// at the erase.
BOOL DestroyCursor(HCURSOR cursor) {
    CursorTable& table = Table();
    for (const auto& [id, handle] : table.system)
        if (handle == cursor) return FALSE;   // system cursors live for ever
    if (!table.shapes.erase(cursor)) return FALSE;
    std::erase_if(table.resources, [cursor](const auto& entry) { return entry.second == cursor; });
    if (table.current == cursor) SetCursor(0);
    return TRUE;
}

BOOL RegisterCursorResource(HINSTANCE instance, WORD number, HCURSOR cursor) {
    CursorTable& table = Table();
    if (!table.shapes.count(cursor)) return FALSE;
    table.resources[{instance, number}] = cursor;
    return TRUE;
}

// An unknown handle changes nothing, and the return value is the old cursor whether or not the
// call took effect.
HCURSOR SetCursor(HCURSOR cursor) {
    CursorTable& table = Table();
    const HCURSOR previous = table.current;
    if (cursor && !table.shapes.count(cursor)) return previous;
    table.current = cursor;
    // The backend hears of real changes only. Handle 0 is not in shapes, so it goes out as a null
    // shape; a std::map keeps its elements in place, so adding cursors does not move the shape
    // passed here.
    if (previous != cursor) {
        auto it = table.shapes.find(cursor);
        display::CurrentBackend().SetCursorShape(it == table.shapes.end() ? nullptr : &it->second);
    }
    return previous;
}

HCURSOR GetCursor() { return Table().current; }
