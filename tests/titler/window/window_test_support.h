// Test support for the Title window: the plug-in's resources, a host frame
// window on the headless display, the shell's delivery of plug-in messages,
// and windows opened through XNEW.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/frames.h"
#include "platform/types.h"
#include "plugin/title_prefs.h"
#include "title_test_support.h"
#include "window/title_window_record.h"

namespace window_test {

// Every test starts with a frame window of 1000 × 740 as the host's, the
// plug-in's resources current, no stored preferences and no open window;
// windows opened through Open* are closed with XDISPOSE at the end.
class TitleWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // XNEW with a file spec of the file; the window, or 0 with *result set.
    HWND OpenFile(const std::filesystem::path& path, uint8_t* result = nullptr);
    // XNEW for a new title.
    HWND OpenNew(uint8_t* result = nullptr);
    void Close(HWND window);
    title::TitleWindowRecord& Record(HWND window);
    // Writes the title block to a file of the scratch folder.
    std::filesystem::path WriteTitle(const std::string& name, Handle title);
    // Stores preferences as the host keeps them (HostDispatch 113).
    static void StorePrefs(const title::TitlePrefs& prefs);
    static title::TitlePrefs StoredPrefs();
    // Resizes the window's client area.
    static void SetClientSize(HWND window, int width, int height);
    // Whether the frame hands the focus it gets to its Title window, as the
    // shell's does; off at the start of every test.
    static void SetFramePassesFocusOn(bool on);

    static HWND frame_;
    title_test::TempFolder folder_;
    std::vector<HWND> open_;
};

// Hands the menu sets the windows registered back to the plug-in
// (XMESSAGE 145), as the host does when it ends: they are the host's, not a
// window's.
void FreeSharedMenuSets();
// Dispatches every message waiting, paints among them.
void DispatchPending();
// The frame's pixel at (x, y) as 0x00RRGGBB.
uint32_t FramePixelRgb(FrameId frame, int x, int y);
// The screen pixel at the window's client point (x, y) as a COLORREF.
COLORREF WindowPixel(HWND window, int x, int y);

}  // namespace window_test
