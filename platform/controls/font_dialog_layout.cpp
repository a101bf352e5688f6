// The font dialog's template: face, style and size each as a label, an edit
// field and a list; OK and Cancel; the sample in its frame.
#include "controls/font_dialog_layout.h"

#include "controls/controls_internal.h"
#include "platform/commdlg.h"

namespace controls {
namespace {

// Builds the font dialog as data, without making a window: FontDialogTemplate fills a
// DialogTemplate whose items come from the Item helper, which adds WS_CHILD and WS_VISIBLE to each
// style. The order of the items matters, because the tab order follows it and a label's mnemonic
// moves the focus to the control after the label. OfferedSizes works separately, filtering the
// fixed size table by the caller's limits.
DialogItemTemplate Item(const char* className, int id, DWORD style, int x, int y, int cx, int cy,
                        const char* text) {
    DialogItemTemplate item;
    item.className = className;
    item.id = static_cast<WORD>(id);
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.x = x, item.y = y, item.cx = cx, item.cy = cy;
    item.text = text;
    return item;
}

constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

}  // namespace

DialogTemplate FontDialogTemplate() {
    DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    dialog.cx = 264;
    dialog.cy = 150;
    dialog.caption = "Font";
    dialog.pointSize = 8;
    dialog.faceName = "MS Sans Serif";
    // LBS_SORT is taken out again for the style and size lists, so their entries stay in the order
    // they are added; sorted as strings, 10 would come before 8.
    constexpr DWORD kList = LBS_NOTIFY | LBS_SORT | WS_BORDER | WS_VSCROLL | WS_TABSTOP;
    constexpr DWORD kField = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | WS_GROUP;
    dialog.items = {
        Item(kStaticClass, kFontDialogFaceLabel, SS_LEFT, 6, 3, 60, 9, "&Font:"),
        Item(kEditClass, kFontDialogFaceEdit, kField, 6, 13, 94, 12, ""),
        Item(kListBoxClass, kFontDialogFaceList, kList, 6, 26, 94, 68, ""),
        Item(kStaticClass, kFontDialogStyleLabel, SS_LEFT, 108, 3, 60, 9, "Font St&yle:"),
        Item(kEditClass, kFontDialogStyleEdit, kField | ES_READONLY, 108, 13, 64, 12, ""),
        Item(kListBoxClass, kFontDialogStyleList, kList & ~LBS_SORT, 108, 26, 64, 68, ""),
        Item(kStaticClass, kFontDialogSizeLabel, SS_LEFT, 179, 3, 30, 9, "&Size:"),
        Item(kEditClass, kFontDialogSizeEdit, kField, 179, 13, 32, 12, ""),
        Item(kListBoxClass, kFontDialogSizeList, kList & ~LBS_SORT, 179, 26, 32, 68, ""),
        Item(kButtonClass, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 218, 6, 40, 14, "OK"),
        Item(kButtonClass, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 218, 23, 40, 14, "Cancel"),
        Item(kButtonClass, kFontDialogSampleFrame, BS_GROUPBOX | WS_GROUP, 108, 98, 150, 46, "Sample"),
        Item(kFontSampleClass, kFontDialogSample, 0, 114, 108, 138, 32, "AaBbYyZz"),
    };
    return dialog;
}

std::vector<int> OfferedSizes(int minimum, int maximum) {
    std::vector<int> sizes;
    // A limit of zero or less is off, and the table's ascending order carries over: 10 and 14 give
    // 10, 11, 12, 14, while 0 and 9 give 8, 9.
    for (int size : kSizes)
        if ((minimum <= 0 || size >= minimum) && (maximum <= 0 || size <= maximum)) sizes.push_back(size);
    return sizes;
}

}  // namespace controls
