// The script runner: input lines become display events, the shell's own
// commands run between them once the input before them is used up.
#include "script_runner.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "editor_shell.h"
#include "host/dispatch.h"
#include "message_loop.h"
#include "platform/clipboard.h"
#include "platform/display.h"
#include "platform/menus.h"
#include "script_readouts.h"

namespace {

// One script line. The text is kept as written for error messages and for RestOf; the verb stays
// empty on blank and comment lines, which is how KindOf knows them.
struct Line {
    int number = 0;
    std::string text;
    std::string verb;
    std::vector<std::string> words;   // after the verb
};

// The kind decides when Run::Lines carries a line out: input and readouts go into the queue, shell
// commands run directly once that queue is used up, and the modal ones first queue the lines that
// follow them.
enum class LineKind : uint8_t { Blank, Input, PointerInput, Readout, Shell, ModalShell, Unknown };

LineKind KindOf(const std::string& verb) {
    static const char* const kPointer[] = {"press", "drag", "release", "click", "dblclick", "move"};
    static const char* const kInput[] = {"key", "type", "wait", "screenshot"};
    // Readouts run in the input stream, where the input before them leaves
    // off: between a press and its release the button stays down.
    static const char* const kReadout[] = {"dump-status", "dump-windows", "dump-titles", "dump-cursor",
                                           "dump-beeps", "dump-clipboard", "clipboard"};
    static const char* const kShell[] = {"new", "open", "dump-menu"};
    static const char* const kModal[] = {"command", "save", "saveas", "close"};
    if (verb.empty()) return LineKind::Blank;
    // Taking the array by reference keeps its length for std::begin and std::end. Comparing a
    // std::string with each entry compares the characters, so verbs are case sensitive.
    auto in = [&verb](const auto& names) {
        return std::any_of(std::begin(names), std::end(names), [&verb](const char* n) { return verb == n; });
    };
    if (in(kPointer)) return LineKind::PointerInput;
    if (in(kInput)) return LineKind::Input;
    if (in(kReadout)) return LineKind::Readout;
    if (in(kShell)) return LineKind::Shell;
    if (in(kModal)) return LineKind::ModalShell;
    return LineKind::Unknown;
}

// Blank and comment lines are kept as entries. Numbers count from 1, so errors name the line an
// editor would show.
std::vector<Line> SplitLines(const std::string& text) {
    std::vector<Line> lines;
    std::istringstream stream(text);
    std::string raw;
    int number = 0;
    while (std::getline(stream, raw)) {
        ++number;
        // getline removes only the newline. In a file with CRLF endings the carriage return would
        // otherwise end up in a path or typed text.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        Line line;
        line.number = number;
        line.text = raw;
        std::istringstream words(raw);
        std::string word;
        // A "#" starts a comment only as the first word's first character, so "type #1" is still
        // input. A word that was read is never empty, which makes word[0] valid.
        if (words >> word && word[0] != '#') {
            line.verb = word;
            while (words >> word) line.words.push_back(word);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// The text after the verb, as written (for type and for paths with spaces).
std::string RestOf(const Line& line) {
    // Only white space can stand before the verb, so the first match is the verb itself. One space
    // after it is dropped and further ones are kept: "type" followed by two spaces and "a" gives "
    // a".
    const size_t at = line.text.find(line.verb);
    std::string rest = line.text.substr(at + line.verb.size());
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    return rest;
}

}  // namespace

namespace {

// Carries out one script. Lines walks the script, the Queue methods turn lines into queued input
// or callbacks, and ShellLine acts on the shell. The queued callbacks hold a pointer to this
// object, so it cannot be copied and empties the queue when it goes.
class Run {
public:
    Run(EditorShell& shell, std::FILE* out, std::FILE* errors, std::string name)
        : shell_(shell), out_(out), errors_(errors), name_(std::move(name)), beepsAtStart_(BeepCount()) {}
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    // Readouts left in the input (the editor exited first) must not outlive the run.
    ~Run() {
        if (PendingInputCount() != 0) ClearPendingInput();
    }

    int Lines(const std::vector<Line>& lines) {
        // Marks lines that a modal command has already queued ahead of their turn, so the outer
        // loop does not queue them twice.
        std::vector<bool> queued(lines.size(), false);
        for (size_t i = 0; i < lines.size() && !ended_; ++i) {
            const Line& line = lines[i];
            const LineKind kind = KindOf(line.verb);
            if (kind == LineKind::Blank || queued[i]) continue;
            if (kind == LineKind::Unknown) {
                Fail(line, "unknown command '" + line.verb + "'");
                continue;
            }
            if (kind == LineKind::Readout) {
                // Nothing is printed yet. The readout happens when the queue is run, before the
                // next shell command or at the end of the script.
                QueueReadoutLine(line);
                continue;
            }
            if (kind == LineKind::Input || kind == LineKind::PointerInput) {
                QueueLine(line);
                continue;
            }
            // A shell command must see the effect of the input before it, so the queue is used up
            // first. When the loop reports false the run ends, and the remaining lines are neither
            // run nor counted as failed.
            if (!RunUntilIdle(shell_)) {
                ended_ = true;
                break;
            }
            // Input after a command that may open a modal loop is queued
            // first, so the loop can take it.
            if (kind == LineKind::ModalShell) {
                // For "close", "key", "wait", "press", the key and wait lines are queued before
                // the close runs. The press stops the scan and takes its place from the window
                // that is active afterwards. Another shell command or an unknown verb stops it
                // too.
                for (size_t j = i + 1; j < lines.size(); ++j) {
                    const LineKind next = KindOf(lines[j].verb);
                    if (next == LineKind::Blank) continue;
                    // Pointer lines wait: they name places in the Title window
                    // as it is after the command.
                    if (next != LineKind::Input && next != LineKind::Readout) break;
                    if (next == LineKind::Readout) QueueReadoutLine(lines[j]);
                    else QueueLine(lines[j]);
                    queued[j] = true;
                }
            }
            ShellLine(line);
        }
        // Input and readouts after the last shell command are still in the queue and would be lost
        // without this.
        if (!ended_) RunUntilIdle(shell_);
        return failures_;
    }

private:
    // Each call adds one to the count that the script returns, so a line should fail at most once
    // on its way through.
    void Fail(const Line& line, const std::string& why) {
        std::fprintf(errors_, "%s:%d: %s: %s\n", name_.c_str(), line.number, why.c_str(), line.text.c_str());
        ++failures_;
    }

    void QueueLine(const Line& line) {
        std::string text = line.text;
        if (KindOf(line.verb) == LineKind::PointerInput) {
            // The active title is taken when the line is queued, not when the event is consumed.
            const HWND title = shell_.ActiveTitle();
            if (title == 0) {
                Fail(line, "no Title window is open");
                return;
            }
            int x = 0, y = 0;
            if (line.words.size() < 2 || std::sscanf(line.words[0].c_str(), "%d", &x) != 1 ||
                std::sscanf(line.words[1].c_str(), "%d", &y) != 1) {
                Fail(line, "expected X Y");
                return;
            }
            POINT point{static_cast<int16_t>(x), static_cast<int16_t>(y)};
            // The event text carries screen coordinates. With the client origin at 100,50 on the
            // screen, "press 10 20 shift" is queued as "press 110 70 shift".
            ClientToScreen(title, &point);
            text = line.verb + " " + std::to_string(point.x) + " " + std::to_string(point.y);
            for (size_t w = 2; w < line.words.size(); ++w) text += " " + line.words[w];
        }
        // Checked now, while the failure can still be reported against this line.
        if (line.verb == "screenshot" && !ScreenshotFolderReady(line)) return;
        std::vector<InputEvent> events;
        std::string error;
        if (!ParseInputScript(text, &events, &error)) {
            // Keeps the part between the first and last ": ", so "1: unknown key: key foo" becomes
            // "unknown key". With a single ": " the length wraps to a huge unsigned number, and
            // substr then takes all that follows.
            const size_t colon = error.find(": ");
            Fail(line, colon == std::string::npos ? error : error.substr(colon + 2, error.rfind(": ") - colon - 2));
            return;
        }
        QueueInput(events);
    }

    // A readout is carried out when the input reaches it.
    void QueueReadoutLine(const Line& line) {
        if (line.verb == "clipboard") {
            const std::string text = RestOf(line);
            // The text is captured by value, since this line may be gone by the time the input
            // reaches it.
            QueueReadout([text]() { SetDesktopClipboardText(text); });
            return;
        }
        // The line is copied, but the object is held by pointer; the destructor clears the queue
        // for this reason.
        QueueReadout([this, line]() { Readout(line); });
    }

    void Readout(const Line& line) {
        const std::string& verb = line.verb;
        if (verb == "dump-status") {
            DumpStatus(out_);
        } else if (verb == "dump-cursor") {
            DumpCursor(out_);
        } else if (verb == "dump-beeps") {
            DumpBeeps(beepsAtStart_, out_);
        } else if (verb == "dump-clipboard") {
            DumpClipboard(out_);
        } else if (verb == "dump-titles") {
            DumpTitles(shell_, out_);
        } else if (verb == "dump-windows") {
            // Asked when the readout runs, so it shows the title active at that point of the
            // input.
            const HWND title = shell_.ActiveTitle();
            if (title == 0) Fail(line, "no Title window is open");
            else DumpWindows(title, out_);
        }
    }

    // The display writes screenshots later, when the input reaches them; a
    // folder that is missing is made now, and one that cannot take the file
    // fails this line.
    bool ScreenshotFolderReady(const Line& line) {
        const std::filesystem::path path = RestOf(line);
        if (path.empty()) return true;   // the parser names the missing path
        std::filesystem::path folder = path.parent_path();
        // A bare "shot.png" has no parent path, and its folder is the current one.
        if (folder.empty()) folder = ".";
        std::error_code error;
        // The overload with an error code does not throw, and a folder that already exists is no
        // error.
        std::filesystem::create_directories(folder, error);
        if (error || ::access(folder.c_str(), W_OK) != 0) {
            Fail(line, "cannot write a screenshot in " + folder.string());
            return false;
        }
        return true;
    }

    // The order of tests matters: new, open, dump-menu and command stand before the check for a
    // title because they can run without one.
    void ShellLine(const Line& line) {
        const std::string& verb = line.verb;
        const HWND title = shell_.ActiveTitle();
        if (verb == "new") {
            if (shell_.NewTitle() == 0) Fail(line, shell_.LastProblem());
        } else if (verb == "open") {
            const std::string path = RestOf(line);
            if (path.empty()) Fail(line, "expected a path");
            else if (shell_.OpenTitle(path) == 0) Fail(line, "cannot open " + path + ": " + shell_.LastProblem());
        } else if (verb == "dump-menu") {
            std::string why;
            if (line.words.empty()) Fail(line, "expected a menu number, file, edit or window");
            else if (!DumpMenu(shell_, line.words[0], out_, &why)) Fail(line, why);
        } else if (verb == "command") {
            RunCommand(line);   // File's commands need no Title window; the rest say so
        } else if (title == 0) {
            Fail(line, "no Title window is open");
        } else if (verb == "save") {
            if (!shell_.SaveTitle(title)) Fail(line, shell_.LastProblem());
        } else if (verb == "saveas") {
            const std::string path = RestOf(line);
            if (path.empty()) {
                Fail(line, "expected a path");
                return;
            }
            // The path is set in advance for SaveTitleAs and taken back right after it, on success
            // and failure alike, so it does not stay for a later Save As.
            shell_.Answers().saveAsPath = path;
            const bool saved = shell_.SaveTitleAs(title);
            shell_.Answers().saveAsPath.reset();
            if (!saved) Fail(line, shell_.LastProblem());
        } else if (verb == "close") {
            // Asking may open a question, which the lines queued ahead of this command can answer.
            if (!shell_.CloseTitle(title, UnsavedChanges::Ask)) Fail(line, "the title was kept open");
        }
    }

    void RunCommand(const Line& line) {
        unsigned command = 0;
        if (line.words.empty() || std::sscanf(line.words[0].c_str(), "%u", &command) != 1) {
            Fail(line, "expected a command number");
            return;
        }
        // As chosen from the menu: the states are brought up to date first,
        // and an item the menu shows greyed cannot be chosen.
        shell_.UpdateMenus();
        // A number found in no menu gives -1, whose bits are all set and would look greyed. It is
        // told apart here and passed on to the shell.
        const UINT state = GetMenuState(shell_.MenuBar(), command, MF_BYCOMMAND);
        if (state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) != 0) {
            Fail(line, "command " + std::to_string(command) + " is not available now");
            return;
        }
        shell_.Command(command);
        // Failure is judged by the problem text, not by the returned value: Command clears the
        // text first, so a cancelled dialog that leaves it empty does not fail the line.
        if (!shell_.LastProblem().empty()) Fail(line, shell_.LastProblem());
        if (shell_.ExitRequested()) ended_ = true;
    }

    EditorShell& shell_;
    std::FILE* out_;
    std::FILE* errors_;
    std::string name_;
    int beepsAtStart_ = 0;
    int failures_ = 0;
    // Set when the shell asks to exit or the message loop reports the end; no further line is
    // started after that.
    bool ended_ = false;
};

}  // namespace

int ScriptRunner::Run(const std::string& text, const std::string& name) {
    // The leading :: picks the class, as Run alone would name this member function. The temporary
    // object lasts until Lines has returned, then drops what is left in the queue.
    return ::Run(shell_, out_, errors_, name).Lines(SplitLines(text));
}
