// The colour picker's DIALOG template, laid out in dialog units and written
// as the resource compiler writes DIALOG resources.

#include "platform/controls.h"
#include "platform/dialog_template_writer.h"
#include "platform/dialogs.h"
#include "services/color_picker_template.h"
#include "services/color_picker_state.h"

namespace colorpicker {
namespace {

// Builds the picker's dialog template in memory, adding each control in turn to a writer and
// returning the bytes. The order of the calls is the order of the controls in the dialog, which
// sets the tab order and ties each label to the control after it. The drawn controls are named by
// window class, so those classes must be registered before the template is used.
constexpr BYTE kButtonCode = kDialogButtonCode, kEditCode = kDialogEditCode, kStaticCode = kDialogStaticCode;
constexpr int kFieldsLabelId = 120;   // labels of the fields: 120 to 124

}  // namespace

std::vector<uint8_t> PickerTemplate() {
    DialogTemplateWriter t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 236, 156, "Color");
    // Left empty here; the prompt's text is set when the dialog is initialised.
    t.Item(kStaticCode, kPickerPrompt, SS_LEFT | SS_NOPREFIX, 8, 6, 220, 10, "");
    t.Item(kFieldClass, kPickerField, 0, 8, 20, 120, 84);
    t.Item(kStripClass, kPickerValueStrip, 0, 132, 20, 12, 84);
    t.Item(kStaticCode, kFieldsLabelId, SS_LEFT, 152, 20, 36, 8, "New");
    t.Item(kSampleClass, kPickerNewSample, 0, 152, 30, 36, 20);
    t.Item(kStaticCode, kFieldsLabelId + 1, SS_LEFT, 192, 20, 40, 8, "Original");
    t.Item(kSampleClass, kPickerOldSample, 0, 192, 30, 36, 20);
    struct Field { int id; const char* label; int y; };
    const Field fields[] = {{kPickerRed, "&Red:", 58}, {kPickerGreen, "&Green:", 74}, {kPickerBlue, "&Blue:", 90}};
    // 120 and 121 label the samples, so the fields' labels take 122 to 124.
    int label = kFieldsLabelId + 2;
    for (const Field& f : fields) {
        // The label comes directly before its edit field because its Alt key moves the focus to
        // the next control that accepts it.
        t.Item(kStaticCode, label++, SS_LEFT, 152, f.y + 2, 30, 9, f.label);
        t.Item(kEditCode, f.id, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 184, f.y, 30, 12, "");
    }
    t.Item(kSwatchesClass, kPickerSwatches, 0, 8, 110, 220, 14);
    t.Item(kButtonCode, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 124, 134, 50, 14, "OK");
    t.Item(kButtonCode, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 178, 134, 50, 14, "Cancel");
    return t.Bytes();
}

}  // namespace colorpicker
