// Test support for selection and property tests: titles built object by
// object, the selection read back from the flags, and a headless window
// carrying a Title window record over such a title.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/memory.h"
#include "platform/display.h"
#include "platform/types.h"
#include "window/title_window_record.h"

namespace seltest {

constexpr int16_t kTitleWidth = 320;
constexpr int16_t kTitleHeight = 240;

// An empty 320 × 240 title.
Handle NewEmptyTitle();
// Appends a shape or line with the pen size; returns its index.
int16_t AddShape(Handle title, int16_t type, RECT bounds, int16_t penWidth = 1, int16_t penHeight = 1);
int16_t AddPolygon(Handle title, int16_t type, const std::vector<POINT>& points);
// A text record of "Hi" in Liberation Sans 24 with the bounds.
int16_t AddText(Handle title, int16_t type, RECT bounds);
// Sets the flag of each index and makes the count match.
void SelectOnly(Handle title, const std::vector<int16_t>& indices);
// Indices whose flag is set, in order.
std::vector<int16_t> SelectedIndices(Handle title);
std::string Describe(const std::vector<int16_t>& indices);

// A visible headless window at (kWindowX, kWindowY) whose Title window
// record holds an empty title; the title area starts right of a palette of
// kPaletteWidth pixels, so window = title + (kPaletteWidth, 0).
class TitleWindowTest : public ::testing::Test {
protected:
    static constexpr int kWindowX = 20;
    static constexpr int kWindowY = 30;
    static constexpr int16_t kPaletteWidth = 40;

    void SetUp() override;
    void TearDown() override;

    HWND window() const { return window_; }
    title::TitleWindowRecord& record() { return *record_; }
    Handle title() { return record_->title; }
    // Dispatches what is queued (paints included).
    void RunQueue();
    // Window coordinates of a title point.
    POINT InWindow(POINT titlePoint) const;
    // Screen coordinates of a window point.
    POINT OnScreen(POINT windowPoint) const;
    // Queues a left press at `from`, moves through `path`, a release at the last.
    void QueueDrag(POINT from, const std::vector<POINT>& path, ModifierKeys modifiers = ModifierKeys::None);
    // Takes queued input until the left button is down (the press of a
    // queued drag), so a press handler starts as it would from the window.
    void TakePress();
    // The window's client pixels, row by row.
    std::vector<COLORREF> ClientPixels();

private:
    HWND window_ = 0;
    Handle recordBlock_ = nullptr;
    Handle hostRecord_ = nullptr;
    title::TitleWindowRecord* record_ = nullptr;
};

}  // namespace seltest
