// The fake plug-in (see fake_plugin_support.h): its pen panel and its font
// size dialog, written against the host services only.
#include "fake_plugin_support.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "host/color_picker.h"
#include "host/dialog_services.h"
#include "host/dispatch.h"
#include "host/icons.h"
#include "host/memory.h"
#include "host/slider.h"
#include "host/templates.h"
#include "host/windows.h"
#include "host_test_support.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/user.h"

namespace fakeplugin {
namespace {

// Drives the host services from two small pieces of user interface. The pen panel is a window
// whose procedure builds its items from a template, keeps slider and number field in step and
// paints a swatch that opens the colour picker. The size dialog runs modally and hands its answer
// back through a record. Both keep their state in a handle block that is reached through the
// window, so pointers into it are fetched again after a nested dialog. The panel's block is
// disposed of when its window goes, the dialog's by RunSizeDialog after reading the result.
constexpr HINSTANCE kFakeInstance = 0x7171;
constexpr const char* kPanelClass = "FakePenPanel";
constexpr int16_t kTemplateFont = 1;
constexpr int16_t kDialogFont = 5;
constexpr int16_t kMinPen = 1;
constexpr int16_t kMaxPen = 16;
constexpr int kPanelWidth = 180;
constexpr int kPanelHeight = 140;
// EM_SETSEL takes both ends in one LPARAM here: start 0 in the low word, end 0x7FFF in the high
// word, far past the digits of a size.
constexpr LPARAM kSelectAll = MAKELONG(0, 0x7FFF);

// Sits in a cleared block, so releases and syncing start at 0. The window owns it once WM_CREATE
// has succeeded.
struct PanelRecord {
    int16_t resFile;
    int16_t penWidth;
    int16_t releases;
    int16_t syncing;   // set while one control is being set from the other
    COLORREF colour;
};

struct SizeRecord {
    int16_t size;
    int16_t openingSize;
    int16_t bold;
    int16_t resFile;
    int16_t samplesDrawn;
    int16_t lastSample;
    DialogShown shown;
};

// Follows the handle anew on each call, since the block can move; null when the window has no
// record attached.
PanelRecord* PanelOf(HWND panel) {
    const Handle record = GetWindowData(panel);
    return record ? reinterpret_cast<PanelRecord*>(*record) : nullptr;
}

void FrameWith(HDC dc, RECT& rect, int stockBrush) {
    FrameRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(stockBrush)));
}

void SetupPanel(HWND panel, PanelRecord& record) {
    const HWND slider = GetDlgItem(panel, kSliderItem);
    SendMessage(slider, kSliderSetThumbProc, 0, SliderThumbProcParam(DrawPenThumb));
    SendMessage(slider, kSliderSetRange, 0, MAKELONG(kMinPen, kMaxPen));
    SendMessage(slider, kSliderSetPosition, static_cast<WPARAM>(record.penWidth), 0);
    // Setting the number raises EN_CHANGE, which would come back to PanelCommand; syncing makes it
    // return at once.
    record.syncing = 1;
    SetDlgItemInt(panel, kNumberItem, static_cast<UINT>(record.penWidth), TRUE);
    record.syncing = 0;
}

void PanelCommand(HWND panel, PanelRecord& record, WORD id, WORD code) {
    // Changing one control can make the other notify the panel. Without this check, typing 12
    // would set the slider, and a notice from it would rewrite the field being typed in.
    if (record.syncing) return;
    record.syncing = 1;
    if (id == kSliderItem) {
        record.penWidth = GetControlValue(GetDlgItem(panel, kSliderItem));
        SetDlgItemInt(panel, kNumberItem, static_cast<UINT>(record.penWidth), TRUE);
        if (code == kSliderReleased) ++record.releases;
    } else if (id == kNumberItem && code == EN_CHANGE) {
        const int32_t typed = GetFieldNumber(panel, kNumberItem);
        // A half-typed or out-of-range number such as 0 or 17 leaves the width and the slider as
        // they were.
        if (typed >= kMinPen && typed <= kMaxPen) {
            record.penWidth = static_cast<int16_t>(typed);
            SetControlValue(GetDlgItem(panel, kSliderItem), record.penWidth);
        }
    }
    record.syncing = 0;
}

// The pen wedge icon and the colour swatch under the template's items.
void PaintPanel(HWND panel, const PanelRecord& record) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(panel, &paint);
    DrawHostIcon(dc, kPenIcon, kPenIconAt.x, kPenIconAt.y, IconBackground::White);
    RECT swatch = kColourSwatch;
    FrameWith(dc, swatch, BLACK_BRUSH);
    InflateRect(&swatch, -1, -1);
    const HBRUSH brush = CreateSolidBrush(record.colour);
    FillRect(dc, &swatch, brush);
    DeleteObject(brush);
    EndPaint(panel, &paint);
}

// A press on the swatch asks the host's colour picker for a new colour.
void PickPanelColour(HWND panel, POINT point) {
    // PtInRect leaves out the right and bottom edges, so x runs from 120 to 149 and y from 84 to
    // 103.
    if (!PtInRect(&kColourSwatch, point)) return;
    PanelRecord* record = PanelOf(panel);
    if (!record) return;
    // The colour goes to the picker in a local copy: four bytes of COLORREF at the start, the
    // other four zero.
    uint8_t stop[kColourStopSize] = {};
    std::memcpy(stop, &record->colour, sizeof record->colour);
    int32_t chosen = 0;
    const int32_t picked = HostDispatch(kHostSelector, kChooseColorCommand,
                                        {0, HostPointerArg("Pen colour"), HostPointerArg(stop),
                                         HostPointerArg(&chosen), 0, 0});
    record = PanelOf(panel);   // the picker's dialog may have moved blocks
    if (picked != 1 || !record) return;
    record->colour = static_cast<COLORREF>(chosen);
    // No erase is needed because PaintPanel repaints the whole swatch, frame included.
    InvalidateRect(panel, &kColourSwatch, FALSE);
}

LRESULT PanelProcedure(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        const auto* create = static_cast<const CREATESTRUCT*>(LParamToPointer(lParam));
        const Handle record = static_cast<Handle>(create->lpCreateParams);
        // Attached before the items are built, so that messages arriving meanwhile find the record
        // through PanelOf.
        SetWindowData(panel, record);
        PanelRecord& fields = *reinterpret_cast<PanelRecord*>(*record);
        if (BuildTemplateItems(panel, fields.resFile, kPanelTemplate, kTemplateFont) != kTemplateBuilt) {
            // With the data gone, WM_NCDESTROY finds no record to dispose of, and CreatePenPanel's
            // dispose stays the only one.
            RemoveWindowData(panel);   // the creator disposes of the record
            return -1;
        }
        SetupPanel(panel, fields);
        return 0;
    }
    case WM_COMMAND:
        if (PanelRecord* record = PanelOf(panel))
            PanelCommand(panel, *record, wParam, HIWORD(static_cast<DWORD>(lParam)));
        return 0;
    case WM_PAINT:
        if (const PanelRecord* record = PanelOf(panel)) {
            PaintPanel(panel, *record);
            return 0;
        }
        // Without a record the default handling still validates the window; otherwise WM_PAINT
        // would keep coming.
        return DefWindowProc(panel, message, wParam, lParam);
    case WM_LBUTTONDOWN:
        PickPanelColour(panel, POINT{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))});
        return 0;
    case WM_NCDESTROY: {
        const Handle record = GetWindowData(panel);
        RemoveWindowData(panel);
        if (record) DisposeBlock(record);
        return DefWindowProc(panel, message, wParam, lParam);
    }
    default: return DefWindowProc(panel, message, wParam, lParam);
    }
}

// ---- The size dialog ----

SizeRecord* SizeRecordOf(HWND dialog) {
    const Handle record = GetDialogRecord(dialog);
    return record ? reinterpret_cast<SizeRecord*>(*record) : nullptr;
}

// The sample area framed, and filled with a grey that darkens with the size
// (the real plug-in draws text; the fake only shows which size it drew).
void DrawSample(HWND dialog, SizeRecord& record, int32_t size) {
    RECT area;
    if (!GetWindowPartRect(dialog, kSampleItem, &area)) return;
    const HDC dc = GetDC(dialog);
    if (!dc) return;
    RECT frame{static_cast<int16_t>(area.left - 1), static_cast<int16_t>(area.top - 1),
               static_cast<int16_t>(area.right + 1), static_cast<int16_t>(area.bottom + 1)};
    FrameWith(dc, frame, BLACK_BRUSH);
    // White wipes the earlier bar, which may have been longer; a size outside 4 to 400 leaves the
    // box empty and the counters unchanged.
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (size >= kMinSize && size <= kMaxSize) {
        // Size 100 gives shade 255 - 50 = 205 and a bar a quarter of the area wide; size 400 gives
        // 55 and the full width.
        const BYTE shade = static_cast<BYTE>(255 - size * 200 / kMaxSize);
        const HBRUSH brush = CreateSolidBrush(RGB(shade, shade, shade));
        RECT bar = area;
        bar.right = static_cast<int16_t>(area.left + (area.right - area.left) * size / kMaxSize);
        FillRect(dc, &bar, brush);
        DeleteObject(brush);
        ++record.samplesDrawn;
        record.lastSample = static_cast<int16_t>(size);
    }
    ReleaseDC(dialog, dc);
}

BOOL SizeInit(HWND dialog, WPARAM wParam, LPARAM lParam) {
    AttachDialogRecord(dialog, lParam);
    SizeRecord* record = SizeRecordOf(dialog);
    if (!record) return FALSE;
    HostDialogInit(dialog, WM_INITDIALOG, wParam, lParam, kSizeHelp);
    if (BuildTemplateItems(dialog, record->resFile, kSizeTemplate, kDialogFont) != kTemplateBuilt) {
        // RunSizeDialog takes the size from the record only for an answer of 1, so -1 hands back
        // the opening size.
        EndDialog(dialog, -1);
        return FALSE;
    }
    PrepareDialog(dialog);
    SetDlgItemInt(dialog, kSizeField, static_cast<UINT>(record->size), TRUE);
    SendDlgItemMessage(dialog, kSizeField, EM_SETSEL, 0, kSelectAll);
    SetButtonCheck(dialog, kBoldBox, record->bold);
    // Runs last, when the field, its selection and the box are set, so the callback may queue an
    // answer at once.
    if (record->shown) record->shown(dialog);
    return TRUE;
}

void SizeCommand(HWND dialog, SizeRecord& record, WORD id, WORD code) {
    switch (id) {
    case kSizeField:
        if (code == EN_CHANGE) {
            const int32_t typed = GetFieldNumber(dialog, kSizeField);
            // While typing 36 the field briefly holds 3; the sample then stays as it was.
            if (typed >= kMinSize && typed <= kMaxSize) DrawSample(dialog, record, typed);
        }
        return;
    case IDOK:
        // The record changes only when the number is in range. Otherwise the dialog stays open and
        // the sample is redrawn, blank for a number out of range.
        if (CheckNumberRange(dialog, kSizeField, kMinSize, kMaxSize)) {
            record.size = static_cast<int16_t>(GetFieldNumber(dialog, kSizeField));
            record.bold = GetButtonCheck(dialog, kBoldBox);
            EndDialog(dialog, 1);
        } else {
            DrawSample(dialog, record, GetFieldNumber(dialog, kSizeField));
        }
        return;
    case IDCANCEL: EndDialog(dialog, 0); return;
    default: return;
    }
}

BOOL SizeProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return SizeInit(dialog, wParam, lParam);
    case WM_COMMAND:
        if (SizeRecord* record = SizeRecordOf(dialog))
            SizeCommand(dialog, *record, wParam, HIWORD(static_cast<DWORD>(lParam)));
        return TRUE;
    case WM_CLOSE:
        HostDialogClose(dialog, message, wParam, lParam);
        // Only unties the record from the dialog; RunSizeDialog still reads the block and disposes
        // of it.
        DetachDialogRecord(dialog);
        EndDialog(dialog, wParam);
        return TRUE;
    default: return FALSE;
    }
}

}  // namespace

int16_t OpenResources(const std::string& folder) {
    std::ifstream in(std::string(VT_SOURCE_DIR) + "/tests/host/fake_plugin/fake_plugin.vrc");
    std::stringstream source;
    source << in.rdbuf();
    if (source.str().empty()) return -1;
    return hosttest::OpenCompiledResources(folder, source.str());
}

void DrawPenThumb(HWND thumb, HDC dc) {
    RECT rect;
    GetClientRect(thumb, &rect);
    FrameWith(dc, rect, WHITE_BRUSH);
    for (int i = 0; i < 3; ++i) {
        InflateRect(&rect, -1, -1);
        FrameWith(dc, rect, WHITE_BRUSH);
    }
    // Shrinks only the height, so the sides of the black frame cover those of the innermost white
    // ring so far. For a 20 by 30 thumb the frame is 14 by 22 and the grey knob 10 by 18, its
    // black outline included.
    InflateRect(&rect, 0, -1);
    FrameWith(dc, rect, BLACK_BRUSH);
    InflateRect(&rect, -1, -1);
    FrameWith(dc, rect, WHITE_BRUSH);
    InflateRect(&rect, -1, -1);
    const HBRUSH grey = CreateSolidBrush(0x00C0C0C0);
    FillRect(dc, &rect, grey);
    DeleteObject(grey);
    FrameWith(dc, rect, BLACK_BRUSH);
}

HWND CreatePenPanel(int16_t resFile, int x, int y, int16_t penWidth) {
    WNDCLASS known{};
    if (!GetClassInfo(kFakeInstance, kPanelClass, &known)) {
        WNDCLASS info{};
        info.lpfnWndProc = PanelProcedure;
        info.hInstance = kFakeInstance;
        info.hCursor = LoadCursor(0, IDC_ARROW);
        info.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        info.lpszClassName = kPanelClass;
        RegisterClass(&info);
    }
    const Handle record = NewClearBlock(sizeof(PanelRecord));
    if (!record) return 0;
    auto* fields = reinterpret_cast<PanelRecord*>(*record);
    fields->resFile = resFile;
    fields->penWidth = penWidth;
    fields->colour = kStartColour;
    const HWND panel = CreateWindow(kPanelClass, "Pen", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, x, y, kPanelWidth,
                                    kPanelHeight, 0, 0, kFakeInstance, record);
    if (!panel) DisposeBlock(record);   // WM_CREATE failed before the window took the record
    return panel;
}

int16_t PanelPenWidth(HWND panel) {
    const PanelRecord* record = PanelOf(panel);
    return record ? record->penWidth : 0;
}

int PanelReleases(HWND panel) {
    const PanelRecord* record = PanelOf(panel);
    return record ? record->releases : 0;
}

COLORREF PanelColour(HWND panel) {
    const PanelRecord* record = PanelOf(panel);
    return record ? record->colour : 0;
}

SizeDialogResult RunSizeDialog(HWND owner, int16_t resFile, int16_t size, int16_t bold, DialogShown shown) {
    SizeDialogResult result;
    const Handle record = NewClearBlock(sizeof(SizeRecord));
    // No memory gives the default result: ended 0, as after a cancel, but with size 0.
    if (!record) return result;
    auto* fields = reinterpret_cast<SizeRecord*>(*record);
    fields->size = fields->openingSize = size;
    fields->bold = bold;
    fields->resFile = resFile;
    fields->shown = shown;
    result.ended = RunModalDialog(owner, kSizeDialog, SizeProcedure, record, resFile);
    fields = reinterpret_cast<SizeRecord*>(*record);
    // After a cancel the caller's own size comes back; bold needs no such choice, since
    // SizeCommand writes it only on an accepted OK.
    result.size = result.ended == 1 ? fields->size : size;
    result.bold = fields->bold;
    result.samplesDrawn = fields->samplesDrawn;
    result.lastSample = fields->lastSample;
    DisposeBlock(record);
    return result;
}

}  // namespace fakeplugin
