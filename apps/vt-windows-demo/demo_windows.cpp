// The demonstration's frame window and the creation of its documents.
#include "demo_windows.h"

#include "platform/gdi.h"

namespace demo {

// Registers the two window classes and builds a frame with two overlapping document windows in it.
// RegisterDemoClasses has to succeed before CreateDemoWindows is called. The documents' behaviour
// comes from document_window.cpp through these two functions: one supplies the window procedure,
// the other gives a window its record.
WNDPROC DocumentProcedure();
void AddDocument(HWND window, COLORREF accent);

namespace {

constexpr const char* kFrameClass = "VTDemoFrame";
constexpr const char* kDocumentClass = "VTDemoDocument";
constexpr DWORD kDocumentStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU |
                                 WS_THICKFRAME | WS_MINIMIZEBOX | WS_VISIBLE;

// Only the frame's end quits the message loop; closing a document leaves the program running.
LRESULT FrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

bool RegisterDemoClasses() {
    WNDCLASS frame{};
    frame.lpfnWndProc = FrameProcedure;
    frame.hInstance = kInstance;
    frame.hCursor = LoadCursor(0, IDC_ARROW);
    frame.hbrBackground = COLOR_APPWORKSPACE + 1;
    frame.lpszClassName = kFrameClass;
    WNDCLASS document{};
    // Without this style a second quick click arrives as another WM_LBUTTONDOWN, and the boxes
    // could not be cleared.
    document.style = CS_DBLCLKS;
    document.lpfnWndProc = DocumentProcedure();
    document.hInstance = kInstance;
    document.hCursor = LoadCursor(0, IDC_CROSS);
    document.hbrBackground = GetStockObject(WHITE_BRUSH);
    document.lpszClassName = kDocumentClass;
    return RegisterClass(&frame) && RegisterClass(&document);
}

HWND CreateDemoWindows(int screenWidth, int screenHeight) {
    const int margin = 20;
    // WS_CLIPCHILDREN keeps the frame's background off the documents. A 640x480 screen gives a
    // 600x440 frame.
    HWND frame = CreateWindow(kFrameClass, "Vantello - window manager demonstration",
                              WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, margin, margin,
                              screenWidth - 2 * margin, screenHeight - 2 * margin, 0, 0, kInstance, nullptr);
    if (!frame) return 0;
    HWND first = CreateWindow(kDocumentClass, "Title 1", kDocumentStyle, 20, 20, 360, 260, frame, 1,
                              kInstance, nullptr);
    HWND second = CreateWindow(kDocumentClass, "Title 2", kDocumentStyle, 200, 140, 380, 280, frame, 2,
                               kInstance, nullptr);
    if (!first || !second) return 0;
    // The records are added before the frame is shown, because a document without one paints no
    // scene.
    AddDocument(first, RGB(200, 40, 40));
    AddDocument(second, RGB(40, 90, 200));
    ShowWindow(frame, SW_SHOW);
    SetFocus(second);
    return frame;
}

}  // namespace demo
