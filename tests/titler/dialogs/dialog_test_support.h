// Test support for the plug-in's dialogs: a Title window to run them
// from, input queued before a dialog runs, and readouts taken inside it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/types.h"
#include "window_test_support.h"

namespace dialog_test {

// One step of the input a dialog is answered with.
struct Step {
    enum class Kind { kKey, kText, kReadout } kind;
    int virtualKey = 0;
    ModifierKeys modifiers = ModifierKeys::None;
    std::string text;
    std::function<void()> readout;
};
inline Step Key(int virtualKey, ModifierKeys modifiers = ModifierKeys::None) {
    return Step{Step::Kind::kKey, virtualKey, modifiers, {}, {}};
}
inline Step Type(std::string text) { return Step{Step::Kind::kText, 0, ModifierKeys::None, std::move(text), {}}; }
inline Step Readout(std::function<void()> readout) {
    return Step{Step::Kind::kReadout, 0, ModifierKeys::None, {}, std::move(readout)};
}
// Queues the steps, to be taken by the next modal loop.
void QueueSteps(const std::vector<Step>& steps);

// Lets the window with the focus take what is left of the input, key
// releases included, so no key stays held for the next case.
void DrainInput();

// The dialog (or message box) that is active, the text of one of its items.
HWND ActiveDialog();
std::string ItemText(HWND dialog, int id);
std::string WindowCaption(HWND window);

// A Title window on a new title with the focus.
class DialogTest : public window_test::TitleWindowTest {
protected:
    void SetUp() override;
    title::TitleWindowRecord& Rec() { return Record(window_); }
    HWND window_ = 0;
};

}  // namespace dialog_test
