// The "Font Size" dialog: its record, procedure and live sample.
#include "dialogs/font_size_dialog.h"

#include <cstring>

#include "dialogs/dialog_support.h"
#include "host/dialog_services.h"
#include "host/drawing.h"
#include "host/strings.h"
#include "host/templates.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "text/font_realisation.h"

namespace title {
namespace {

using dialogs::CloseDialog;
using dialogs::RecordOf;

// Asks for a font size in a modal dialog and shows a sample of it in the window's face.
// RunFontSizeDialog puts the size and face into a FontSizeDialogRecord, the handlers reach it
// through RecordOf, and OnOk stores the accepted size there for the return value. Typing and
// painting both go through DrawSample to DrawSizeSample, which either borrows the paint DC or
// takes one itself. The sample follows the number in the field, not the size in the record.
constexpr int16_t kHelpNumber = 1201;
constexpr int kSizeField = 100;
constexpr int kSampleItem = 101;
constexpr int16_t kStringList = 19000;
constexpr int16_t kSampleString = 4;   // "How razorback-jumping frogs can level six piqued gymnasts!"
constexpr int kPointsPerInch = 72;

// Lives in a cleared host block for the dialog's run; never leaves the process.
struct FontSizeDialogRecord {
    // Changed only by OnOk, after the range check.
    int16_t size;          // the size at opening; the accepted size after OK
    int16_t openingSize;
    char face[kFontNameBytes];
    TitleWindowRecord* window;
};

bool InRange(int32_t size) { return size >= kSmallestFontSize && size <= kLargestFontSize; }

RECT SampleRect(HWND dialog) {
    RECT rect{};
    GetWindowPartRect(dialog, kSampleItem, &rect);
    return rect;
}

void DrawSample(HWND dialog, HDC dc, int32_t size) {
    const FontSizeDialogRecord* record = RecordOf<FontSizeDialogRecord>(dialog);
    if (record == nullptr) return;
    char face[kFontNameBytes];
    // The face is copied out so that the drawing calls do not depend on the host block staying
    // where it is.
    std::memcpy(face, record->face, sizeof face);
    DrawSizeSample(dialog, dc, SampleRect(dialog), size, face);
}

BOOL OnInitDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Must come first, since RecordOf returns null until the record is attached.
    AttachDialogRecord(dialog, lParam);
    PrepareDialog(dialog);
    HostDialogInit(dialog, message, wParam, lParam, kHelpNumber);
    const FontSizeDialogRecord* record = RecordOf<FontSizeDialogRecord>(dialog);
    if (record == nullptr) return TRUE;
    const int16_t size = record->size;
    BuildTemplateItems(dialog, record->window->resourceFile, kFontSizeLayoutId, dialogs::kDialogBodyFont);
    // Setting the text raises EN_CHANGE, so OnCommand already runs here and needs the record
    // attached above.
    SetDlgItemInt(dialog, kSizeField, static_cast<UINT>(static_cast<int32_t>(size)), TRUE);
    SendDlgItemMessage(dialog, kSizeField, EM_SETSEL, 0, dialogs::kSelectWholeText);
    return TRUE;
}

void OnOk(HWND dialog) {
    if (!CheckNumberRange(dialog, kSizeField, kSmallestFontSize, kLargestFontSize)) {
        // The field keeps what was typed; the sample it cannot show is erased.
        DrawSample(dialog, 0, GetFieldNumber(dialog, kSizeField));
        return;
    }
    const int32_t size = GetFieldNumber(dialog, kSizeField);
    // The range check limits the size to 400, so it fits 16 bits.
    if (FontSizeDialogRecord* record = RecordOf<FontSizeDialogRecord>(dialog))
        record->size = static_cast<int16_t>(size);
    EndDialog(dialog, IDOK);
}

BOOL OnCommand(HWND dialog, WPARAM id, LPARAM lParam) {
    switch (id) {
        case kSizeField:
            if (HIWORD(static_cast<DWORD>(lParam)) == EN_CHANGE) {
                const int32_t size = GetFieldNumber(dialog, kSizeField);
                // An unfinished number leaves the previous sample standing: typing 120 draws
                // nothing at 1, then draws at 12 and at 120.
                if (InRange(size)) DrawSample(dialog, 0, size);
            }
            return TRUE;
        case IDOK: OnOk(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
    }
}

BOOL OnPaint(HWND dialog) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(dialog, &paint);
    // The size comes from the field as it stands, so a repaint with an out-of-range number leaves
    // the sample area blank, unlike typing one.
    DrawSample(dialog, dc, GetFieldNumber(dialog, kSizeField));
    EndPaint(dialog, &paint);
    return TRUE;
}

BOOL FontSizeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog, message, wParam, lParam);
        case WM_COMMAND: return OnCommand(dialog, wParam, lParam);
        case WM_PAINT: return OnPaint(dialog);
        case WM_CLOSE: return CloseDialog(dialog, message, wParam, lParam);
        default: return FALSE;
    }
}

// The system font's LOGFONT at `size` points on the DC, in `face`.
LOGFONT SampleFont(HDC dc, int32_t size, const char* face) {
    LOGFONT font{};
    GetObject(GetStockObject(SYSTEM_FONT), sizeof font, &font);
    // A negative height asks GDI for the character height without internal leading. At 96 dots per
    // inch, 12 points give -(12 * 96) / 72 = -16.
    font.lfHeight = static_cast<int16_t>(-(size * GetDeviceCaps(dc, LOGPIXELSX)) / kPointsPerInch);
    // Zero lets the font mapper choose a width that suits the height.
    font.lfWidth = 0;
    std::strncpy(font.lfFaceName, face, sizeof font.lfFaceName - 1);
    // strncpy adds no terminator when the face name fills the buffer.
    font.lfFaceName[sizeof font.lfFaceName - 1] = '\0';
    return font;
}

}  // namespace

int16_t RunFontSizeDialog(TitleWindowRecord& record, int16_t currentSize) {
    dialogs::DialogRecordBlock<FontSizeDialogRecord> block;
    if (!block) return 0;
    std::memcpy(block->face, record.textSettings.fontName, sizeof block->face);
    // Terminates the copy, as the face is later read as a C string.
    block->face[sizeof block->face - 1] = '\0';
    block->size = currentSize;
    block->openingSize = currentSize;
    block->window = &record;
    const int result = RunModalDialog(dialogs::DialogOwner(), kFontSizeDialogId, FontSizeDialogProc,
                                      block.handle(), record.resourceFile);
    return result == IDOK ? block->size : currentSize;
}

void DrawSizeSample(HWND dialog, HDC dc, const RECT& rect, int32_t size, const char* face) {
    // Remembers who owns the DC: one from BeginPaint goes back through EndPaint and must not be
    // released here.
    const bool ownDc = dc == 0;
    if (ownDc) dc = GetDC(dialog);
    if (dc == 0) return;
    RECT frame = rect;
    // A rect starting at x 10 gets its frame line at x 9, so erasing the rect leaves the frame
    // intact.
    InflateRect(&frame, 1, 1);
    FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Done before the range test, so an unusable size or a font that cannot be made still clears
    // the old sample.
    EraseRect(dc, &rect);
    if (InRange(size)) {
        const LOGFONT logFont = SampleFont(dc, size, face);
        const HFONT font = CreateFontIndirect(&logFont);
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        if (font != 0) {
            {
                // The inner block ends the selection before DeleteObject, because GDI must not
                // delete a font still selected into a DC.
                text::SelectedFont selected(dc, font);
                char sample[256] = {};
                GetIndexedString(sample, kStringList, kSampleString);
                DrawTextInRect(dc, sample, -1, &rect, kJustifyLeft);
            }
            DeleteObject(font);
        }
    }
    if (ownDc) ReleaseDC(dialog, dc);
}

}  // namespace title
