// The Title window tests' host: frame window, resources, message delivery.
#include "window_test_support.h"

#include <cstdlib>
#include <string>

#include "host/dispatch.h"
#include "host/files.h"
#include "host/globals.h"
#include "host/items.h"
#include "host/memory.h"
#include "host/plugin_messages.h"
#include "host/resource_files.h"
#include "host/shell_hooks.h"
#include "host/windows.h"
#include "platform/display.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "plugin/title_entry.h"
#include "window/title_window.h"

namespace window_test {
namespace {

constexpr char kFrameClass[] = "WindowTestFrame";

// Kept outside the fixture because FrameProc is a plain function and has no test object to ask.
// SetUp turns it off again, so one test's choice does not reach the next.
bool framePassesFocusOn = false;

// With SetFramePassesFocusOn, as the shell's frame does: the focus the frame
// gets goes on to its first visible Title window (back from a closed popup).
LRESULT FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETFOCUS && framePassesFocusOn) {
        // GW_CHILD starts at the top of the Z order, so with several Title windows open the
        // uppermost visible one gets the focus.
        for (HWND child = GetWindow(window, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
            // GetClassName cuts longer names to 15 characters and a terminator. The seven letters
            // compared below fit, and a cut name cannot match them by accident.
            char name[16] = {};
            GetClassName(child, name, sizeof name);
            if (std::string(name) == "VTTitle" && IsWindowVisible(child)) {
                SetFocus(child);
                break;
            }
        }
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

// The shell's part: messages sent through the host reach XMESSAGE.
class DeliveringHooks : public HostShellHooks {
public:
    int32_t DeliverPluginMessage(HWND window, PluginMessage* message) override { return XMESSAGE(window, message); }
};

// Built on the first call and kept until the process ends, so the pointer given to
// InstallShellHooks stays valid through every test.
DeliveringHooks& Hooks() {
    static DeliveringHooks hooks;
    return hooks;
}

}  // namespace

HWND TitleWindowTest::frame_ = 0;

void TitleWindowTest::SetUpTestSuite() {
    // Each suite derived from this fixture runs this function again, while frame_ is shared by
    // them all. The first successful run does the work. If an assertion below ends a run early,
    // frame_ is still 0 and the next suite tries again.
    if (frame_ != 0) return;
    // The configuration folder of this process, removed when it exits.
    struct ConfigFolder {
        // The process number keeps test programs running at the same time out of each other's
        // folder.
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("vt-window-test-config-" + std::to_string(getpid()));
        ~ConfigFolder() {
            // The error_code form reports a failed removal instead of throwing, which in a
            // destructor would end the process.
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const ConfigFolder config;
    // The last argument replaces a value already set, so the user's own configuration folder is
    // not the one named. This comes before the first SetUp, which deletes PreferencesFolder().
    setenv("XDG_CONFIG_HOME", config.path.c_str(), 1);
    ASSERT_GT(OpenResFile(VT_MODULE_PATH), 0);
    WNDCLASS frameClass{};
    frameClass.lpfnWndProc = FrameProc;
    frameClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    frameClass.lpszClassName = kFrameClass;
    RegisterClass(&frameClass);
    // WS_CLIPCHILDREN keeps the frame's white background from being painted over the Title windows
    // inside it.
    frame_ = CreateWindow(kFrameClass, "Vantello", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 1000,
                          740, 0, 0, 0, nullptr);
    ASSERT_NE(frame_, 0);
    SetHostFrameWindow(frame_);
}

// The list is taken once, then each set goes back in its own message. XMESSAGE is called directly
// with window 0, so this works without shell hooks and after the windows have closed.
void FreeSharedMenuSets() {
    for (const RegisteredMenuSet& registered : TakeRegisteredMenuSets()) {
        PluginMessage message;
        message.code = kFreeMenuSetMessage;
        message.pointerAt4 = registered.set;
        XMESSAGE(0, &message);
    }
}

void TitleWindowTest::SetFramePassesFocusOn(bool on) { framePassesFocusOn = on; }

void TitleWindowTest::SetUp() {
    framePassesFocusOn = false;
    // Sets left registered before this test are handed back first, so it does not start with
    // another test's menus.
    FreeSharedMenuSets();
    InstallShellHooks(&Hooks());
    std::filesystem::remove_all(PreferencesFolder());
    SetActiveWindow(frame_);
}

void TitleWindowTest::TearDown() {
    for (HWND window : open_) {
        // A test may have destroyed a window without calling Close, which leaves its handle in
        // open_. Such handles are skipped.
        if (IsWindow(window)) XDISPOSE(window);
    }
    open_.clear();
    // The sets go back after the windows are gone, so no open window is left holding menus that
    // were freed.
    FreeSharedMenuSets();
    // A test may have asked for failing allocations or a frame size limit. Both are lifted here so
    // that they do not spoil the next test.
    StopFailingAllocations();
    FailFramesLargerThan(-1);
    // A test's last click may leave modifiers held (their release would come
    // with the next event): the next test starts with none.
    ResetInput();
    // Removed after the windows and menu sets, so messages sent while they close still reach
    // XMESSAGE.
    InstallShellHooks(nullptr);
    std::filesystem::remove_all(PreferencesFolder());
}

HWND TitleWindowTest::OpenFile(const std::filesystem::path& path, uint8_t* result) {
    HWND window = 0;
    // XNEW answers 0 for success. Only then is the window noted in open_ for TearDown; any other
    // code goes to *result, and the caller gets 0.
    const uint8_t opened = XNEW(MakeFileSpec(path.c_str()), 0, 0, &window);
    if (result != nullptr) *result = opened;
    if (opened == 0) open_.push_back(window);
    return opened == 0 ? window : 0;
}

HWND TitleWindowTest::OpenNew(uint8_t* result) {
    HWND window = 0;
    // The same call as in OpenFile with 0 in place of the file spec, and the same rule for open_
    // and *result.
    const uint8_t opened = XNEW(0, 0, 0, &window);
    if (result != nullptr) *result = opened;
    if (opened == 0) open_.push_back(window);
    return opened == 0 ? window : 0;
}

void TitleWindowTest::Close(HWND window) {
    XDISPOSE(window);
    // Without this, TearDown would look at the handle again after the window was disposed.
    std::erase(open_, window);
}

title::TitleWindowRecord& TitleWindowTest::Record(HWND window) {
    title::TitleWindowRecord* record = title::TitleRecordOf(window);
    EXPECT_NE(record, nullptr);
    return *record;
}

std::filesystem::path TitleWindowTest::WriteTitle(const std::string& name, Handle title) {
    return folder_.Write(name, title_test::BlockBytes(title));
}

void TitleWindowTest::StorePrefs(const title::TitlePrefs& prefs) { title::StoreTitlePrefs(prefs); }

title::TitlePrefs TitleWindowTest::StoredPrefs() {
    title::TitlePrefs prefs;
    // The host writes straight into prefs.bytes, so that buffer must hold at least kPrefsSize
    // bytes.
    HostDispatch(kHostSelector, kFetchPreferences,
                 {static_cast<HostArg>(FourCharCode("Ttl1")), title::kPrefsListNumber,
                  HostPointerArg(prefs.bytes.data()), title::kPrefsSize});
    return prefs;
}

void TitleWindowTest::SetClientSize(HWND window, int width, int height) {
    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    // A client rectangle starts at (0, 0), so its right and bottom are its size. The difference is
    // the window's border: if the outer width is 308 and the client width 300, a request for 600
    // sets the outer width to 608.
    const int extraWidth = (outer.right - outer.left) - client.right;
    const int extraHeight = (outer.bottom - outer.top) - client.bottom;
    SetWindowPos(window, 0, 0, 0, width + extraWidth, height + extraHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DispatchPending() {
    MSG message{};
    // Messages posted by the handlers are taken in the same loop, so the queue is empty on return
    // unless WM_QUIT ended it early.
    while (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) break;
        DispatchMessage(&message);
    }
}

uint32_t FramePixelRgb(FrameId frame, int x, int y) {
    const uint8_t* pixel = FramePixel(*GetFrameBuffer(frame), x, y);
    // The buffer stores blue, green, red. Bytes 10 20 30 in hexadecimal give 0x302010.
    return (uint32_t{pixel[2]} << 16) | (uint32_t{pixel[1]} << 8) | pixel[0];
}

// Red is in the low byte here, so pure red is 0x000000FF, while FramePixelRgb gives 0x00FF0000.
// The two results must not be compared directly. GetPixel returns CLR_INVALID for a point outside
// the clipping region.
COLORREF WindowPixel(HWND window, int x, int y) {
    const HDC dc = GetDC(window);
    const COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return color;
}

}  // namespace window_test
