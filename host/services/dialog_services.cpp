// Running the plug-in's dialogs: the DIALOG resource found through the
// resource chain, the record behind WM_INITDIALOG's parameter, placing the
// dialog on the screen, and the host's dialog hook.
#include "host/dialog_services.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "host/resource_files.h"
#include "host/strings.h"
#include "platform/kernel.h"

namespace {

// Parameters of the dialogs now running, each standing for its record.
std::set<LPARAM>& RunningParams() {
    static std::set<LPARAM> params;
    return params;
}

std::map<HWND, Handle>& Records() {
    static std::map<HWND, Handle> records;
    return records;
}

std::map<HWND, int16_t>& HelpNumbers() {
    static std::map<HWND, int16_t> numbers;
    return numbers;
}

class ResFileScope {
public:
    explicit ResFileScope(int16_t resFile) : previous_(GetCurrentResFile()) { UseResFile(resFile); }
    ~ResFileScope() { UseResFile(previous_); }
    ResFileScope(const ResFileScope&) = delete;
    ResFileScope& operator=(const ResFileScope&) = delete;

private:
    int16_t previous_;
};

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
    RunningParams().insert(param);
    const int result = DialogBoxIndirectParam(instance, dialogTemplate.data(), static_cast<DWORD>(size), owner,
                                              procedure, param);
    RunningParams().erase(param);
    ReleaseLParamPointer(param);
    ForgetGoneDialogs();
    return result;
}

void AttachDialogRecord(HWND dialog, LPARAM initParam) {
    if (!IsWindow(dialog) || RunningParams().count(initParam) == 0) return;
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
