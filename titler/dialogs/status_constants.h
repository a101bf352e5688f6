// The status line's fields, message templates, strings and cache values,
// named in one place for the status-line files. Private to titler/dialogs.
#pragma once

#include <cstdint>

namespace title::status {

constexpr int32_t kSelectionField = 0;
constexpr int32_t kUnusedField = 1;
constexpr int32_t kCursorField = 2;

constexpr int16_t kCursorTemplate = 19005;       // "Cursor at: x = ^0, y = ^1"
constexpr int16_t kNoSelectionTemplate = 19006;  // "No objects selected"
constexpr int16_t kCountTemplate = 19007;        // "^0 objects selected"
constexpr int16_t kObjectTemplate = 19008;       // type, location, width and height
constexpr int16_t kLineTemplate = 19009;         // type, start, end and length
constexpr int16_t kPointTemplate = 19010;        // a polygon point's location

constexpr int16_t kStringList = 19000;
constexpr int16_t kTypeNameBase = 100;           // string 10100 + type names the type

// What the cache says field 0 shows.
enum CacheKind : int16_t { kNothingShown = 0, kNoSelection = 1, kSeveral = 2, kOneObject = 3 };
constexpr int16_t kResetBound = static_cast<int16_t>(0xF000);

// The pointer's title area: the client rectangle right of the palette, its
// right and bottom edges in by the scroll bars' 15 pixels.
constexpr int kScrollBarAllowance = 15;
constexpr int kShadowPanelItem = 4;

constexpr int kCtrlKey = 17;
constexpr int kAltKey = 18;

}  // namespace title::status
