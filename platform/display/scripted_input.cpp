// Scripted input: the event sequence of the headless display, with its own
// clock (so double clicks do not depend on how fast the program runs), the
// modifier keys kept in step with each event, and the script text format.
#include <cctype>
#include <sstream>

#include "display/backend.h"
#include "platform/code_page.h"
#include "platform/user.h"

namespace display {

// Keeps the headless display's queue of events and turns script text into such events.
// ParseInputScript builds events line by line with delays and modifier wishes; Append later
// settles those wishes against the keys held at the end of the queue and inserts the key presses
// and releases needed. Take and the wait functions read from the front and move the script's clock
// on, so event times come from the delays alone. The modifier table is shared by both halves.
struct ModifierKeyInfo {
    ModifierKeys flag;
    int virtualKey;
};
constexpr ModifierKeyInfo kModifierKeyTable[] = {
    {ModifierKeys::Shift, VK_SHIFT}, {ModifierKeys::Ctrl, VK_CONTROL}, {ModifierKeys::Alt, VK_MENU}};

namespace {


// Text, waits and screenshots are left out, so they neither press nor release a modifier in the
// middle of a gesture.
bool CarriesModifiers(InputEvent::Kind kind) {
    switch (kind) {
    case InputEvent::Kind::MouseMove:
    case InputEvent::Kind::MouseDown:
    case InputEvent::Kind::MouseUp:
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp: return true;
    default: return false;
    }
}

}  // namespace

void ScriptedInput::Push(const InputEvent& event) {
    // Taken events stay in the vector before `next_`; the storage is emptied here once all of them
    // have been taken.
    if (next_ > 0 && next_ == events_.size()) {
        events_.clear();
        next_ = 0;
    }
    events_.push_back(event);
}

// Each key change inserted takes the delay of the event it precedes: a move with delay 10 that
// newly wants Shift gives Shift down after 10 ms and the move after 20.
void ScriptedInput::SyncModifiers(ModifierKeys wanted, DWORD delayMs) {
    for (const ModifierKeyInfo& key : kModifierKeyTable) {
        const bool have = HasModifier(modifiers_, key.flag);
        const bool want = HasModifier(wanted, key.flag);
        if (have == want) continue;
        InputEvent change = InputEvent::Make(want ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp);
        change.virtualKey = key.virtualKey;
        change.modifiers = wanted;
        change.delayMs = delayMs;
        Push(change);
    }
    // The modifiers held after the last queued event, not those at the front where the application
    // is reading.
    modifiers_ = wanted;
}

void ScriptedInput::Append(const InputEvent& given) {
    InputEvent event = given;
    // After this the event wants exactly what is held, so SyncModifiers finds no difference and
    // inserts nothing.
    if (event.modifierUse == InputEvent::Modifiers::KeepHeld) event.modifiers = modifiers_;
    if (event.modifierUse == InputEvent::Modifiers::AddToHeld) event.modifiers = event.modifiers | modifiers_;
    // Modifier keys must bypass the syncing: a Ctrl press that names no modifiers would otherwise
    // first release a Shift already held. Their effect is recorded after the push instead.
    const bool isModifierKey =
        (event.kind == InputEvent::Kind::KeyDown || event.kind == InputEvent::Kind::KeyUp) &&
        (event.virtualKey == VK_SHIFT || event.virtualKey == VK_CONTROL || event.virtualKey == VK_MENU);
    if (CarriesModifiers(event.kind) && !isModifierKey) SyncModifiers(event.modifiers, event.delayMs);
    const bool letsGo = event.endsGesture;
    Push(event);
    // Comes after the push, so the button release that ends a drag still happens with Shift down.
    if (letsGo) SyncModifiers(ModifierKeys::None, 1);
    if (isModifierKey) {
        for (const ModifierKeyInfo& key : kModifierKeyTable) {
            if (key.virtualKey != event.virtualKey) continue;
            const auto bits = static_cast<uint8_t>(modifiers_);
            const auto flag = static_cast<uint8_t>(key.flag);
            modifiers_ = static_cast<ModifierKeys>(event.kind == InputEvent::Kind::KeyDown ? bits | flag
                                                                                            : bits & ~flag);
        }
    }
}

bool ScriptedInput::Empty() const { return next_ >= events_.size(); }
// Waits, screenshots and readouts count too, not just input for the application.
size_t ScriptedInput::Size() const { return events_.size() - next_; }
// The queue must not be empty; callers check Empty first, here as for Take.
const InputEvent& ScriptedInput::Front() const { return events_[next_]; }

// A wait of 3 takes three calls, each moving the clock by 1, and the third removes it. A wait of 0
// is removed by the first call with the clock unchanged.
bool ScriptedInput::StepWait() {
    if (Empty() || events_[next_].kind != InputEvent::Kind::Wait) return false;
    InputEvent& wait = events_[next_];
    if (wait.delayMs > 0) {
        --wait.delayMs;
        ++clock_;
    }
    if (wait.delayMs == 0) ++next_;
    return true;
}

void ScriptedInput::FinishWait() {
    if (Empty() || events_[next_].kind != InputEvent::Kind::Wait) return;
    // Adds just what is left: after 30 steps of a 100 ms wait, 70.
    clock_ += events_[next_].delayMs;
    ++next_;
}

// The delay passes before the event: at clock 100000 a delay of 10 stamps it 100010. The result is
// a copy, so it stays good when a later Push empties the storage.
TimedEvent ScriptedInput::Take() {
    TimedEvent timed{events_[next_++], 0};
    clock_ += timed.event.delayMs;
    timed.time = clock_;
    return timed;
}

// The clock is left running on purpose of order: later events still get later times than those
// already delivered.
void ScriptedInput::Clear() {
    events_.clear();
    next_ = 0;
    modifiers_ = ModifierKeys::None;
}

ScriptedInput& HeadlessInput() {
    static ScriptedInput input;
    return input;
}

}  // namespace display

namespace {

std::string Upper(std::string text) {
    // std::toupper is undefined for negative values, which a plain char gives for bytes above 0x7F
    // where char is signed.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

struct KeyName {
    const char* name;
    int key;
};

// Names are in upper case because the lookup upper-cases what it is given. Letters, digits and F1
// to F12 are missing here since VirtualKeyFromName works them out.
constexpr KeyName kKeyNames[] = {
    {"BACK", VK_BACK},         {"TAB", VK_TAB},             {"RETURN", VK_RETURN},
    {"ENTER", VK_RETURN},      {"SHIFT", VK_SHIFT},         {"CONTROL", VK_CONTROL},
    {"MENU", VK_MENU},         {"ESCAPE", VK_ESCAPE},       {"SPACE", VK_SPACE},
    {"PRIOR", VK_PRIOR},       {"NEXT", VK_NEXT},           {"END", VK_END},
    {"HOME", VK_HOME},         {"LEFT", VK_LEFT},           {"UP", VK_UP},
    {"RIGHT", VK_RIGHT},       {"DOWN", VK_DOWN},           {"INSERT", VK_INSERT},
    {"DELETE", VK_DELETE},     {"MULTIPLY", VK_MULTIPLY},   {"ADD", VK_ADD},
    {"SUBTRACT", VK_SUBTRACT}, {"DECIMAL", VK_DECIMAL},     {"DIVIDE", VK_DIVIDE},
    {"OEM_1", VK_OEM_1},       {"OEM_PLUS", VK_OEM_PLUS},   {"OEM_COMMA", VK_OEM_COMMA},
    {"OEM_MINUS", VK_OEM_MINUS}, {"OEM_PERIOD", VK_OEM_PERIOD}, {"OEM_2", VK_OEM_2},
    {"OEM_3", VK_OEM_3},       {"OEM_4", VK_OEM_4},         {"OEM_5", VK_OEM_5},
    {"OEM_6", VK_OEM_6},       {"OEM_7", VK_OEM_7},
};

// Reads the modifier words; *named tells whether there were any ("none"
// names the empty set).
bool ParseModifiers(std::istringstream& words, ModifierKeys* out, bool* named, std::string* bad) {
    std::string word;
    while (words >> word) {
        const std::string w = Upper(word);
        *named = true;
        // Adds no modifier but has already counted as named, so "MOVE 5 5 none" lets go of a held
        // Shift while "MOVE 5 5" keeps it.
        if (w == "NONE") continue;
        if (w == "SHIFT") *out = *out | ModifierKeys::Shift;
        else if (w == "CTRL") *out = *out | ModifierKeys::Ctrl;
        else if (w == "ALT") *out = *out | ModifierKeys::Alt;
        else {
            *bad = word;
            return false;
        }
    }
    return true;
}

// Key and click lines release the modifiers they pressed; a press keeps
// them until the release that ends its gesture, so a drag can hold Shift
// from press to release.
void ReleaseModifiers(ModifierKeys mods, std::vector<InputEvent>* out) {
    for (const display::ModifierKeyInfo& key : display::kModifierKeyTable) {
        if (!HasModifier(mods, key.flag)) continue;
        InputEvent up = InputEvent::Make(InputEvent::Kind::KeyUp);
        up.virtualKey = key.virtualKey;
        out->push_back(up);
    }
}

InputEvent Mouse(InputEvent::Kind kind, int x, int y, MouseButton button, ModifierKeys mods,
                 DWORD delay) {
    InputEvent event = InputEvent::Make(kind, x, y, button);
    event.modifiers = mods;
    event.delayMs = delay;
    return event;
}

// Parses one line into events; false with the reason.
bool ParseLine(const std::string& line, std::vector<InputEvent>* out, std::string* why) {
    std::istringstream words(line);
    std::string command;
    // Blank lines and lines starting with # succeed and add no events.
    if (!(words >> command) || command[0] == '#') return true;
    command = Upper(command);
    // One millisecond over the double-click time, so a new press does not pair with the click
    // before it.
    const DWORD apart = GetDoubleClickTime() + 1;
    auto point = [&](int* x, int* y) {
        if (words >> *x >> *y) return true;
        *why = "expected X Y";
        return false;
    };
    int x = 0, y = 0;
    ModifierKeys mods = ModifierKeys::None;
    bool named = false;
    std::string bad;
    auto modifiers = [&]() {
        if (ParseModifiers(words, &mods, &named, &bad)) return true;
        *why = "unknown modifier '" + bad + "'";
        return false;
    };
    // Within a gesture, a line that names no modifiers keeps those held.
    auto held = [&](InputEvent event) {
        if (!named) event.modifierUse = InputEvent::Modifiers::KeepHeld;
        return event;
    };
    using Kind = InputEvent::Kind;
    if (command == "MOVE" || command == "DRAG") {
        if (!point(&x, &y) || !modifiers()) return false;
        out->push_back(held(Mouse(Kind::MouseMove, x, y, MouseButton::Left, mods, 10)));
    } else if (command == "PRESS" || command == "RPRESS") {
        if (!point(&x, &y) || !modifiers()) return false;
        const MouseButton b = command == "PRESS" ? MouseButton::Left : MouseButton::Right;
        // The long delay sits on the move, so the pointer reaches the point first and the press
        // follows 1 ms later. With a double-click time of 500 ms the move waits 501.
        out->push_back(Mouse(Kind::MouseMove, x, y, b, mods, apart));
        out->push_back(Mouse(Kind::MouseDown, x, y, b, mods, 1));
    } else if (command == "RELEASE" || command == "RRELEASE") {
        if (!point(&x, &y) || !modifiers()) return false;
        const MouseButton b = command == "RELEASE" ? MouseButton::Left : MouseButton::Right;
        out->push_back(held(Mouse(Kind::MouseMove, x, y, b, mods, 10)));
        InputEvent up = held(Mouse(Kind::MouseUp, x, y, b, mods, 1));
        // Makes Append release the modifiers still held, which PRESS left down for the drag.
        up.endsGesture = true;
        out->push_back(up);
    } else if (command == "CLICK" || command == "DBLCLICK") {
        if (!point(&x, &y) || !modifiers()) return false;
        out->push_back(Mouse(Kind::MouseMove, x, y, MouseButton::Left, mods, apart));
        // Both clicks share the one move, so the second press comes 2 ms after the first and
        // counts as a double click.
        const int clicks = command == "CLICK" ? 1 : 2;
        for (int i = 0; i < clicks; ++i) {
            out->push_back(Mouse(Kind::MouseDown, x, y, MouseButton::Left, mods, 1));
            out->push_back(Mouse(Kind::MouseUp, x, y, MouseButton::Left, mods, 1));
        }
        ReleaseModifiers(mods, out);
    } else if (command == "KEY") {
        std::string name;
        if (!(words >> name)) {
            *why = "expected a key name";
            return false;
        }
        const int key = VirtualKeyFromName(name);
        if (!key) {
            *why = "unknown key '" + name + "'";
            return false;
        }
        if (!modifiers()) return false;
        InputEvent down = InputEvent::Make(Kind::KeyDown);
        down.virtualKey = key;
        down.modifiers = mods;
        down.modifierUse = InputEvent::Modifiers::AddToHeld;   // a drag's Shift stays down
        down.delayMs = 10;
        InputEvent up = down;
        up.kind = Kind::KeyUp;
        up.delayMs = 1;
        out->push_back(down);
        out->push_back(up);
        // Only the modifiers named on this line are released; those a drag holds were merged in by
        // Append and are not in `mods`.
        ReleaseModifiers(mods, out);
    } else if (command == "TYPE") {
        std::string rest;
        std::getline(words, rest);
        // Drops just the space that separates the command from the text, so further leading spaces
        // are typed.
        if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
        // As the desktop's input method hands text over: one character at a time.
        for (const std::string& character : SplitUtf8(rest)) {
            InputEvent text = InputEvent::Make(Kind::Text);
            text.text = character;
            text.delayMs = 1;
            out->push_back(text);
        }
    } else if (command == "SCREENSHOT") {
        InputEvent shot = InputEvent::Make(Kind::Screenshot);
        // Read as a single word, so the path ends at the first blank.
        if (!(words >> shot.path)) {
            *why = "expected a path";
            return false;
        }
        out->push_back(shot);
    } else if (command == "WAIT") {
        int ms = 0;
        // A number too large for int makes the read fail too and gets the same message.
        if (!(words >> ms) || ms < 0) {
            *why = "expected milliseconds";
            return false;
        }
        InputEvent wait = InputEvent::Make(Kind::Wait);
        wait.delayMs = static_cast<DWORD>(ms);
        out->push_back(wait);
    } else {
        *why = "unknown command '" + command + "'";
        return false;
    }
    return true;
}

}  // namespace

int VirtualKeyFromName(const std::string& name) {
    const std::string upper = Upper(name);
    // For letters and digits the virtual key code equals the upper-case ASCII code, so "a" gives
    // 0x41.
    if (upper.size() == 1 && std::isalnum(static_cast<unsigned char>(upper[0]))) return upper[0];
    if (upper.size() >= 2 && upper[0] == 'F' && std::isdigit(static_cast<unsigned char>(upper[1]))) {
        const int n = std::atoi(upper.c_str() + 1);
        // Rebuilding the name rejects what atoi lets through, such as "F01" or "F1X". "F5" gives
        // VK_F1 + 4, and a lone "F" was already taken as the letter.
        if (n >= 1 && n <= 12 && upper == "F" + std::to_string(n)) return VK_F1 + n - 1;
    }
    for (const KeyName& k : kKeyNames)
        if (upper == k.name) return k.key;
    return 0;
}

bool ParseInputScript(const std::string& text, std::vector<InputEvent>* out, std::string* error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Events gather here first, so a bad line anywhere leaves `*out` as it was.
    std::vector<InputEvent> events;
    while (std::getline(lines, line)) {
        ++number;
        std::string why;
        if (!ParseLine(line, &events, &why)) {
            if (error) *error = "line " + std::to_string(number) + ": " + why + ": " + line;
            return false;
        }
    }
    // Added behind what the caller already has. A null `out` just checks the script.
    if (out) out->insert(out->end(), events.begin(), events.end());
    return true;
}
