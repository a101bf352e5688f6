// Text from the desktop's input method through the SDL display (its dummy
// driver, asked for by name, so no desktop is needed): SDL's UTF-8 text
// events become WM_CHAR messages in the system code page.
#include <SDL.h>

#include <cstdlib>

#include "platform/code_page.h"
#include "window_test_support.h"

namespace usertest {
namespace {

class SdlTextInput : public WindowTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        DisplayOptions options;
        options.backend = DisplayBackend::Sdl;
        options.width = 320;
        options.height = 240;
        options.scale = 1;
        opened_ = OpenDisplay(options);
        WindowTest::SetUp();
    }
    void TearDown() override {
        WindowTest::TearDown();
        OpenDisplay(DisplayOptions{});   // the headless screen of the other tests, at its usual size
        unsetenv("SDL_VIDEODRIVER");
        SetSystemCodePage(CodePage::Western);
    }
    // The characters the focused window gets for SDL text events.
    std::vector<WPARAM> CharsFor(const std::vector<const char*>& texts) {
        const HWND window = Make("typing", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
        SetFocus(window);
        RunQueue();
        Log().Clear();
        for (const char* text : texts) {
            SDL_Event event{};
            event.type = SDL_TEXTINPUT;
            event.text.timestamp = SDL_GetTicks();
            SDL_strlcpy(event.text.text, text, sizeof event.text.text);
            EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        }
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
        std::vector<WPARAM> chars;
        for (const LoggedMessage& m : Log().Of(window, WM_CHAR)) chars.push_back(m.wParam);
        return chars;
    }
    bool opened_ = false;
};

TEST_F(SdlTextInput, JapaneseArrivesAsShiftJisPairsInTheDoubleByteMode) {
    ASSERT_TRUE(opened_) << "SDL's dummy video driver";
    SetSystemCodePage(CodePage::ShiftJis);
    const int beeps = BeepCount();
    // Hiragana "a" 82 A0, kanji "kan" 8A BF (one event of two characters), then é, which has no Shift-JIS form.
    EXPECT_EQ(CharsFor({"\xE3\x81\x82", "\xE6\xBC\xA2z", "\xC3\xA9"}),
              (std::vector<WPARAM>{0x82, 0xA0, 0x8A, 0xBF, 'z'}));
    EXPECT_EQ(BeepCount() - beeps, 1) << "the refused character beeps";
}

TEST_F(SdlTextInput, TextIsWindows1252InTheSingleByteMode) {
    ASSERT_TRUE(opened_) << "SDL's dummy video driver";
    const int beeps = BeepCount();
    EXPECT_EQ(CharsFor({"\xC3\xA9", "\xE2\x82\xAC", "\xE3\x81\x82"}), (std::vector<WPARAM>{0xE9, 0x80}));
    EXPECT_EQ(BeepCount() - beeps, 1);
}

TEST_F(SdlTextInput, KeysTypedIntoAnInputMethodsCompositionAreItsOwn) {
    ASSERT_TRUE(opened_) << "SDL's dummy video driver";
    SetSystemCodePage(CodePage::ShiftJis);
    const HWND window = Make("composing", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    SetFocus(window);
    RunQueue();
    Log().Clear();
    auto push = [](SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); };
    auto key = [&push](Uint32 type, SDL_Keycode code) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = code;
        push(event);
    };
    auto editing = [&push](const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTEDITING;
        SDL_strlcpy(event.edit.text, text, sizeof event.edit.text);
        push(event);
    };
    // "k" then "a" compose ka (Shift-JIS 82 A9); then LEFT with no composition.
    key(SDL_KEYDOWN, SDLK_k);
    editing("k");
    key(SDL_KEYUP, SDLK_k);
    key(SDL_KEYDOWN, SDLK_a);
    editing("\xE3\x81\x8B");
    key(SDL_KEYUP, SDLK_a);
    key(SDL_KEYDOWN, SDLK_RETURN);
    editing("");
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "\xE3\x81\x8B", sizeof text.text.text);
    push(text);
    key(SDL_KEYUP, SDLK_RETURN);
    key(SDL_KEYDOWN, SDLK_LEFT);
    key(SDL_KEYUP, SDLK_LEFT);
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    std::vector<WPARAM> downs, chars;
    for (const LoggedMessage& m : Log().Of(window, WM_KEYDOWN)) downs.push_back(m.wParam);
    for (const LoggedMessage& m : Log().Of(window, WM_CHAR)) chars.push_back(m.wParam);
    // The K that started the composition is a key (no composition yet); the
    // A and the RETURN typed into it are the input method's.
    EXPECT_EQ(downs, (std::vector<WPARAM>{'K', VK_LEFT}));
    EXPECT_EQ(chars, (std::vector<WPARAM>{0x82, 0xA9}));
}

TEST_F(SdlTextInput, AHeldKeyRepeatsItsKeyDownAndEndsWithOneKeyUp) {
    ASSERT_TRUE(opened_) << "SDL's dummy video driver";
    const HWND window = Make("keys", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    SetFocus(window);
    RunQueue();
    Log().Clear();
    for (const auto& [type, repeat] : {std::pair{SDL_KEYDOWN, 0}, std::pair{SDL_KEYDOWN, 1}, std::pair{SDL_KEYUP, 0}}) {
        SDL_Event event{};
        event.type = type;
        event.key.repeat = static_cast<Uint8>(repeat);
        event.key.keysym.sym = SDLK_LEFT;
        event.key.keysym.scancode = SDL_SCANCODE_LEFT;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    const std::vector<LoggedMessage> downs = Log().Of(window, WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].lParam & (1 << 30), 0) << "the first press was up before";
    EXPECT_NE(downs[1].lParam & (1 << 30), 0) << "the repeat was down before";
    EXPECT_EQ(Log().Of(window, WM_KEYUP).size(), 1u);
}

}  // namespace
}  // namespace usertest
