// Every kept title file drawn through XGETVIDEO at several output sizes gives
// the same frame, byte for byte, whether the renderers read the mask bitmap
// in place, sweep solid shadows and write the background row by row, or
// fill, draw and copy literally.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/files.h"
#include "host/frames.h"
#include "plugin/import_exports.h"
#include "render/render_shortcuts.h"

namespace {

using render::RenderShortcuts;

std::vector<std::filesystem::path> TitleFiles() {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"examples", "tests/fixtures/titles", "tests/fuzz/regressions"}) {
        const std::filesystem::path path = std::filesystem::path(VT_SOURCE_DIR) / folder;
        if (!std::filesystem::is_directory(path)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(path))
            if (entry.is_regular_file() && entry.path().extension() == ".vnt") files.push_back(entry.path());
    }
    return files;
}

// The frame's bytes after XGETVIDEO, or empty when the call failed.
std::vector<uint8_t> Drawn(FileRef ref, RECT output, RenderShortcuts shortcuts) {
    render::SetRenderShortcuts(shortcuts);
    FrameId frame = 0;
    std::vector<uint8_t> bytes;
    if (NewFrame(&frame, &output) == 0) {
        Handle buffer = GetFrameBuffer(frame);
        // Pixels the call does not write keep this, the same in both runs.
        std::memset(*buffer + kFramePixelsOffset, 0x5A, static_cast<size_t>(GetBlockSize(buffer) - kFramePixelsOffset));
        if (XGETVIDEO(0, ref, frame, &output, 0, 0) == kVideoDone)
            bytes.assign(*buffer, *buffer + GetBlockSize(buffer));
        DisposeFrame(frame);
    }
    render::SetRenderShortcuts(RenderShortcuts::Taken);
    return bytes;
}

TEST(ShortcutFrames, EveryTitleFileDrawsTheSameFrameEitherWay) {
    const std::vector<std::filesystem::path> files = TitleFiles();
    ASSERT_GE(files.size(), 10u) << "the title files are missing";
    const RECT outputs[] = {{0, 0, 320, 240}, {0, 0, 173, 97}, {0, 0, 720, 486}};
    int drawn = 0;
    for (const auto& path : files) {
        const FileRef ref = NewFileRef(path.c_str());
        ASSERT_NE(ref, 0) << path;
        for (const RECT& output : outputs) {
            const std::vector<uint8_t> quick = Drawn(ref, output, RenderShortcuts::Taken);
            const std::vector<uint8_t> literal = Drawn(ref, output, RenderShortcuts::Skipped);
            ASSERT_EQ(quick.size(), literal.size()) << path << " at " << output.right << " x " << output.bottom;
            size_t first = 0;
            while (first < quick.size() && quick[first] == literal[first]) ++first;
            EXPECT_EQ(first, quick.size()) << path << " at " << output.right << " x " << output.bottom
                                           << ": first different byte " << first;
            // A frame counts as drawn when some pixel left the pre-fill.
            if (std::any_of(literal.begin() + std::min<size_t>(literal.size(), kFramePixelsOffset), literal.end(),
                            [](uint8_t b) { return b != 0x5A; }))
                ++drawn;
        }
        ReleaseFileRef(ref);
    }
    EXPECT_GT(drawn, 10) << "too few title files drew a frame";
}

}  // namespace
