// Preferences through XNEW and XDISPOSE: defaults, the version check, the
// frame-size fallbacks and what they store back, free-aspect forcing.
#include <gtest/gtest.h>

#include "document/title_format.h"
#include "host/alerts.h"
#include "host/frames.h"
#include "host/memory.h"
#include "platform/display.h"
#include "platform/user.h"
#include "plugin/title_entry.h"
#include "plugin/title_prefs.h"
#include "window/title_window.h"
#include "window_test_support.h"

namespace window_test {
namespace {

using title::TitlePrefs;

// Returns the frame by value. Most tests compare right minus left and bottom minus top, so they
// depend on the size and not on where the frame starts.
RECT FrameOf(const title::TitleWindowRecord& record) { return title::TitleFrameRect(record); }

// Preferences travel in a circle that these tests enter at different points: StorePrefs puts a
// block in place, XNEW copies its values into the window's record and title, and Close writes the
// window's settings back for StoredPrefs to read. A test that stores preferences must do so before
// it opens the window, and again for each window, since closing the last one has replaced them.
class PrefsThroughWindows : public TitleWindowTest {};

// The default face is the plug-in's string, so this runs with its resources.
TEST_F(PrefsThroughWindows, DefaultsHoldTheDocumentedValues) {
    // The block is read by offset through Short, Long and Byte, so each check must use the
    // accessor of the field's width.
    const TitlePrefs prefs = title::DefaultTitlePrefs();
    EXPECT_EQ(prefs.Short(title::kPrefVersion), 3);
    EXPECT_EQ(prefs.Short(title::kPrefWidth), 320);
    EXPECT_EQ(prefs.Short(title::kPrefHeight), 240);
    EXPECT_EQ(prefs.Long(title::kPrefBackground), 0x00FFFFFF);
    EXPECT_EQ(prefs.Long(title::kPrefSafeBackground), 0x00FFFFFF);
    EXPECT_EQ(prefs.Short(title::kPrefReserved), 99);
    EXPECT_EQ(prefs.Byte(title::kPrefTransparent), 1);
    EXPECT_EQ(prefs.Byte(title::kPrefShowSafeTitles), 1);
    EXPECT_EQ(prefs.Byte(title::kPrefSafeColors), 0);
    EXPECT_EQ(prefs.Byte(title::kPrefFreeAspect), 0);
    // Shadow: both stops black at transparency 50; object: black to 0xCCCCCC, opaque.
    const uint8_t* shadow = prefs.At(title::kPrefShadowPaint);
    // Fields in a paint are reached by adding offsets: the paint, then its start or end stop, then
    // the colour or transparency in that stop. Both pointers lead into prefs and are good only as
    // long as it lives.
    const uint8_t* object = prefs.At(title::kPrefObjectPaint);
    EXPECT_EQ(title::ReadLong(shadow + title::kPaintEnd + title::kStopColor), 0);
    EXPECT_EQ(title::ReadShort(shadow + title::kPaintStart + title::kStopTransparency), 50);
    EXPECT_EQ(title::ReadShort(shadow + title::kPaintEnd + title::kStopTransparency), 50);
    EXPECT_EQ(title::ReadShort(shadow + title::kPaintKind), 1);
    EXPECT_EQ(title::ReadLong(object + title::kPaintStart + title::kStopColor), 0);
    EXPECT_EQ(title::ReadLong(object + title::kPaintEnd + title::kStopColor), 0x00CCCCCC);
    EXPECT_EQ(title::ReadShort(object + title::kPaintStart + title::kStopTransparency), 0);
    EXPECT_EQ(title::ReadShort(object + title::kPaintKind), 1);
    EXPECT_EQ(prefs.Short(title::kPrefEditedPaint), 1);
    EXPECT_EQ(prefs.Short(title::kPrefPenWidth), 1);
    EXPECT_EQ(prefs.Short(title::kPrefPenHeight), 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(prefs.At(title::kPrefFontName)), "Arial");
    EXPECT_EQ(prefs.Short(title::kPrefFontSize), 36);
    EXPECT_EQ(prefs.Short(title::kPrefShadowStyle), 2);
    EXPECT_EQ(prefs.Byte(title::kPrefDraft), 0);
}

// Nothing is stored beforehand, so the values must come from the defaults and reach three places:
// the frame, the title's header and the window's record.
TEST_F(PrefsThroughWindows, NewTitleWithoutStoredPrefsIsTheDefault) {
    const HWND window = OpenNew();
    ASSERT_NE(window, 0);
    const title::TitleWindowRecord& record = Record(window);
    const RECT frame = FrameOf(record);
    EXPECT_EQ(frame.right - frame.left, 320);
    EXPECT_EQ(frame.bottom - frame.top, 240);
    // Read through the handle and used at once, with no call to the window in between that could
    // replace the title.
    const uint8_t* header = *record.title;
    EXPECT_EQ(header[title::kHdrTransparent], 1);
    EXPECT_EQ(header[title::kHdrShowSafeTitles], 1);
    EXPECT_EQ(header[title::kHdrSafeColors], 0);
    EXPECT_EQ(title::ReadLong(header + title::kHdrBackground), 0x00FFFFFF);
    // This is the version of the title format, which is separate from version 3 of the
    // preferences.
    EXPECT_EQ(title::ReadShort(header + title::kHdrVersion), 1);
    EXPECT_EQ(record.idle, 1);
    EXPECT_EQ(record.penSize.x, 1);
    EXPECT_EQ(record.textSettings.size, 36);
}

TEST_F(PrefsThroughWindows, StoredVersionThreeIsUsedAndVersionTwoIgnored) {
    struct Case { int16_t version; int16_t expectedWidth; };
    // Versions 2 and 4 surround the accepted one, so the check has to be for exactly 3; a test for
    // "at least 3" would let 4 through and give a width of 400.
    for (const Case c : {Case{3, 400}, Case{2, 320}, Case{4, 320}}) {
        TitlePrefs prefs = title::DefaultTitlePrefs();
        prefs.SetShort(title::kPrefVersion, c.version);
        prefs.SetShort(title::kPrefWidth, 400);
        prefs.SetShort(title::kPrefHeight, 300);
        // A second value that differs from the default shows that a block with the wrong version
        // is rejected whole, not just its frame size.
        prefs.SetShort(title::kPrefPenWidth, 7);
        // Stored anew in each round, because closing the previous window wrote that window's own
        // settings.
        StorePrefs(prefs);
        const HWND window = OpenNew();
        ASSERT_NE(window, 0) << "version " << c.version;
        const RECT frame = FrameOf(Record(window));
        EXPECT_EQ(frame.right - frame.left, c.expectedWidth) << "version " << c.version;
        EXPECT_EQ(Record(window).penSize.x, c.version == 3 ? 7 : 1) << "version " << c.version;
        Close(window);
    }
}

TEST_F(PrefsThroughWindows, ClosingStoresTheWindowsSettings) {
    const HWND window = OpenNew();
    ASSERT_NE(window, 0);
    title::TitleWindowRecord& record = Record(window);
    // Pen, draft, text size and shadow style are all moved off their defaults of 1, 0, 36 and 2,
    // so writing back the defaults would fail the checks.
    record.penSize = POINT{5, 5};
    record.draft = 1;
    record.textSettings.size = 2;   // stored no smaller than 4
    record.shadowStyle = 1;
    Close(window);
    // Read after the close, because closing is what writes the settings. From here on only the
    // stored copy is examined, not the record.
    const TitlePrefs stored = StoredPrefs();
    EXPECT_EQ(stored.Short(title::kPrefVersion), 3);
    EXPECT_EQ(stored.Short(title::kPrefWidth), 320);
    EXPECT_EQ(stored.Short(title::kPrefPenWidth), 5);
    EXPECT_EQ(stored.Byte(title::kPrefDraft), 1);
    // The size of 2 set above is raised to the lower limit of 4 on its way into the preferences.
    EXPECT_EQ(stored.Short(title::kPrefFontSize), 4);
    EXPECT_EQ(stored.Short(title::kPrefShadowStyle), 1);
}

TEST_F(PrefsThroughWindows, FreeAspectIsForcedUnlessTheFrameIsFourByThree) {
    struct Case { int16_t width, height; uint8_t preferred, expected; };
    // Three quarters of the width is the 4:3 height. At width 320 that is 240, so 239 and 241 are
    // one row off and pass, while 242 is two off and is forced. Width 322 gives 241.5, which is
    // 1.5 from 240 and passes. The case preferring 1 at 320 x 240 shows that an exact 4:3 frame
    // does not switch the setting off.
    for (const Case c : {Case{320, 240, 0, 0}, Case{320, 250, 0, 1}, Case{320, 241, 0, 0}, Case{320, 239, 0, 0},
                         Case{320, 242, 0, 1}, Case{322, 240, 0, 0}, Case{320, 240, 1, 1}, Case{400, 400, 0, 1}}) {
        TitlePrefs prefs = title::DefaultTitlePrefs();
        prefs.SetShort(title::kPrefWidth, c.width);
        prefs.SetShort(title::kPrefHeight, c.height);
        prefs.SetByte(title::kPrefFreeAspect, c.preferred);
        StorePrefs(prefs);
        const HWND window = OpenNew();
        ASSERT_NE(window, 0);
        EXPECT_EQ(Record(window).freeAspect, c.expected)
            << c.width << " x " << c.height << " preferring " << int{c.preferred};
        Close(window);
    }
}

TEST_F(PrefsThroughWindows, NewTitleFallsBackToSmallerFramesAndStoresTheFallbackSizes) {
    // largestFrame counts pixels, so width times height minus one refuses exactly that size and
    // lets the smaller ones through.
    struct Case { int32_t largestFrame; int16_t width, height, storedWidth, storedHeight; };
    // 640 x 480 needs 307200 pixels and 320 x 240 needs 76800. With a limit of 307199 the title
    // opens at 320 x 240 but 160 x 120 is stored; with 76799 it opens at 160 x 120 and the same
    // size is stored.
    for (const Case c : {Case{640 * 480 - 1, 320, 240, 160, 120}, Case{320 * 240 - 1, 160, 120, 160, 120}}) {
        TitlePrefs prefs = title::DefaultTitlePrefs();
        prefs.SetShort(title::kPrefWidth, 640);
        prefs.SetShort(title::kPrefHeight, 480);
        StorePrefs(prefs);
        FailFramesLargerThan(c.largestFrame);
        const HWND window = OpenNew();
        // -1 lifts the limit. This stands before the assertion, so a failed open cannot leave the
        // limit in force by ending the test early.
        FailFramesLargerThan(-1);
        ASSERT_NE(window, 0) << "frames up to " << c.largestFrame;
        const RECT frame = FrameOf(Record(window));
        EXPECT_EQ(frame.right - frame.left, c.width) << "frames up to " << c.largestFrame;
        EXPECT_EQ(frame.bottom - frame.top, c.height) << "frames up to " << c.largestFrame;
        Close(window);
        const TitlePrefs stored = StoredPrefs();
        EXPECT_EQ(stored.Short(title::kPrefWidth), c.storedWidth) << "frames up to " << c.largestFrame;
        EXPECT_EQ(stored.Short(title::kPrefHeight), c.storedHeight) << "frames up to " << c.largestFrame;
    }
}

TEST_F(PrefsThroughWindows, NoFrameAtAnySizeShowsTheMemoryAlertAndLeavesNothing) {
    const int32_t blocksBefore = LiveBlockCount();
    // One pixel short of the smallest fallback, 160 x 120 = 19200, so each step down fails as
    // well.
    FailFramesLargerThan(160 * 120 - 1);
    QueueKey(VK_RETURN);   // answers the alert
    const size_t queued = PendingInputCount();
    uint8_t result = 0;
    EXPECT_EQ(OpenNew(&result), 0);
    EXPECT_EQ(result, kNewNoTitle);
    EXPECT_LT(PendingInputCount(), queued) << "the alert was not shown";
    // The failed attempts must give back whatever they had allocated before the alert.
    EXPECT_EQ(LiveBlockCount(), blocksBefore);
}

TEST_F(PrefsThroughWindows, ExistingTitleIsNeverResized) {
    Handle title = title_test::EmptyTitle();
    const auto path = WriteTitle("existing.vnt", title);
    DisposeBlock(title);
    // The title needs 76800 pixels and only 76799 are allowed. A new title would now drop to 160 x
    // 120; an existing one has to fail, because its size belongs to the file.
    FailFramesLargerThan(320 * 240 - 1);
    QueueKey(VK_RETURN);
    const size_t queued = PendingInputCount();
    uint8_t result = 0;
    EXPECT_EQ(OpenFile(path, &result), 0);
    EXPECT_EQ(result, kNewNoTitle);
    EXPECT_LT(PendingInputCount(), queued) << "the alert was not shown";
    // Must be lifted before the second open, which needs the full frame.
    FailFramesLargerThan(-1);
    // The file is as it was, and opens at its own size.
    const HWND window = OpenFile(path);
    ASSERT_NE(window, 0);
    const RECT frame = FrameOf(Record(window));
    // Compares the edges themselves, so the frame must also start at 0, 0 for the size to be 320 x
    // 240.
    EXPECT_EQ(frame.right, 320);
    EXPECT_EQ(frame.bottom, 240);
}

}  // namespace
}  // namespace window_test
