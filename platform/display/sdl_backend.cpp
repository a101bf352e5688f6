// The SDL display: an SDL2 window showing the screen surface at an integer
// scale, mouse and keyboard as virtual keys with the modifier state, text
// input as characters, and the platform's cursor images. The screen is
// presented once per pump (or when the application waits), not per drawing
// call, so drawing in several steps does not flicker.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <deque>

#include "display/backend.h"
#include "platform/code_page.h"
#include "display/sdl_keys.h"
#include "gdi/dc_internal.h"

namespace display {
namespace {

// Limits presents that are marked WhenDue to about 66 a second.
constexpr Uint32 kPresentIntervalMs = 15;
constexpr int kPollWaitMs = 2;

// The SDL masks cover the left and right key of each pair, so either one sets the flag.
ModifierKeys ModifiersOf(Uint16 mod) {
    ModifierKeys keys = ModifierKeys::None;
    if (mod & KMOD_SHIFT) keys = keys | ModifierKeys::Shift;
    if (mod & KMOD_CTRL) keys = keys | ModifierKeys::Ctrl;
    if (mod & KMOD_ALT) keys = keys | ModifierKeys::Alt;
    return keys;
}

MouseButton ButtonOf(Uint8 button) {
    if (button == SDL_BUTTON_RIGHT) return MouseButton::Right;
    if (button == SDL_BUTTON_MIDDLE) return MouseButton::Middle;
    // Buttons other than right and middle, side buttons included, count as left.
    return MouseButton::Left;
}

// Picks the largest whole scale that fits in nine tenths of the desktop. A 640 by 480 screen on a
// 1920 by 1080 desktop gives 1728 / 640 = 2 and 972 / 480 = 2, so 2. A screen too large for the
// desktop stays at 1.
int AutomaticScale(int width, int height) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 1;
    const int byWidth = mode.w * 9 / 10 / std::max(width, 1);
    const int byHeight = mode.h * 9 / 10 / std::max(height, 1);
    return std::max(1, std::min(byWidth, byHeight));
}

// Without a desktop SDL falls back to drivers that show nothing (offscreen,
// dummy): a window there is one nobody sees or can close, so the display
// counts as not opened unless such a driver was asked for by name.
bool ShowsOnADesktop() {
    // The driver is known once the video subsystem is initialised, so Open calls this after
    // SDL_InitSubSystem.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    const bool invisible = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    return !invisible || (requested != nullptr && std::strcmp(requested, driver) == 0);
}

class SdlBackend final : public Backend {
public:
    // Also cleans up after an Open that stopped halfway, hence the null tests. The texture must go
    // before its renderer, because destroying a renderer frees its textures, and the renderer
    // before its window.
    ~SdlBackend() override {
        if (cursor_) SDL_FreeCursor(cursor_);
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Open(const DisplayOptions& options) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        if (!ShowsOnADesktop()) return false;
        width_ = options.width;
        height_ = options.height;
        scale_ = options.scale > 0 ? options.scale : AutomaticScale(width_, height_);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width_ * scale_, height_ * scale_,
                                   SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
        if (!window_) return false;
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) return false;
        // SDL reads this hint when a texture is created, so it has to be set before
        // SDL_CreateTexture.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        // Logical size with integer scaling: HiDPI drawables and resized
        // windows show whole screen pixels, and mouse positions come back
        // in screen pixels.
        SDL_RenderSetLogicalSize(renderer_, width_, height_);
        SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
        // The format is 32 bits per pixel with an unused top byte, which matches the surface's B,
        // G, R, 0 bytes on a little-endian machine.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     width_, height_);
        if (!texture_) return false;
        // Turns on the SDL_TEXTINPUT events from which Translate makes characters.
        SDL_StartTextInput();
        return true;
    }

    DisplayBackend Kind() const override { return DisplayBackend::Sdl; }

    // Waits up to kPollWaitMs when nothing is queued, which keeps a polling loop from spinning.
    // The second drain picks up events that arrived together with the awaited one; one event is
    // handed out per call.
    bool Poll(TimedEvent* out) override {
        Drain();
        if (pending_.empty()) {
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, kPollWaitMs)) Translate(event);
            Drain();
        }
        return TakePending(out);
    }

    // Events queued before the quit are still delivered before input counts as ended.
    bool InputEnded() const override { return quit_ && pending_.empty(); }
    bool TakeEndOfInput() override {
        if (!InputEnded() || quitReported_) return false;
        // The flag is not cleared again, so the end is reported once in the life of this backend.
        quitReported_ = true;
        return true;
    }

    bool WaitIdle(TimedEvent* out) override {
        // Loops because an SDL event may translate to nothing, such as an unmapped key. Presenting
        // before each wait shows the finished drawing while the application is idle; a quit with
        // nothing pending ends the loop with false.
        while (pending_.empty() && !quit_) {
            Present(PresentTiming::Now);
            SDL_Event event;
            if (!SDL_WaitEvent(&event)) return false;
            Translate(event);
            Drain();
        }
        return TakePending(out);
    }

    void Present(PresentTiming timing) override {
        const Uint32 now = SDL_GetTicks();
        // Unsigned subtraction stays right when the tick counter wraps. A last present at 100 and
        // a call at 110 give 10, below 15, so the call is skipped.
        if (timing == PresentTiming::WhenDue && now - lastPresent_ < kPresentIntervalMs) return;
        lastPresent_ = now;
        const gdi::Surface& screen = gdi::ScreenSurface();
        SDL_UpdateTexture(texture_, nullptr, screen.Bits(), screen.Stride());
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        // Clearing to black fills the borders left when the window is not a whole multiple of the
        // screen.
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

    void SetCursorShape(const CursorShape* shape) override {
        SDL_Cursor* next = shape ? MakeCursor(*shape) : SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        // If no cursor could be made, the old one stays in use. Otherwise the new one is set
        // before the old one is freed, so SDL is not left showing a freed cursor.
        if (!next) return;
        SDL_SetCursor(next);
        if (cursor_) SDL_FreeCursor(cursor_);
        cursor_ = next;
    }

    void Beep() override { CountBeep(); }
    DWORD Now() const override { return SDL_GetTicks(); }

private:
    // Cursor images are scaled with the screen; inverting pixels, which
    // SDL's colour cursors cannot show, are drawn black.
    SDL_Cursor* MakeCursor(const CursorShape& shape) const {
        const int s = scale_;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, shape.width * s, shape.height * s, 32,
                                                              SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return nullptr;
        for (int y = 0; y < shape.height * s; ++y) {
            // The pitch is in bytes and may include padding, so the row address is computed on a
            // byte pointer.
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < shape.width * s; ++x) {
                // Dividing by the scale repeats each source pixel in a block: at scale 3, column 7
                // reads source column 2.
                const size_t i = static_cast<size_t>((y / s) * shape.width + x / s);
                row[x] = shape.inverts[i] ? 0xFF000000u : shape.pixels[i];
            }
        }
        // The hot spot is scaled with the image, so that it stays on the same cursor pixel.
        SDL_Cursor* cursor = SDL_CreateColorCursor(surface, shape.hotX * s, shape.hotY * s);
        SDL_FreeSurface(surface);
        return cursor;
    }

    void Drain() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) Translate(event);
    }

    bool TakePending(TimedEvent* out) {
        if (pending_.empty()) return false;
        *out = pending_.front();
        pending_.pop_front();
        return true;
    }

    // Event timestamps come from the same tick counter as Now(), so the two can be compared.
    void Add(const InputEvent& event, Uint32 time) { pending_.push_back({event, time}); }

    void Translate(const SDL_Event& e) {
        switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                Present(PresentTiming::Now);
            break;
        case SDL_MOUSEMOTION: {
            InputEvent event = InputEvent::Make(InputEvent::Kind::MouseMove, e.motion.x, e.motion.y);
            event.modifiers = ModifiersOf(static_cast<Uint16>(SDL_GetModState()));
            Add(event, e.motion.timestamp);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            InputEvent event = InputEvent::Make(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp,
                             e.button.x, e.button.y, ButtonOf(e.button.button));
            event.modifiers = ModifiersOf(static_cast<Uint16>(SDL_GetModState()));
            Add(event, e.button.timestamp);
            break;
        }
        // While the input method composes a character, the keys typed are
        // its own (as Windows' IME takes them): only the finished text comes.
        case SDL_TEXTEDITING: composing_ = e.edit.text[0] != '\0'; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int key = VirtualKeyFromSdl(e.key.keysym.sym);
            if (!key || (composing_ && e.type == SDL_KEYDOWN)) break;
            InputEvent event = InputEvent::Make(e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp);
            event.virtualKey = key;
            event.modifiers = ModifiersOf(e.key.keysym.mod);
            if (SdlKeyMakesText(e.key.keysym.sym, e.key.keysym.mod)) event.keyText = KeyText::ComesAsChar;
            Add(event, e.key.timestamp);
            break;
        }
        // The input method's finished text (its composition, SDL_TEXTEDITING,
        // is shown by the input method itself): one Text event a character,
        // cooked into the system code page.
        case SDL_TEXTINPUT:
            composing_ = false;
            for (const std::string& character : SplitUtf8(e.text.text)) {
                InputEvent event = InputEvent::Make(InputEvent::Kind::Text);
                event.text = character;
                Add(event, e.text.timestamp);
            }
            break;
        default: break;
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Cursor* cursor_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int scale_ = 1;
    Uint32 lastPresent_ = 0;
    bool quit_ = false;
    bool quitReported_ = false;
    bool composing_ = false;   // an input method's composition is under way
    std::deque<TimedEvent> pending_;
};

}  // namespace

std::unique_ptr<Backend> CreateSdlBackend(const DisplayOptions& options) {
    auto backend = std::make_unique<SdlBackend>();
    // On failure the unique_ptr destroys the half-opened backend, and the null result makes
    // OpenDisplay fall back to the headless one.
    if (!backend->Open(options)) return nullptr;
    return backend;
}

}  // namespace display
