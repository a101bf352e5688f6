// The controls demonstration runs headless to its end and saves its
// screenshots: the menu open over the window, a message box with its icon,
// and the dialogs over the window.
#include <png.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ctltest {
namespace {

namespace fs = std::filesystem;

// Runs the demonstration program as a separate process and judges its PNG files by counting
// pixels, with no stored reference images. Load decodes a file into a Picture, and Differences and
// Count reduce pictures to numbers that the test holds against thresholds. A picture that fails to
// load is 0 by 0, so comparing it with the 640 by 480 window gives -1 and fails the check.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    uint32_t At(int x, int y) const {
        // Pixels are packed three bytes each, row after row: in a 640 wide picture (2, 1) starts
        // at (640 + 2) * 3 = 1926. The caller keeps x and y in range.
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return (static_cast<uint32_t>(rgb[i]) << 16) | (static_cast<uint32_t>(rgb[i + 1]) << 8) | rgb[i + 2];
    }
    int Count(uint32_t colour) const {
        int count = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) count += At(x, y) == colour;
        return count;
    }
};

Picture Load(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Picture picture;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
    image.format = PNG_FORMAT_RGB;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks libpng for tightly packed rows, which At relies on.
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return {};
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    return picture;
}

int Differences(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height) return -1;
    int count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) count += a.At(x, y) != b.At(x, y);
    return count;
}

TEST(ControlsDemoTest, RunsHeadlessAndSavesEachScreenshot) {
    const fs::path program = fs::path(VT_BINARY_DIR) / "bin" / "vt-controls-demo";
    ASSERT_TRUE(fs::exists(program)) << program;
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("vt-controls-demo-" + std::to_string(getpid()));
    const std::string command = "'" + program.string() + "' '" + folder.string() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const Picture controls = Load(folder / "controls.png");
    ASSERT_EQ(controls.width, 640);
    ASSERT_EQ(controls.height, 480);
    const Picture menu = Load(folder / "menu.png");
    const Picture message = Load(folder / "messagebox.png");
    const Picture font = Load(folder / "fontdialog.png");
    const Picture dialog = Load(folder / "dialog.png");
    EXPECT_GT(Differences(controls, menu), 2000) << "the popup and its cascade cover the window";
    EXPECT_GT(Differences(controls, dialog), 5000);
    EXPECT_GT(Differences(controls, font), 20000);
    EXPECT_GT(message.Count(0xFFFF00), 100) << "the yellow of the exclamation icon";
    // The plain window has no pure yellow, so the yellow counted in the message box picture does
    // not come from the window's own controls.
    EXPECT_EQ(controls.Count(0xFFFF00), 0);
    EXPECT_GT(menu.Count(0x808080), controls.Count(0x808080)) << "the greyed item's text";
    fs::remove_all(folder);
}

}  // namespace
}  // namespace ctltest
