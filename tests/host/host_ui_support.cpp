// Test support for the host's controls and dialogs (see host_ui_support.h).
#include "host_ui_support.h"

#include <png.h>

#include <cstring>

#include "host/slider.h"
#include "platform/gdi.h"
#include "platform/user.h"

namespace hostui_test {
namespace {

// Gives tests a window that logs what its controls report, and feeds scripted input through the
// message loop. A test makes the parent, builds events with MouseEvent or DragEvents and hands
// them to Play; RunQueue dispatches the messages, and RecordingProcedure turns each WM_COMMAND
// into an entry of Commands. That list is shared by all such windows and nothing here empties it,
// so a test that wants only its own entries must clear it first.
constexpr const char* kParentClass = "HostUiTestParent";

LRESULT RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        // The 16-bit layout of WM_COMMAND: the control's handle in the low word of lParam, the
        // notification code in the high word, the id in wParam.
        const HWND control = static_cast<HWND>(LOWORD(static_cast<DWORD>(lParam)));
        // Value and button are sampled while the message is handled, since both may have changed
        // by the time a test reads the list.
        Commands().push_back(Command{wParam, control, HIWORD(static_cast<DWORD>(lParam)), GetControlValue(control),
                                     GetAsyncKeyState(VK_LBUTTON) < 0});
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

std::vector<Command>& Commands() {
    static std::vector<Command> commands;
    return commands;
}

HWND MakeRecordingParent(int x, int y, int width, int height) {
    WNDCLASS known{};
    // A class name can be registered only once, so later calls reuse the class.
    if (!GetClassInfo(kInstance, kParentClass, &known)) {
        WNDCLASS info{};
        info.lpfnWndProc = RecordingProcedure;
        info.hInstance = kInstance;
        info.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        info.lpszClassName = kParentClass;
        RegisterClass(&info);
    }
    const HWND window = CreateWindow(kParentClass, "Host UI", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, x, y, width,
                                     height, 0, 0, kInstance, nullptr);
    RunQueue();
    return window;
}

void RunQueue() {
    MSG msg;
    // The limit ends the loop even if handlers keep posting messages or a window never validates
    // its paint area.
    for (int i = 0; i < 10000 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void Play(const std::vector<InputEvent>& events) {
    QueueInput(events);
    // One pass runs even for an empty list. Further passes follow while input is pending, at most
    // 1000, so input that is never taken cannot hang the test.
    for (int i = 0; i < 1000 && (PendingInputCount() > 0 || i == 0); ++i) RunQueue();
    RunQueue();
}

POINT ScreenPoint(HWND window, int x, int y) {
    POINT point{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    ClientToScreen(window, &point);
    return point;
}

InputEvent MouseEvent(InputEvent::Kind kind, POINT screen) { return InputEvent::Make(kind, screen.x, screen.y); }

std::vector<InputEvent> DragEvents(POINT from, const std::vector<POINT>& through) {
    std::vector<InputEvent> events{MouseEvent(InputEvent::Kind::MouseMove, from),
                                   MouseEvent(InputEvent::Kind::MouseDown, from)};
    for (const POINT point : through) events.push_back(MouseEvent(InputEvent::Kind::MouseMove, point));
    // Without points in between, the release falls on the starting point and the result is a plain
    // click.
    events.push_back(MouseEvent(InputEvent::Kind::MouseUp, through.empty() ? from : through.back()));
    return events;
}

COLORREF ScreenPixel(int x, int y) {
    const HDC screen = GetDC(0);
    const COLORREF color = GetPixel(screen, x, y);
    ReleaseDC(0, screen);
    return color;
}

bool CropPng(const std::string& from, const std::string& to, RECT area, int scale) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, from.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // This call also frees what the begin call allocated, so a return added between the two would
    // need png_image_free.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return false;
    const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
    // Right and bottom are exclusive, so area.right may equal the width; an empty area is refused.
    if (area.left < 0 || area.top < 0 || area.right > width || area.bottom > height || area.left >= area.right ||
        area.top >= area.bottom || scale < 1)
        return false;
    const int cropWidth = area.right - area.left, cropHeight = area.bottom - area.top;
    std::vector<uint8_t> crop;
    for (int y = area.top; y < area.bottom; ++y) {
        std::vector<uint8_t> row;
        for (int x = area.left; x < area.right; ++x) {
            const uint8_t* pixel = pixels.data() + (static_cast<size_t>(y) * width + x) * 3;
            for (int copy = 0; copy < scale; ++copy) row.insert(row.end(), pixel, pixel + 3);
        }
        // Pixels were repeated along the row, now the row is repeated downwards: at scale 3 a 10
        // by 5 area becomes 30 by 15.
        for (int copy = 0; copy < scale; ++copy) crop.insert(crop.end(), row.begin(), row.end());
    }
    png_image out;
    std::memset(&out, 0, sizeof out);
    out.version = PNG_IMAGE_VERSION;
    out.width = static_cast<png_uint_32>(cropWidth * scale);
    out.height = static_cast<png_uint_32>(cropHeight * scale);
    out.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&out, to.c_str(), 0, crop.data(), 0, nullptr) != 0;
}

}  // namespace hostui_test
