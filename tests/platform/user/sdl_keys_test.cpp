// The SDL display's mapping of SDL keys to virtual keys, of keys whose
// character comes as text input, and of UTF-8 text to Windows-1252.
#include <gtest/gtest.h>

#include "display/sdl_keys.h"
#include "platform/user.h"

namespace {

// One key and the virtual key it must give; `virtualKey` is an int so that character literals and
// VK_ constants both fit.
struct KeyCase {
    SDL_Keycode sdl;
    int virtualKey;
};

TEST(SdlKeysTest, KeysMapToTheirVirtualKeys) {
    // Letters answer with their upper-case code, so `SDLK_a` (97) gives 65. Left and right
    // modifiers fall together on one virtual key, as do both Enter keys.
    const KeyCase cases[] = {
        {SDLK_a, 'A'},          {SDLK_z, 'Z'},           {SDLK_0, '0'},
        {SDLK_9, '9'},          {SDLK_F1, VK_F1},        {SDLK_F12, VK_F12},
        {SDLK_LEFT, VK_LEFT},   {SDLK_RETURN, VK_RETURN}, {SDLK_KP_ENTER, VK_RETURN},
        {SDLK_LSHIFT, VK_SHIFT}, {SDLK_RCTRL, VK_CONTROL}, {SDLK_LALT, VK_MENU},
        {SDLK_PERIOD, VK_OEM_PERIOD}, {SDLK_DELETE, VK_DELETE}, {SDLK_KP_0, VK_NUMPAD0},
        {SDLK_KP_7, VK_NUMPAD0 + 7}, {SDLK_BACKSPACE, VK_BACK}, {SDLK_ESCAPE, VK_ESCAPE},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(display::VirtualKeyFromSdl(c.sdl), c.virtualKey) << SDL_GetKeyName(c.sdl);
    // A key without a mapping gives 0.
    EXPECT_EQ(display::VirtualKeyFromSdl(SDLK_MUTE), 0);
}

TEST(SdlKeysTest, PrintableKeysWithoutCtrlOrAltComeAsText) {
    EXPECT_TRUE(display::SdlKeyMakesText(SDLK_a, KMOD_NONE));
    EXPECT_TRUE(display::SdlKeyMakesText(SDLK_a, KMOD_LSHIFT));
    EXPECT_TRUE(display::SdlKeyMakesText(SDLK_SPACE, KMOD_NONE));
    EXPECT_FALSE(display::SdlKeyMakesText(SDLK_a, KMOD_LCTRL)) << "Ctrl+A is translated to 1";
    EXPECT_FALSE(display::SdlKeyMakesText(SDLK_a, KMOD_RALT));
    // Return and Backspace have control codes as their SDL keycodes, 13 and 8, yet they must not
    // count as text.
    EXPECT_FALSE(display::SdlKeyMakesText(SDLK_RETURN, KMOD_NONE));
    EXPECT_FALSE(display::SdlKeyMakesText(SDLK_BACKSPACE, KMOD_NONE));
    EXPECT_FALSE(display::SdlKeyMakesText(SDLK_LEFT, KMOD_NONE));
}

TEST(SdlKeysTest, Utf8TextBecomesWindows1252AndDropsWhatItCannotHold) {
    // "aé€‘’ü" then a character outside the code page, then "z".
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xE2\x80\x98\xE2\x80\x99\xC3\xBC\xE4\xB8\x80z";
    // E2 82 AC is U+20AC and becomes the single byte 0x80. The three bytes of E4 B8 80 are dropped
    // together, and the "z" after them still arrives.
    EXPECT_EQ(display::Windows1252FromUtf8(text),
              (std::vector<uint8_t>{'a', 0xE9, 0x80, 0x91, 0x92, 0xFC, 'z'}));
    EXPECT_EQ(display::Windows1252FromUtf8("\xF0\x9F\x98\x80"), std::vector<uint8_t>{}) << "an emoji";
    // A lead byte at the very end of the string must neither yield a byte nor read past the end.
    EXPECT_EQ(display::Windows1252FromUtf8("\xC3"), std::vector<uint8_t>{}) << "a cut sequence";
}

}  // namespace
