// The caption a Title window gets at creation: the name registered with the
// handler code "TITL", before XNEW gives it the title's own caption.
#include <gtest/gtest.h>

#include <string>

#include "host/handler_info.h"
#include "host/memory.h"
#include "host/resource_files.h"
#include "host/windows.h"
#include "platform/user.h"
#include "window/title_window.h"
#include "window/title_window_record.h"
#include "window_test_support.h"

namespace {

using window_test::TitleWindowTest;

// Creates a Title window directly, without XNEW, to see the caption it starts with, then takes it
// apart by hand and checks that no block is left over.
class TitleCaption : public TitleWindowTest {};

TEST_F(TitleCaption, ANewWindowIsCaptionedWithTheHandlersName) {
    const HandlerInfo* handler = FindHandlerInfo(0x5449544C);   // "TITL"
    ASSERT_NE(handler, nullptr) << "the plug-in's registration is not open";
    const int32_t blocks = LiveBlockCount();
    Handle record = NewClearBlock(sizeof(title::TitleWindowRecord));
    ASSERT_NE(record, nullptr);
    // Set before the window is created, since the record is the one argument that carries anything
    // from the registration.
    reinterpret_cast<title::TitleWindowRecord*>(*record)->resourceFile = handler->resFile;
    const HWND window =
        title::CreateTitleWindow(GetWindowWord(frame_, GWW_HINSTANCE), frame_, record);
    ASSERT_NE(window, 0);
    char caption[64] = {};
    GetWindowText(window, caption, sizeof caption);
    EXPECT_STREQ(caption, "Title");
    // The handle is fetched before it is detached from the window, because this block and the
    // test's own record are both disposed of once the window is gone.
    Handle hostRecord = GetWindowData(window);
    RemoveWindowData(window);
    DestroyWindow(window);
    DisposeBlock(hostRecord);
    DisposeBlock(record);
    EXPECT_EQ(LiveBlockCount(), blocks) << "the caption's text was not released";
}

}  // namespace
