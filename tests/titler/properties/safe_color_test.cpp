// The NTSC-safe limiter on colours that pass and colours it pulls in.
#include <gtest/gtest.h>

#include "color/safe_color.h"

namespace {

// Packs red into the low byte, green above it and blue third, leaving the high byte 0: Rgb(201, 0,
// 0) is 0x000000C9. Nothing is clamped, so a component outside 0 to 255 would spill into its
// neighbours.
int32_t Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

TEST(SafeColor, SafeColoursStayAndUnsafeOnesArePulledTowardTheirLuminance) {
    struct Case {
        const char* name;
        int32_t colour;
        int32_t safe;
        uint8_t result;
    };
    // A result of 1 goes with a colour that comes back unchanged, 0 with one that was altered.
    const Case cases[] = {
        {"white", Rgb(255, 255, 255), Rgb(255, 255, 255), 1},
        {"black", Rgb(0, 0, 0), Rgb(0, 0, 0), 1},
        {"light grey", 0x00CCCCCC, 0x00CCCCCC, 1},
        {"dark red", Rgb(128, 0, 0), Rgb(128, 0, 0), 1},
        {"brick", Rgb(200, 30, 30), Rgb(200, 30, 30), 1},
        {"blue", Rgb(0, 0, 255), Rgb(0, 0, 255), 1},
        {"red", Rgb(255, 0, 0), Rgb(201, 0, 0), 0},
        {"green", Rgb(0, 255, 0), Rgb(0, 228, 0), 0},
        {"yellow", Rgb(255, 255, 0), Rgb(223, 223, 42), 0},
        {"cyan", Rgb(0, 255, 255), Rgb(12, 199, 199), 0},
        {"magenta", Rgb(255, 0, 255), Rgb(228, 0, 228), 0},
        // Unsafe, but its red is pulled a hair below zero: it decodes to 0, so
        // the limited colour is the colour itself.
        {"azure", Rgb(0, 153, 225), Rgb(0, 153, 225), 1},
    };
    for (const Case& c : cases) {
        // SafeColor writes through its pointer, so it gets a copy and the const table row stays
        // intact for the message.
        int32_t colour = c.colour;
        EXPECT_EQ(title::SafeColor(&colour), c.result) << c.name;
        EXPECT_EQ(colour, c.safe) << c.name << std::hex << ": got 0x" << colour << ", want 0x" << c.safe;
    }
}

TEST(SafeColor, ChangedColourClearsTheHighByteAndAnUnchangedOneKeepsIt) {
    // Starts as 0x7F0000FF; the expected 0x000000C9 shows that the limited colour replaces the
    // high byte too.
    int32_t red = Rgb(255, 0, 0) | 0x7F000000;
    EXPECT_EQ(title::SafeColor(&red), 0);
    EXPECT_EQ(red, Rgb(201, 0, 0));
    int32_t grey = 0x7FCCCCCC;
    EXPECT_EQ(title::SafeColor(&grey), 1);
    EXPECT_EQ(grey, 0x7FCCCCCC) << "a colour left as it was is not written";
    // SafeFormOf returns the limited colour by value, here the same one as in the yellow row
    // above.
    EXPECT_EQ(title::SafeFormOf(Rgb(255, 255, 0)), Rgb(223, 223, 42));
}

}  // namespace
