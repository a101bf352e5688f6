// Test support for the colour controls: a new title's window with objects
// added and selected, presses, drags and clicks queued on the headless
// display in the window's client coordinates, and paints built and read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/types.h"
#include "window/title_window_record.h"
#include "window_test_support.h"

namespace colour_test {

// A paint (22 bytes) of two stops and a kind; safe colours filled in.
std::vector<uint8_t> MakePaint(int32_t start, int16_t startTransparency, int32_t end, int16_t endTransparency,
                               int16_t kind);
std::string Hex(const uint8_t* bytes, size_t count);

// A picture in memory, drawn the way a control draws itself, to compare
// with what the window shows; released at the end.
class ReferencePicture {
public:
    ReferencePicture(int width, int height);
    ~ReferencePicture();
    ReferencePicture(const ReferencePicture&) = delete;
    ReferencePicture& operator=(const ReferencePicture&) = delete;
    HDC dc() const { return dc_; }
    // Its pixels from the top-left corner, `rows` rows (all by default), row by row.
    std::vector<COLORREF> Pixels(int rows = -1) const;

private:
    int width_, height_;
    HDC screen_, dc_;
    HBITMAP bitmap_;
    HGDIOBJ oldBitmap_;
};

class ColourControlsTest : public window_test::TitleWindowTest {
protected:
    void SetUp() override;

    HWND window() const { return window_; }
    title::TitleWindowRecord& record() { return Record(window_); }
    Handle title() { return record().title; }

    // Appends a shape record with the paints; its index.
    int16_t AddShape(int16_t type, RECT bounds, const std::vector<uint8_t>& objectPaint,
                     const std::vector<uint8_t>& shadowPaint);
    // Marks exactly these objects selected (flags and count), nothing else.
    void Select(const std::vector<int16_t>& indices);
    std::vector<uint8_t> ObjectPaintOf(int16_t index);
    std::vector<uint8_t> ShadowPaintOf(int16_t index);
    std::vector<uint8_t> WindowObjectPaint() { return Bytes(record().objectPaint, 22); }
    std::vector<uint8_t> WindowShadowPaint() { return Bytes(record().shadowPaint, 22); }
    void SetWindowPaints(const std::vector<uint8_t>& object, const std::vector<uint8_t>& shadow, int16_t edited);

    POINT ItemCentre(int16_t item);
    POINT OnScreen(POINT client);
    // A click (press and release at one point), a double click, and a drag
    // from `from` through `path` released at its last point; each then runs
    // the queue, the tracking loops taking the input as it comes.
    void Click(POINT client, ModifierKeys modifiers = ModifierKeys::None);
    void DoubleClick(POINT client);
    void Drag(POINT from, const std::vector<POINT>& path, ModifierKeys modifiers = ModifierKeys::None);
    void Queue(InputEvent::Kind kind, POINT client, ModifierKeys modifiers = ModifierKeys::None);
    void Run();
    // The picker answers with the channels typed into its fields (or cancels
    // when `choose` is false) the next time it opens; how often it opened.
    void AnswerPicker(uint8_t red, uint8_t green, uint8_t blue, bool choose = true);
    int PickerOpenings() const;
    void TearDown() override;

    static std::vector<uint8_t> Bytes(const uint8_t* p, size_t n) { return std::vector<uint8_t>(p, p + n); }

private:
    HWND window_ = 0;
};

}  // namespace colour_test
