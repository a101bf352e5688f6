// Test support for the plug-in's dialogs (see dialog_test_support.h).
#include "dialog_test_support.h"

#include "host/dialog_services.h"
#include "platform/dialogs.h"
#include "platform/user.h"

namespace dialog_test {

// Feeds dialogs that run their own message loop: input is queued before the dialog starts and
// taken once it runs, and a readout among the steps looks at the dialog between keys.
void QueueSteps(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        switch (step.kind) {
            case Step::Kind::kKey: QueueKey(step.virtualKey, step.modifiers); break;
            case Step::Kind::kText: QueueText(step.text); break;
            case Step::Kind::kReadout: QueueReadout(step.readout); break;
        }
    }
}

// The first round runs even with no input pending, so messages already posted are cleared too; the
// bounds on both loops end it if messages keep coming.
void DrainInput() {
    MSG msg;
    for (int round = 0; round < 1000 && (PendingInputCount() > 0 || round == 0); ++round)
        for (int i = 0; i < 10000 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE); ++i) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
}

HWND ActiveDialog() { return GetActiveWindow(); }

std::string ItemText(HWND dialog, int id) { return WholeWindowText(GetDlgItem(dialog, id)); }

std::string WindowCaption(HWND window) { return WholeWindowText(window); }

void DialogTest::SetUp() {
    TitleWindowTest::SetUp();
    window_ = OpenNew();
    ASSERT_NE(window_, 0);
    SetFocus(window_);
}

}  // namespace dialog_test
