// Headless screenshots show the host's cursors: each cursor set through
// SetHostCursor appears at the cursor position, hot spot there, exactly as
// its image draws, and not at all unless screenshots are asked to show it.
#include <gtest/gtest.h>

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <vector>

#include "drawing_test_support.h"
#include "host/cursors.h"
#include "host/input.h"
#include "platform/display.h"
#include "platform/user.h"

namespace {

using drawtest::MemoryPicture;

constexpr int kX = 300, kY = 200;   // where the cursor is put
constexpr int kBox = 40;            // the screen square around it that is compared
constexpr COLORREF kScreen = RGB(40, 90, 160);

// The RGB pixels of a PNG as colours; empty when it cannot be read.
std::vector<COLORREF> ReadPng(const std::string& path, int* width) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return {};
    *width = static_cast<int>(image.width);
    std::vector<COLORREF> pixels(bytes.size() / 3);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = RGB(bytes[i * 3], bytes[i * 3 + 1], bytes[i * 3 + 2]);
    return pixels;
}

class CursorScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        const HDC screen = GetDC(0);
        const HBRUSH brush = CreateSolidBrush(kScreen);
        const RECT box{kX - kBox, kY - kBox, kX + kBox, kY + kBox};
        FillRect(screen, &box, brush);
        DeleteObject(brush);
        ReleaseDC(0, screen);
        SetCursorPos(kX, kY);
    }
    void TearDown() override {
        SetScreenshotCursor(ScreenshotCursor::Hidden);
        SetHostCursor(kArrowCursor);
    }
    // The box round the cursor position as the screenshot shows it.
    std::vector<COLORREF> ShotAroundCursor() {
        const std::string path = drawtest::OutputPath("cursor_shot_" + std::to_string(getpid()) + ".png");
        EXPECT_TRUE(SaveScreenshot(path.c_str()));
        int width = 0;
        const std::vector<COLORREF> all = ReadPng(path, &width);
        std::remove(path.c_str());
        std::vector<COLORREF> box;
        if (all.empty()) return box;
        for (int y = kY - kBox; y < kY + kBox; ++y)
            for (int x = kX - kBox; x < kX + kBox; ++x) box.push_back(all[static_cast<size_t>(y * width + x)]);
        return box;
    }
};

TEST_F(CursorScreenshots, EachHostCursorShowsAtTheCursorPosition) {
    SetScreenshotCursor(ScreenshotCursor::Shown);
    for (int16_t id : kHostCursorNumbers) {
        if (id == kArrowCursor || id == kBusyCursor) continue;
        SetHostCursor(id);
        POINT hot{};
        ASSERT_TRUE(GetHostCursorImageSize(id, nullptr, &hot));
        MemoryPicture expected(2 * kBox, 2 * kBox, kScreen);
        DrawHostCursorImage(expected.Dc(), id, kBox - hot.x, kBox - hot.y);
        const std::vector<COLORREF> shot = ShotAroundCursor();
        ASSERT_EQ(shot.size(), static_cast<size_t>(4 * kBox * kBox));
        for (int y = 0; y < 2 * kBox; ++y)
            for (int x = 0; x < 2 * kBox; ++x)
                ASSERT_EQ(shot[static_cast<size_t>(y * 2 * kBox + x)], expected.At(x, y))
                    << "cursor " << id << " at " << x - kBox << "," << y - kBox << " from the hot spot";
    }
}

TEST_F(CursorScreenshots, HiddenUnlessAskedFor) {
    SetHostCursor(kMoveCursor);
    const std::vector<COLORREF> shot = ShotAroundCursor();
    ASSERT_FALSE(shot.empty());
    for (COLORREF c : shot) ASSERT_EQ(c, kScreen);
}

}  // namespace
