// The demonstration's input: every step a person would do, with the
// screenshots taken whenever the application has drawn everything.
#include "demo_script.h"

#include "platform/user.h"

namespace controlsdemo {
namespace {

class Script {
public:
    Script& Key(int virtualKey, ModifierKeys mods = ModifierKeys::None) {
        InputEvent down = InputEvent::Make(InputEvent::Kind::KeyDown);
        down.virtualKey = virtualKey;
        down.modifiers = mods;
        down.delayMs = 200;
        InputEvent up = InputEvent::Make(InputEvent::Kind::KeyUp);
        up.virtualKey = virtualKey;
        up.delayMs = 50;
        events_.push_back(down);
        events_.push_back(up);
        return *this;
    }
    Script& Type(const std::string& text) {
        for (char c : text) {
            InputEvent event = InputEvent::Make(InputEvent::Kind::Char);
            event.character = static_cast<uint8_t>(c);
            event.delayMs = 80;
            events_.push_back(event);
        }
        return *this;
    }
    Script& Shot(const std::string& path) {
        InputEvent shot = InputEvent::Make(InputEvent::Kind::Screenshot);
        shot.path = path;
        events_.push_back(shot);
        return *this;
    }
    std::vector<InputEvent> Events() const { return events_; }

private:
    std::vector<InputEvent> events_;
};

}  // namespace

std::vector<InputEvent> DemoScript(const std::string& dir) {
    Script s;
    s.Shot(dir + "/controls.png");
    // The Title menu, opened with Alt+T, its Style cascade with Down and Right.
    s.Key('T', ModifierKeys::Alt).Key(VK_DOWN).Key(VK_DOWN).Key(VK_DOWN).Key(VK_RIGHT).Key(VK_DOWN);
    s.Shot(dir + "/menu.png");
    s.Key(VK_ESCAPE).Key(VK_ESCAPE).Key(VK_ESCAPE);
    // The dialog from File > Dialog...: a size typed, a box checked.
    s.Key('F', ModifierKeys::Alt).Key('D').Type("36").Key(VK_TAB).Key(VK_SPACE);
    s.Shot(dir + "/dialog.png");
    s.Key(VK_RETURN);
    // The message box from File > Message...
    s.Key('F', ModifierKeys::Alt).Key('M');
    s.Shot(dir + "/messagebox.png");
    s.Key(VK_RETURN);
    // The font dialog from Title > Font...
    s.Key('T', ModifierKeys::Alt).Key('F');
    s.Shot(dir + "/fontdialog.png");
    s.Key(VK_ESCAPE);
    s.Shot(dir + "/final.png");
    return s.Events();
}

}  // namespace controlsdemo
