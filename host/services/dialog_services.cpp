// Running the plug-in's dialogs: the DIALOG resource found through the
// resource chain, the record behind WM_INITDIALOG's parameter, placing the
// dialog on the screen, and the host's dialog hook.
#include "host/dialog_services.h"

#include <algorithm>
#include <map>
#include <vector>

#include "host/resource_files.h"
#include "host/strings.h"
#include "platform/controls.h"
#include "platform/kernel.h"
#include "services/templates_res_file_scope.h"

namespace {

using hostui::ResFileScope;

// The dialogs RunModalDialog is running, innermost last: the plug-in's
// procedure of each, its dialog once known, and the parameter standing for
// its record.
struct RunningDialog {
    DLGPROC procedure;
    LPARAM param;
    HWND dialog;
};

std::vector<RunningDialog>& Running() {
    static std::vector<RunningDialog> running;
    return running;
}

// The running dialog `dialog` belongs to; a dialog not seen before is the
// innermost one still waiting for its window.
RunningDialog* RunningFor(HWND dialog) {
    for (RunningDialog& entry : Running())
        if (entry.dialog == dialog) return &entry;
    for (auto it = Running().rbegin(); it != Running().rend(); ++it)
        if (it->dialog == 0) {
            it->dialog = dialog;
            return &*it;
        }
    return nullptr;
}

bool IsRunningParam(LPARAM param) {
    return std::any_of(Running().begin(), Running().end(), [&](const RunningDialog& e) { return e.param == param; });
}

bool IsInside(HWND dialog, HWND window) { return window != 0 && (window == dialog || IsChild(dialog, window)); }

// The items are built while WM_INITDIALOG is handled, after the dialog
// manager looked for a control to focus; so when the procedure asks for the
// default focus, it goes to the first tab stop now there.
void GiveDefaultFocus(HWND dialog) {
    const HWND focus = GetFocus();
    if (focus != dialog && IsInside(dialog, focus)) return;
    const HWND first = GetNextDlgTabItem(dialog, 0, FALSE);
    if (!first) return;
    SetFocus(first);
    if (SendMessage(first, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(first, EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
}

// Every running dialog's procedure is called through here.
BOOL HostDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    const RunningDialog* entry = RunningFor(dialog);
    if (!entry || !entry->procedure) return FALSE;
    const DLGPROC procedure = entry->procedure;   // the list may grow while it runs
    const BOOL result = procedure(dialog, message, wParam, lParam);
    if (message == WM_INITDIALOG && result && IsWindow(dialog)) GiveDefaultFocus(dialog);
    return result;
}

std::map<HWND, Handle>& Records() {
    static std::map<HWND, Handle> records;
    return records;
}

std::map<HWND, int16_t>& HelpNumbers() {
    static std::map<HWND, int16_t> numbers;
    return numbers;
}

// Forgets what was kept for dialogs that no longer exist (a dialog ended
// with OK is never detached by its procedure).
void ForgetGoneDialogs() {
    std::erase_if(Records(), [](const auto& entry) { return !IsWindow(entry.first); });
    std::erase_if(HelpNumbers(), [](const auto& entry) { return !IsWindow(entry.first); });
}

int16_t Centred(int outerStart, int outerSize, int size) {
    return static_cast<int16_t>(outerStart + (outerSize - size) / 2);
}

}  // namespace

int RunModalDialog(HWND owner, int16_t dialogId, DLGPROC procedure, Handle record, int16_t resFile) {
    ResFileScope scope(resFile);
    int32_t size = 0;
    const uint8_t* found = FindResourceBytes(RT_DIALOG, dialogId, &size);
    if (!found || size <= 0) return -1;
    // The bytes are copied: the procedure may open and close resource files.
    const std::vector<uint8_t> dialogTemplate(found, found + size);
    const HINSTANCE instance = GetResFileModule(resFile);
    const LPARAM param = PointerToLParam(record);
    Running().push_back(RunningDialog{procedure, param, 0});
    const int result = DialogBoxIndirectParam(instance, dialogTemplate.data(), static_cast<DWORD>(size), owner,
                                              HostDialogProcedure, param);
    Running().pop_back();
    ReleaseLParamPointer(param);
    ForgetGoneDialogs();
    return result;
}

void AttachDialogRecord(HWND dialog, LPARAM initParam) {
    if (!IsWindow(dialog) || !IsRunningParam(initParam)) return;
    Records()[dialog] = static_cast<Handle>(LParamToPointer(initParam));
}

Handle GetDialogRecord(HWND dialog) {
    auto it = Records().find(dialog);
    return it == Records().end() || !IsWindow(dialog) ? nullptr : it->second;
}

void DetachDialogRecord(HWND dialog) { Records().erase(dialog); }

void PrepareDialog(HWND dialog) {
    if (!IsWindow(dialog)) return;
    RECT box;
    GetWindowRect(dialog, &box);
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    RECT over{0, 0, static_cast<int16_t>(GetSystemMetrics(SM_CXSCREEN)),
              static_cast<int16_t>(GetSystemMetrics(SM_CYSCREEN))};
    const RECT screen = over;
    const HWND owner = GetWindow(dialog, GW_OWNER);
    if (owner && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &over);
    int left = Centred(over.left, over.right - over.left, width);
    int top = Centred(over.top, over.bottom - over.top, height);
    // Onto the screen: the top-left corner wins when the dialog is larger.
    left = std::max<int>(screen.left, std::min<int>(left, screen.right - width));
    top = std::max<int>(screen.top, std::min<int>(top, screen.bottom - height));
    SetWindowPos(dialog, 0, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL HostDialogInit(HWND dialog, UINT, WPARAM, LPARAM, int16_t helpNumber) {
    if (IsWindow(dialog)) HelpNumbers()[dialog] = helpNumber;
    return TRUE;
}

BOOL HostDialogClose(HWND dialog, UINT, WPARAM, LPARAM) {
    HelpNumbers().erase(dialog);
    return TRUE;
}

int16_t GetDialogHelpNumber(HWND dialog) {
    auto it = HelpNumbers().find(dialog);
    return it == HelpNumbers().end() || !IsWindow(dialog) ? 0 : it->second;
}
