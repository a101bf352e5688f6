// ChooseFont: the font dialog. It lists the families of the font engine,
// the four styles and the sizes (within nSizeMin..nSizeMax with
// CF_LIMITSIZE), starts from the caller's LOGFONT with
// CF_INITTOLOGFONTSTRUCT, shows a sample, checks on OK that the face exists
// (CF_FORCEFONTEXIST) and the size is allowed, and writes the LOGFONT and
// iPointSize back. A hook (CF_ENABLEHOOK) sees every message first.
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

#include "controls/controls_internal.h"
#include "controls/dialog_internal.h"
#include "controls/font_dialog_layout.h"
#include "gdi/no_memory_guard.h"
#include "platform/commdlg.h"

namespace controls {
namespace {

// The values index kStyleNames and are also the row numbers of the style list, which FillLists
// fills from that array; the enum and the names must keep the same order.
enum StyleIndex : int { kRegular, kBold, kItalic, kBoldItalic };
constexpr const char* kStyleNames[] = {"Regular", "Bold", "Italic", "Bold Italic"};

// What the dialog would return if accepted now. The face may be a name that is not listed when
// CF_FORCEFONTEXIST is off; points are whole points.
struct Choice {
    std::string face;
    int style = kRegular;
    int points = 0;
};

struct Family {
    std::string name;
    BYTE charSet = ANSI_CHARSET;   // as the font engine gives it
};

// State of one open dialog. `request` is the caller's structure and is not owned; `families` holds
// the names of `details` in the same order; `sampleFont` is owned here, deleted when replaced and
// at WM_DESTROY.
struct FontDialog {
    CHOOSEFONT* request = nullptr;
    std::vector<std::string> families;
    std::vector<Family> details;
    Choice choice;
    HFONT sampleFont = 0;
};

// Keyed by dialog window: WM_INITDIALOG makes the entry and WM_DESTROY erases it. Adding to a
// std::map leaves references to other entries valid, so handlers may hold a FontDialog& while they
// send messages.
std::map<HWND, FontDialog>& Dialogs() {
    static std::map<HWND, FontDialog> dialogs;
    return dialogs;
}

int ScreenDpi() {
    const HDC dc = GetDC(0);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(0, dc);
    return dpi > 0 ? dpi : 96;
}

// Called once per family; returning 1 keeps the enumeration going. The face name is measured with
// strnlen because it may fill its array with no terminator.
int AddFamily(const LOGFONT* font, const TEXTMETRIC*, int, LPARAM data) {
    auto* families = static_cast<std::vector<Family>*>(LParamToPointer(data));
    if (families && font)
        families->push_back({std::string(font->lfFaceName, strnlen(font->lfFaceName, LF_FACESIZE)), font->lfCharSet});
    return 1;
}

// The token stands for the address of the local vector, so it is released only after the
// enumeration is done. Sorting without regard to case also decides which family InitialChoice
// falls back on: the first.
std::vector<Family> Families() {
    std::vector<Family> families;
    const HDC dc = GetDC(0);
    const LPARAM token = PointerToLParam(&families);
    EnumFontFamilies(dc, nullptr, AddFamily, token);
    ReleaseLParamPointer(token);
    ReleaseDC(0, dc);
    std::sort(families.begin(), families.end(),
              [](const Family& a, const Family& b) { return strcasecmp(a.name.c_str(), b.name.c_str()) < 0; });
    return families;
}

std::vector<std::string> NamesOf(const std::vector<Family>& families) {
    std::vector<std::string> names;
    for (const Family& family : families) names.push_back(family.name);
    return names;
}

// A face typed by hand that matches no family gets ANSI_CHARSET.
BYTE CharSetOf(const FontDialog& state, const std::string& face) {
    for (const Family& family : state.details)
        if (strcasecmp(family.name.c_str(), face.c_str()) == 0) return family.charSet;
    return ANSI_CHARSET;
}

LOGFONT LogFontFor(const Choice& choice, int dpi) {
    LOGFONT font{};
    // A negative height asks for the character height, not the cell height. Adding 36, half of 72,
    // rounds to the nearest pixel: 11 points at 96 dpi is (1056 + 36) / 72 = 15, so lfHeight is
    // -15.
    font.lfHeight = static_cast<int16_t>(-((choice.points * dpi + 36) / 72));
    font.lfWeight = (choice.style == kBold || choice.style == kBoldItalic) ? FW_BOLD : FW_NORMAL;
    font.lfItalic = (choice.style == kItalic || choice.style == kBoldItalic) ? 1 : 0;
    font.lfCharSet = ANSI_CHARSET;
    // A name too long for lfFaceName is cut and still ends in a null.
    std::snprintf(font.lfFaceName, LF_FACESIZE, "%s", choice.face.c_str());
    return font;
}

// Starts from 12 points, Regular and no face, then takes what the caller's LOGFONT gives. An empty
// face becomes the first family; with no families it stays empty.
Choice InitialChoice(const CHOOSEFONT& request, const std::vector<std::string>& families) {
    Choice choice;
    choice.points = 12;
    if ((request.Flags & CF_INITTOLOGFONTSTRUCT) && request.lpLogFont) {
        const LOGFONT& from = *request.lpLogFont;
        choice.face = std::string(from.lfFaceName, strnlen(from.lfFaceName, LF_FACESIZE));
        // Any weight from FW_BOLD (700) up counts as Bold; a 600 weight shows as Regular.
        const bool bold = from.lfWeight >= FW_BOLD;
        choice.style = from.lfItalic ? (bold ? kBoldItalic : kItalic) : (bold ? kBold : kRegular);
        const int height = std::abs(static_cast<int>(from.lfHeight));
        // The reverse of LogFontFor, rounded the same way: height -16 at 96 dpi gives (1152 + 48)
        // / 96 = 12 points. A height of 0 means no size was given, so 12 stays.
        if (height) choice.points = (height * 72 + ScreenDpi() / 2) / ScreenDpi();
    }
    if (choice.face.empty() && !families.empty()) choice.face = families.front();
    return choice;
}

// Call after each change to state.choice. The sample control draws with state.sampleFont at its
// next WM_PAINT, so the new font is stored before the control is invalidated.
void UpdateSample(HWND dialog, FontDialog& state) {
    if (state.sampleFont) DeleteObject(state.sampleFont);
    const LOGFONT font = LogFontFor(state.choice, ScreenDpi());
    state.sampleFont = CreateFontIndirect(&font);
    if (const HWND sample = GetDlgItem(dialog, kFontDialogSample)) InvalidateRect(sample, nullptr, TRUE);
}

void SelectInList(HWND dialog, int list, const std::string& text) {
    const LPARAM token = PointerToLParam(text.c_str());
    // The -1 starts the search at the top of the list. Text that is not there gives LB_ERR (-1),
    // and passing that to LB_SETCURSEL clears the selection.
    const LRESULT found = SendDlgItemMessage(dialog, list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), token);
    ReleaseLParamPointer(token);
    SendDlgItemMessage(dialog, list, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

void AddToList(HWND dialog, int list, const std::string& text) {
    const LPARAM token = PointerToLParam(text.c_str());
    SendDlgItemMessage(dialog, list, LB_ADDSTRING, 0, token);
    ReleaseLParamPointer(token);
}

// The lists must be filled first, since rows are selected by searching them. A face or size that
// is not listed still shows in its field, with no row selected.
void ShowChoice(HWND dialog, FontDialog& state) {
    SetDlgItemText(dialog, kFontDialogFaceEdit, state.choice.face.c_str());
    SelectInList(dialog, kFontDialogFaceList, state.choice.face);
    SetDlgItemText(dialog, kFontDialogStyleEdit, kStyleNames[state.choice.style]);
    SendDlgItemMessage(dialog, kFontDialogStyleList, LB_SETCURSEL, static_cast<WPARAM>(state.choice.style), 0);
    SetDlgItemInt(dialog, kFontDialogSizeEdit, static_cast<UINT>(state.choice.points), FALSE);
    SelectInList(dialog, kFontDialogSizeList, std::to_string(state.choice.points));
    UpdateSample(dialog, state);
}

void FillLists(HWND dialog, FontDialog& state) {
    for (const std::string& family : state.families) AddToList(dialog, kFontDialogFaceList, family);
    for (const char* style : kStyleNames) AddToList(dialog, kFontDialogStyleList, style);
    const CHOOSEFONT& request = *state.request;
    const bool limited = (request.Flags & CF_LIMITSIZE) != 0;
    // Sizes are added in the std::to_string form that SelectInList is later given, so the exact
    // search can match them.
    for (int size : OfferedSizes(limited ? request.nSizeMin : 0, limited ? request.nSizeMax : 0))
        AddToList(dialog, kFontDialogSizeList, std::to_string(size));
}

std::string ListText(HWND dialog, int list) {
    const LRESULT index = SendDlgItemMessage(dialog, list, LB_GETCURSEL, 0, 0);
    if (index < 0) return {};
    // LB_GETTEXT is given no buffer length, so this must hold the longest row of any list read
    // here: a face name of up to LF_FACESIZE characters and its null.
    char buffer[LF_FACESIZE + 8] = {};
    const LPARAM token = PointerToLParam(buffer);
    SendDlgItemMessage(dialog, list, LB_GETTEXT, static_cast<WPARAM>(index), token);
    ReleaseLParamPointer(token);
    return buffer;
}

void OnListChange(HWND dialog, FontDialog& state, int list) {
    if (list == kFontDialogFaceList) {
        state.choice.face = ListText(dialog, list);
        SetDlgItemText(dialog, kFontDialogFaceEdit, state.choice.face.c_str());
    } else if (list == kFontDialogStyleList) {
        const LRESULT index = SendDlgItemMessage(dialog, list, LB_GETCURSEL, 0, 0);
        // With no row selected the style stays as it was, which keeps it a valid index for
        // kStyleNames on the next line.
        if (index >= 0) state.choice.style = static_cast<int>(index);
        SetDlgItemText(dialog, kFontDialogStyleEdit, kStyleNames[state.choice.style]);
    } else if (list == kFontDialogSizeList) {
        const std::string text = ListText(dialog, list);
        if (!text.empty()) state.choice.points = std::atoi(text.c_str());
        SetDlgItemText(dialog, kFontDialogSizeEdit, text.c_str());
    }
    UpdateSample(dialog, state);
}

// Typing in the face field selects the first family it begins; typing a
// size shows the sample at that size.
void OnFieldChange(HWND dialog, FontDialog& state, int field) {
    char typed[LF_FACESIZE + 1] = {};
    GetDlgItemText(dialog, field, typed, sizeof typed);
    if (field == kFontDialogFaceEdit) {
        // An emptied field keeps the last choice and its sample.
        if (!*typed) return;
        const LPARAM token = PointerToLParam(typed);
        const LRESULT found =
            SendDlgItemMessage(dialog, kFontDialogFaceList, LB_FINDSTRING, static_cast<WPARAM>(-1), token);
        ReleaseLParamPointer(token);
        if (found < 0) return;
        SendDlgItemMessage(dialog, kFontDialogFaceList, LB_SETCURSEL, static_cast<WPARAM>(found), 0);
        // The choice takes the full family name while the field keeps what was typed, so typing is
        // not disturbed. AcceptChoice reads the field again, so a mere beginning of a name is not
        // taken as that family on OK.
        state.choice.face = ListText(dialog, kFontDialogFaceList);
    } else {
        BOOL translated = FALSE;
        const int points = static_cast<int>(GetDlgItemInt(dialog, kFontDialogSizeEdit, &translated, FALSE));
        // A size field that is empty, zero or not a number leaves the last good size in the
        // sample; the complaint waits for OK.
        if (!translated || points <= 0) return;
        state.choice.points = points;
        SelectInList(dialog, kFontDialogSizeList, std::to_string(points));
    }
    UpdateSample(dialog, state);
}

// The face typed, matched to a listed family (case ignored); empty if none.
std::string ListedFace(const FontDialog& state, const std::string& typed) {
    for (const std::string& family : state.families)
        if (strcasecmp(family.c_str(), typed.c_str()) == 0) return family;
    return {};
}

// The focus moves after the message box closes, so the person lands on the field to correct.
void Refuse(HWND dialog, int field, const char* text) {
    MessageBox(dialog, text, "Font", MB_OK | MB_ICONEXCLAMATION);
    FocusControl(dialog, GetDlgItem(dialog, field));
}

// Checks the fields; false (with a message) when the dialog must stay open.
bool AcceptChoice(HWND dialog, FontDialog& state) {
    // Face and size are read from the fields again, because the choice may lag behind the text.
    // The style is not read: state.choice.style already follows the style list.
    const CHOOSEFONT& request = *state.request;
    char typed[LF_FACESIZE + 1] = {};
    GetDlgItemText(dialog, kFontDialogFaceEdit, typed, sizeof typed);
    const std::string listed = ListedFace(state, typed);
    if (listed.empty() && (request.Flags & CF_FORCEFONTEXIST)) {
        Refuse(dialog, kFontDialogFaceEdit, "There is no font with that name.\nChoose a font from the list of fonts.");
        return false;
    }
    // A listed family replaces the typed text, so the caller gets the list's spelling: "arial"
    // becomes "Arial" if that is how it is listed.
    state.choice.face = listed.empty() ? typed : listed;
    BOOL translated = FALSE;
    const int points = static_cast<int>(GetDlgItemInt(dialog, kFontDialogSizeEdit, &translated, FALSE));
    if (!translated || points <= 0) {
        Refuse(dialog, kFontDialogSizeEdit, "Size must be a number.");
        return false;
    }
    // Both limits are allowed sizes: with 8 to 72, sizes 8 and 72 pass and 73 is refused.
    if ((request.Flags & CF_LIMITSIZE) && (points < request.nSizeMin || points > request.nSizeMax)) {
        char text[64];
        std::snprintf(text, sizeof text, "Size must be between %d and %d points.", request.nSizeMin,
                      request.nSizeMax);
        Refuse(dialog, kFontDialogSizeEdit, text);
        return false;
    }
    state.choice.points = points;
    return true;
}

// Runs only after AcceptChoice succeeds, so cancelling leaves the caller's LOGFONT and size as
// they were.
void WriteResult(const FontDialog& state) {
    CHOOSEFONT& request = *state.request;
    // Copied before the LOGFONT is overwritten, because underline, strike-out and quality are
    // taken from it.
    const LOGFONT previous = *request.lpLogFont;
    LOGFONT font = LogFontFor(state.choice, ScreenDpi());
    // Effects are not offered, so the caller's underline and strike-out stay.
    font.lfUnderline = (request.Flags & CF_INITTOLOGFONTSTRUCT) ? previous.lfUnderline : 0;
    font.lfStrikeOut = (request.Flags & CF_INITTOLOGFONTSTRUCT) ? previous.lfStrikeOut : 0;
    font.lfQuality = previous.lfQuality;
    // LogFontFor always sets ANSI_CHARSET; the family's own character set goes in here.
    font.lfCharSet = CharSetOf(state, state.choice.face);
    *request.lpLogFont = font;
    // iPointSize is in tenths of a point: 12 points gives 120.
    request.iPointSize = state.choice.points * 10;
    const bool bold = font.lfWeight == FW_BOLD;
    // Bold Italic sets both the bold and the italic bit; the regular bit is set only when neither
    // applies.
    request.nFontType = static_cast<WORD>(SCREEN_FONTTYPE | (bold ? BOLD_FONTTYPE : 0) |
                                          (font.lfItalic ? ITALIC_FONTTYPE : 0) |
                                          (!bold && !font.lfItalic ? REGULAR_FONTTYPE : 0));
}

BOOL FontDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto it = Dialogs().find(dialog);
    if (message == WM_INITDIALOG) {
        auto* request = static_cast<CHOOSEFONT*>(LParamToPointer(lParam));
        FontDialog& state = Dialogs()[dialog];
        // The order matters: FillLists reads the request's flags, InitialChoice needs the families
        // for its fallback, and ShowChoice selects rows that FillLists must have added.
        state.request = request;
        state.details = Families();
        state.families = NamesOf(state.details);
        state.choice = InitialChoice(*request, state.families);
        FillLists(dialog, state);
        ShowChoice(dialog, state);
        // For this message the hook runs last, so it finds the fields filled and can change them.
        // Its answer is not used.
        if ((request->Flags & CF_ENABLEHOOK) && request->lpfnHook) request->lpfnHook(dialog, message, wParam, lParam);
        return TRUE;
    }
    // Messages that come before WM_INITDIALOG or after WM_DESTROY have no state and get the
    // default handling.
    if (it == Dialogs().end()) return FALSE;
    FontDialog& state = it->second;
    const CHOOSEFONT& request = *state.request;
    if ((request.Flags & CF_ENABLEHOOK) && request.lpfnHook) {
        // A nonzero answer from the hook ends the handling, except for WM_DESTROY, which must
        // still reach the cleanup below or the sample font and the map entry would remain.
        if (request.lpfnHook(dialog, message, wParam, lParam) && message != WM_DESTROY) return TRUE;
    }
    switch (message) {
    case WM_COMMAND:
        if (wParam == IDOK) {
            if (AcceptChoice(dialog, state)) {
                WriteResult(state);
                EndDialog(dialog, IDOK);
            }
            // OK counts as handled even when refused; without EndDialog the dialog stays open.
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        // wParam is the control's number and the high word of lParam its notification code, the
        // 16-bit Windows packing.
        if (HIWORD(static_cast<DWORD>(lParam)) == LBN_SELCHANGE) {
            OnListChange(dialog, state, static_cast<int>(wParam));
            return TRUE;
        }
        if (HIWORD(static_cast<DWORD>(lParam)) == EN_CHANGE &&
            (wParam == kFontDialogFaceEdit || wParam == kFontDialogSizeEdit)) {
            OnFieldChange(dialog, state, static_cast<int>(wParam));
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        if (state.sampleFont) DeleteObject(state.sampleFont);
        // This ends the life of `state`, so nothing after it may use that reference.
        Dialogs().erase(dialog);
        return FALSE;
    default: return FALSE;
    }
}

LRESULT SampleProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        FillColor(dc, 0, 0, client.right, client.bottom, GetSysColor(COLOR_WINDOW));
        // The sample keeps no state of its own: it finds the dialog's through its parent window.
        // Without an entry or a font only the background is painted.
        auto it = Dialogs().find(GetParent(window));
        if (it != Dialogs().end() && it->second.sampleFont)
            DrawLabel(dc, it->second.sampleFont, TextOf(window), client,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, GetSysColor(COLOR_WINDOWTEXT));
        EndPaint(window, &paint);
        return 0;
    }
    // WM_PAINT fills the whole background itself, so erasing first would only add flicker.
    if (message == WM_ERASEBKGND) return 1;
    if (message == WM_GETDLGCODE) return DLGC_STATIC;
    return DefWindowProc(window, message, wParam, lParam);
}

// Centred over the owner (the screen without one), kept on the screen.
void CentreOver(HWND dialog, HWND owner) {
    RECT area, box;
    if (owner) GetWindowRect(owner, &area);
    else SetRect(&area, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    GetWindowRect(dialog, &box);
    const int width = box.right - box.left, height = box.bottom - box.top;
    // An owner from 100 to 500 and a dialog 300 wide give (100 + 500 - 300) / 2 = 150. The inner
    // max keeps the upper bound from going below 0 for a dialog wider than the screen, as
    // std::clamp requires.
    const int x = std::clamp((area.left + area.right - width) / 2, 0, std::max(0, GetSystemMetrics(SM_CXSCREEN) - width));
    const int y = std::clamp((area.top + area.bottom - height) / 2, 0, std::max(0, GetSystemMetrics(SM_CYSCREEN) - height));
    SetWindowPos(dialog, 0, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

}  // namespace controls

using namespace controls;

BOOL ChooseFont(CHOOSEFONT* choose) {
    return gdi::AnswerOrOnNoMemory<BOOL>(FALSE, [&]() -> BOOL {
        // lpLogFont is required even without CF_INITTOLOGFONTSTRUCT, because WriteResult reads it
        // and writes the result there.
        if (!choose || !choose->lpLogFont || choose->lStructSize < sizeof(CHOOSEFONT)) return FALSE;
        // The class must be registered before a dialog can create a control of it.
        RegisterPrivateClassOnce(kFontSampleClass, GuardedProcedure<SampleProcedure>);
        const DialogTemplate layout = FontDialogTemplate();
        // An owner handle that is not a window counts as no owner, and the dialog is centred on
        // the screen.
        const HWND owner = IsWindow(choose->hwndOwner) ? choose->hwndOwner : 0;
        const LPARAM token = PointerToLParam(choose);
        const HWND dialog = CreateDialogFromTemplate(choose->hInstance, layout, owner, FontDialogProcedure, token);
        if (!dialog) {
            ReleaseLParamPointer(token);
            return FALSE;
        }
        CentreOver(dialog, owner);
        const int result = RunModal(dialog, owner);
        // The token is released on both ways out: here once the modal loop has ended, and above
        // when the dialog could not be made.
        ReleaseLParamPointer(token);
        return result == IDOK ? TRUE : FALSE;
    });
}
