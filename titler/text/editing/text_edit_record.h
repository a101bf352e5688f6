// TextEditRecord: the state of the one text edited in place in a Title
// window — a copy of the object's attributes and characters, the realised
// font's metrics and width table, the line starts, selection and caret.
// It lives in a host block owned by the window while editing and never
// leaves the process, so it is an ordinary struct (a cleared block is a
// valid record).
#pragma once

#include <cstdint>
#include <type_traits>

#include "document/fixed_point.h"
#include "document/title_format.h"
#include "host/memory.h"
#include "platform/types.h"

namespace text {

constexpr int32_t kEditLineStarts = 16000;
constexpr int32_t kMaxEditChars = 1000;
constexpr int32_t kMaxEditCharBytes = kMaxEditChars * title::kTextCharEntrySize;  // typing refused from here
constexpr int16_t kNewTextIndex = -1;   // object index of a text not yet stored

struct TextEditRecord {
    int16_t type;             // 1 text, 2 animated text
    int16_t linePitch;        // ascent + descent + extra leading
    int16_t ascent;
    int16_t descent;
    int16_t cellHeight;       // ascent + descent, at least the point size: the vertical advance
    int16_t extraLeading;     // PercentOf(ascent, leading) + external leading
    int16_t leadingPercent;   // -50..100
    int16_t orientation;
    int16_t justification;
    int16_t pointSize;
    uint8_t style;
    uint8_t charSet;
    RECT box;                 // title coordinates
    int16_t selStart;         // the caret when the selection is empty
    int16_t selEnd;
    int16_t charCount;
    Handle chars;             // count × 6 bytes of TextChar entries
    int16_t objectIndex;      // where the object stood; kNewTextIndex for a new text
    Handle widthTable;        // CharWidthTable of the realised font
    POINT caretPoint;         // window coordinates: baseline (horizontal) or column centre (vertical)
    uint32_t lastBlink;       // tick count of the last caret toggle
    uint8_t caretShown;
    int16_t lastLine;         // -1 before the first layout
    uint8_t undoPending;      // the next deletion or typed character records an undo step
    Fixed horizontalScale;
    Fixed verticalScale;
    char faceName[title::kTextFontNameSize];
    uint8_t reserved[title::kTextReservedBlockSize];   // the object's reserved block, carried back
    Handle trailing;          // the object's trailing 28-byte entries, carried back
    int16_t lineStarts[kEditLineStarts];
};

static_assert(std::is_trivial_v<TextEditRecord> && std::is_standard_layout_v<TextEditRecord>,
              "a cleared host block must be a valid record");

// The record inside its block (valid while nothing moves memory).
inline TextEditRecord& EditRecordOf(Handle block) { return *reinterpret_cast<TextEditRecord*>(*block); }

}  // namespace text
