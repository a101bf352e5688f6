// The property setter's window side: invalidating an object's screen area
// around a change, refitting a changed text's box, and applying a code to
// the whole selection after an undo snapshot.
#include "tools/property_setter.h"

#include "document/object_walks.h"
#include "document/selection_queries.h"
#include "document/title_format.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "text/editing/text_editing.h"
#include "tools/palette_ops.h"
#include "window/preview.h"
#include "window/title_window.h"
#include "window/undo_snapshot.h"

namespace title {

namespace {

// Room around a shape for its pen and its shadow's spread.
constexpr int kInvalidMargin = 12;

}  // namespace

void RefitTextObject(HWND window, uint8_t* object) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record != nullptr) text::RefitTextBox(window, *record, object);
}

RECT ObjectInvalidArea(HWND window, const uint8_t* object) {
    RECT r = OrderedBounds(object);
    TitleToWindowRect(window, &r);
    InflateRect(&r, 2 * (ReadShort(object + kObjPenWidth) + kInvalidMargin),
                2 * (ReadShort(object + kObjPenHeight) + kInvalidMargin));
    return r;
}

void InvalidateObject(HWND window, const uint8_t* object) {
    TitleWindowRecord* record = TitleRecordOf(window);
    RECT area{};
    if (IsTextType(ReadShort(object + kObjType))) {
        VisibleTitle(window, &area);
    } else {
        area = ObjectInvalidArea(window, object);
    }
    InvalidateRect(window, &area, FALSE);
    if (record != nullptr) record->reRender = 1;
}

void SetObjectProperty(HWND window, uint8_t* object, int16_t code, PropertyValue value) {
    InvalidateObject(window, object);
    const PropertyEffect effect = ApplyPropertyToRecord(object, code, value);
    InvalidateObject(window, object);
    if (effect == PropertyEffect::kOther) return;
    if (effect == PropertyEffect::kTextOrientationTurned) RedrawPenRow(window);
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr || record->title == nullptr) return;
    // The refit allocates; the title is held in place (locking does not
    // move it) so the record pointer stays good whoever called.
    const uint8_t state = GetBlockState(record->title);
    LockBlock(record->title);
    text::RefitTextBox(window, *record, object);
    SetBlockState(record->title, state);
}

void ApplyToSelection(HWND window, int16_t code, PropertyValue value) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr || record->title == nullptr) return;
    TakeUndoSnapshot(window, *record);
    WalkTitleWith(record->title, WalkScope::kSelectedObjects, [&](uint8_t* object, int16_t) {
        SetObjectProperty(window, object, code, value);
        return kWalkNext;
    });
    TitleChanged(window, *record);
}

}  // namespace title
