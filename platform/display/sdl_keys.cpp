// SDL key codes to Windows virtual keys, and UTF-8 text to Windows-1252.
#include "display/sdl_keys.h"

#include "platform/user.h"

namespace display {
namespace {

// Translates SDL input into Windows terms in two independent paths. Keys go through arithmetic for
// the runs of consecutive codes and a linear table scan for the rest, with 0 as the miss value.
// Text is decoded from UTF-8 one sequence at a time, and each code point is then looked up as a
// Windows-1252 byte. Nothing here keeps state between calls, so the functions can be called in any
// order.
struct KeyPair {
    SDL_Keycode sdl;
    int virtualKey;
};

// Left and right modifiers share one virtual key, as do Return and keypad Enter, so the mapping
// cannot be reversed.
constexpr KeyPair kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},    {SDLK_TAB, VK_TAB},            {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},   {SDLK_ESCAPE, VK_ESCAPE},      {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},      {SDLK_PAGEDOWN, VK_NEXT},      {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},         {SDLK_LEFT, VK_LEFT},          {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},       {SDLK_DOWN, VK_DOWN},          {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},     {SDLK_LSHIFT, VK_SHIFT},       {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},     {SDLK_RCTRL, VK_CONTROL},      {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},         {SDLK_PAUSE, VK_PAUSE},        {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_SEMICOLON, VK_OEM_1},   {SDLK_EQUALS, VK_OEM_PLUS},    {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},   {SDLK_PERIOD, VK_OEM_PERIOD},  {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},   {SDLK_LEFTBRACKET, VK_OEM_4},  {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6}, {SDLK_QUOTE, VK_OEM_7},       {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},       {SDLK_KP_MINUS, VK_SUBTRACT},  {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
};

// Windows-1252 codes 0x80 to 0x9F and the characters they stand for
// (0 where the code is unused).
constexpr uint16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Returns -1 for a miss because 0 is itself a valid code. U+2122 sits at index 25 of the table,
// giving 0x80 + 25 = 0x99.
int CodeFromCodePoint(uint32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] && kHighControls[i] == cp) return 0x80 + i;
    return -1;
}

}  // namespace

int VirtualKeyFromSdl(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
    // SDL numbers the keypad 1 to 9 and then 0, so zero falls outside this run and needs its own
    // test.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return VK_NUMPAD0 + 1 + (key - SDLK_KP_1);
    if (key == SDLK_KP_0) return VK_NUMPAD0;
    for (const KeyPair& pair : kKeys)
        if (pair.sdl == key) return pair.virtualKey;
    return 0;
}

bool SdlKeyMakesText(SDL_Keycode key, Uint16 modifiers) {
    if (modifiers & (KMOD_CTRL | KMOD_ALT)) return false;
    return key >= SDLK_SPACE && key < SDLK_DELETE;   // the printable ASCII key codes
}

std::vector<uint8_t> Windows1252FromUtf8(const std::string& text) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        // A stray continuation byte or a sequence cut off by the end of the text costs one byte
        // only, so decoding resumes at the next possible lead.
        if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead. E2 82 AC has length 3, so the lead gives
        // 2, then 0x82, then 0x20AC, which becomes byte 0x80.
        uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += static_cast<size_t>(length);
        // Characters without a code are dropped, not replaced, so the result can hold fewer
        // characters than the text.
        if (const int code = CodeFromCodePoint(cp); code >= 0) out.push_back(static_cast<uint8_t>(code));
    }
    return out;
}

}  // namespace display
