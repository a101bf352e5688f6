// vt-windows-demo run headless on its own script: every screenshot is
// written and the last one shows what the script did (Title 1 minimised to
// the bottom row, a box drawn in Title 2).
#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "window_test_support.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    std::vector<int> At(int x, int y) const {
        // Rows follow each other without padding, three bytes to a pixel. In a picture 800 wide
        // the pixel (2, 2) starts at (2 * 800 + 2) * 3 = 4806. Nothing checks the range, so the
        // caller must know the picture's size first.
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

// On failure the result is an empty Picture of width 0, which the caller's size check catches
// before any pixel is read.
Picture Load(const fs::path& path) {
    png_image png{};
    // libpng's simplified interface needs a zeroed struct with the version set before the first
    // call.
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return {};
    // The format must be set before the size is worked out, because PNG_IMAGE_SIZE depends on it,
    // and the buffer must have that size before the read is finished.
    png.format = PNG_FORMAT_RGB;
    Picture picture{static_cast<int>(png.width), static_cast<int>(png.height), {}};
    picture.rgb.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, picture.rgb.data(), 0, nullptr)) return {};
    return picture;
}

std::vector<int> Rgb(COLORREF c) { return {GetRValue(c), GetGValue(c), GetBValue(c)}; }

TEST(DemoScriptTest, TheHeadlessDemoRunsItsScriptToTheEnd) {
    const fs::path program = fs::path(VT_BINARY_DIR) / "bin" / "vt-windows-demo";
    const fs::path script = fs::path(VT_SOURCE_DIR) / "apps" / "vt-windows-demo" / "demo.script";
    ASSERT_TRUE(fs::exists(program)) << program;
    const fs::path folder = fs::temp_directory_path() / ("vt-demo-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // The screenshots go to the current folder, so the shell changes into the test's own folder
    // first. With && a failed cd also gives a non-zero status and the demo is not started.
    const std::string command = "cd '" + folder.string() + "' && '" + program.string() + "' --script '" +
                                script.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    for (const char* name : {"01-start.png", "02-title1-active.png", "03-moving-title2.png",
                             "04-title2-moved.png", "05-title1-sized.png", "06-rubber-band.png",
                             "07-box-drawn.png", "08-title1-minimised.png"})
        EXPECT_TRUE(fs::exists(folder / name)) << name;

    const Picture last = Load(folder / "08-title1-minimised.png");
    // These stop the test on a wrong size or a failed load, since the pixel reads below do no
    // range check.
    ASSERT_EQ(last.width, 800);
    ASSERT_EQ(last.height, 600);
    EXPECT_EQ(last.At(2, 2), Rgb(GetSysColor(COLOR_BACKGROUND))) << "the desktop";
    EXPECT_EQ(last.At(60, 562), Rgb(GetSysColor(COLOR_ACTIVECAPTION))) << "Title 1's caption bar, bottom left";
    EXPECT_EQ(last.At(530, 420), (std::vector<int>{40, 90, 200})) << "the box drawn in Title 2";
    EXPECT_EQ(last.At(150, 200), Rgb(GetSysColor(COLOR_APPWORKSPACE))) << "Title 1 is no longer there";
    // A failed ASSERT returns before this line, so the pictures of such a run stay on disk.
    fs::remove_all(folder);
}

}  // namespace
