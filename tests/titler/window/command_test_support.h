// Test support for the menu commands and keys: titles built object by
// object, opened in a Title window through XNEW, the selection set on the
// records, commands sent as the host sends them (XMESSAGE 13) and the
// records read back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/memory.h"
#include "platform/types.h"
#include "window_test_support.h"

namespace window_test {

// One object to build: a shape (bounds), a polygon (points) or a text of
// "Hi" in Arial 36 (bounds).
struct ObjectSpec {
    int16_t type;
    RECT bounds;
    std::vector<POINT> points;   // polygons only
    int16_t penWidth = 1;
    int16_t penHeight = 1;
    uint8_t flags = 0;           // the record's flags byte (bit 0 smoothed)
};

// A 320 × 240 title of the objects.
Handle BuildTitle(const std::vector<ObjectSpec>& objects);

class CommandTest : public TitleWindowTest {
protected:
    // A window on a title of the objects; it has the focus.
    HWND OpenObjects(const std::vector<ObjectSpec>& objects, const std::string& name = "objects.vnt");
    static uint8_t Command(HWND window, int32_t command);
    // Selects exactly these objects (flags and count).
    void Select(HWND window, const std::vector<int16_t>& indices);
    std::vector<int16_t> SelectedIndices(HWND window);
    int16_t ObjectCount(HWND window);
    int16_t TypeOf(HWND window, int16_t index);
    RECT BoundsOf(HWND window, int16_t index);
    std::vector<uint8_t> TitleBytes(HWND window);
    std::vector<uint8_t> RecordBytes(HWND window, int16_t index);
};

std::string RectText(const RECT& r);

}  // namespace window_test
