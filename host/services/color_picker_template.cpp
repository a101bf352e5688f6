// The colour picker's DIALOG template, laid out in dialog units and written
// as the resource compiler writes DIALOG resources.
#include <cstring>

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "services/color_picker_template.h"
#include "services/color_picker_state.h"

namespace colorpicker {
namespace {

constexpr uint8_t kButtonCode = 0x80, kEditCode = 0x81, kStaticCode = 0x82;
constexpr int kFieldsLabelId = 120;   // labels of the fields: 120 to 124

class TemplateBytes {
public:
    TemplateBytes(DWORD style, int cx, int cy, const char* caption, int pointSize, const char* face) {
        Long(style | DS_SETFONT);
        bytes_.push_back(0);   // item count, counted as items are added
        for (int v : {0, 0, cx, cy}) Word(static_cast<WORD>(v));
        Text("");
        Text("");
        Text(caption);
        Word(static_cast<WORD>(pointSize));
        Text(face);
    }
    void Item(uint8_t code, int id, DWORD style, int x, int y, int cx, int cy, const char* text) {
        ItemHead(id, style, x, y, cx, cy);
        bytes_.push_back(code);
        Finish(text);
    }
    void Item(const char* className, int id, DWORD style, int x, int y, int cx, int cy) {
        ItemHead(id, style, x, y, cx, cy);
        Text(className);
        Finish("");
    }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    void ItemHead(int id, DWORD style, int x, int y, int cx, int cy) {
        for (int v : {x, y, cx, cy}) Word(static_cast<WORD>(v));
        Word(static_cast<WORD>(id));
        Long(style | WS_CHILD | WS_VISIBLE);
    }
    void Finish(const char* text) {
        Text(text);
        bytes_.push_back(0);   // no creation bytes
        ++bytes_[4];
    }
    void Word(WORD v) {
        bytes_.push_back(static_cast<uint8_t>(v & 0xFF));
        bytes_.push_back(static_cast<uint8_t>(v >> 8));
    }
    void Long(DWORD v) {
        Word(static_cast<WORD>(v & 0xFFFF));
        Word(static_cast<WORD>(v >> 16));
    }
    void Text(const char* t) { bytes_.insert(bytes_.end(), t, t + std::strlen(t) + 1); }
    std::vector<uint8_t> bytes_;
};

}  // namespace

std::vector<uint8_t> PickerTemplate() {
    TemplateBytes t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 236, 156, "Color", 8, "MS Sans Serif");
    t.Item(kStaticCode, kPickerPrompt, SS_LEFT | SS_NOPREFIX, 8, 6, 220, 10, "");
    t.Item(kFieldClass, kPickerField, 0, 8, 20, 120, 84);
    t.Item(kStripClass, kPickerValueStrip, 0, 132, 20, 12, 84);
    t.Item(kStaticCode, kFieldsLabelId, SS_LEFT, 152, 20, 36, 8, "New");
    t.Item(kSampleClass, kPickerNewSample, 0, 152, 30, 36, 20);
    t.Item(kStaticCode, kFieldsLabelId + 1, SS_LEFT, 192, 20, 40, 8, "Original");
    t.Item(kSampleClass, kPickerOldSample, 0, 192, 30, 36, 20);
    struct Field { int id; const char* label; int y; };
    const Field fields[] = {{kPickerRed, "&Red:", 58}, {kPickerGreen, "&Green:", 74}, {kPickerBlue, "&Blue:", 90}};
    int label = kFieldsLabelId + 2;
    for (const Field& f : fields) {
        t.Item(kStaticCode, label++, SS_LEFT, 152, f.y + 2, 30, 9, f.label);
        t.Item(kEditCode, f.id, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 184, f.y, 30, 12, "");
    }
    t.Item(kSwatchesClass, kPickerSwatches, 0, 8, 110, 220, 14);
    t.Item(kButtonCode, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 124, 134, 50, 14, "OK");
    t.Item(kButtonCode, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 178, 134, 50, 14, "Cancel");
    return t.Take();
}

}  // namespace colorpicker
