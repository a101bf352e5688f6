// XNEW, XDISPOSE and WEP: opening a title in a Title window and closing it.
#include "plugin/title_entry.h"

#include <cstring>

#include "color/colour_area.h"
#include "dialogs/status_info.h"
#include "document/new_title.h"
#include "document/title_file.h"
#include "document/title_format.h"
#include "host/alerts.h"
#include "host/dispatch.h"
#include "host/files.h"
#include "host/frames.h"
#include "host/globals.h"
#include "host/items.h"
#include "host/strings.h"
#include "host/window_frames.h"
#include "host/windows.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "plugin/clip_info.h"
#include "plugin/no_exceptions.h"
#include "plugin/title_prefs.h"
#include "window/missing_fonts.h"
#include "window/title_caption.h"
#include "window/title_host_record.h"
#include "window/title_window.h"
#include "window/window_constants.h"
#include "window/window_routing.h"

namespace title {
namespace {

constexpr uint32_t kTitleFileType = FourCharCode("Ttl1");
constexpr int16_t kMemoryAlertEntry = 1;
// The host's file record of a new title.
constexpr int kNewFileColors = 300;
// Measured from the file record's start, this and the flag below are 292 + 12 and 292 + 14, the
// depth and flag places in the host's copy of the clip information; the colours at 300 are 292 + 8
// likewise.
constexpr int kNewFileDepth = 304;
constexpr int kNewFileFlag = 306;
// FitPreviewFrame steps a new title down to the large pair first and then to this one, and
// StoredFrameSize picks from the same two pairs, so both functions must agree on them.
constexpr int16_t kSmallFallbackWidth = 160;
constexpr int16_t kSmallFallbackHeight = 120;
constexpr int16_t kLargeFallbackWidth = 320;
constexpr int16_t kLargeFallbackHeight = 240;
constexpr int32_t kUnitsPerSecond = 600;

// What the three openers hand back. With `ok` set, the caller owns one hold on `item` and, for a
// new title, the `newTitle` block; otherwise the opener has already released whatever it took.
// `error` stays 0 when a failure came without an error code.
struct OpenedFile {
    FileRef ref = 0;
    ItemId item = 0;
    Handle newTitle = nullptr;   // set for a new title
    int16_t error = 0;           // CheckFile's error when it failed
    bool ok = false;
};

// The clip record of a new title item: a still of the host's default length.
void BuildClipRecord(uint8_t* clip) {
    // Fields not written below keep the value of all bits set, so a field added to the record
    // starts as -1 rather than 0.
    std::memset(clip, 0xFF, kClipRecordSize);
    WriteShort(clip, 0);
    WriteShort(clip + 2, 64);
    const uint8_t* globals = GetHostGlobals();
    const int32_t still = GlobalsShortAt(globals, kGlobalsStillLengthOffset);
    const int32_t rate = GlobalsShortAt(globals, kGlobalsFrameRateOffset);
    // The length is in 600ths of a second, one frame short of the still length: 31 frames at a
    // rate of 30 give (30 * 600) / 30 = 600. Multiplying before dividing keeps the fraction of a
    // second, and a rate of 0 gives length 0 instead of a division by zero.
    const int32_t length = rate != 0 ? ((still - 1) * kUnitsPerSecond) / rate : 0;
    WriteLong(clip + kClipRecordLengthOffset, length + kClipStillFlag);
}

// Opens the file a host file specification names and makes an item for it. The reference from
// ResolveFileSpec is released on every path after it was obtained; on success its number stays in
// `file.ref`, usable because the item keeps the file.
OpenedFile OpenFromSpec(int32_t fileSpec, int16_t item) {
    OpenedFile file;
    file.ref = ResolveFileSpec(fileSpec, item, 0, kTitleFileType);
    if (file.ref == 0) return file;
    file.error = CheckFile(file.ref, nullptr, 0);
    if (file.error != 0) {
        ReleaseFileRef(file.ref);
        return file;
    }
    uint8_t clip[kClipRecordSize];
    BuildClipRecord(clip);
    file.item = NewItemForFile(file.ref, clip);
    if (file.item == 0) {
        // The host makes clips of the files it knows: this one is none.
        file.error = kNotATitleError;
        ReleaseFileRef(file.ref);
        return file;
    }
    ReleaseFileRef(file.ref);   // the item holds the file now
    file.ok = true;
    return file;
}

OpenedFile OpenFromItem(int16_t item) {
    OpenedFile file;
    if (!ItemExists(item)) return file;
    // Takes a hold of our own on the caller's item, so that the ReleaseItem in CloseTitleWindow or
    // DiscardUnopened balances this call and not the caller's hold.
    RetainItem(item);
    file.ref = GetItemFile(item);
    file.error = CheckFile(file.ref, nullptr, 0);
    if (file.error != 0) {
        ReleaseItem(item);
        return file;
    }
    file.item = item;
    file.ok = true;
    return file;
}

// Describes a title that has no file contents yet, in the places XGETINFO fills after reading a
// header. It differs in one bit: the flag bit at 331 is set here, whereas XGETINFO clears it.
// Without a host record nothing is marked and opening carries on.
void MarkNewFileRecord(FileRef ref, const RECT& frame) {
    uint8_t* record = GetFileInfo(ref);
    if (record == nullptr) return;
    WriteRect(record + clip_info::kHostCopy, frame);
    WriteLong(record + kNewFileColors, clip_info::kReadColors);
    WriteShort(record + kNewFileDepth, clip_info::kReadDepth);
    WriteShort(record + kNewFileFlag, 1);
    record[clip_info::kHostWrittenByPlugin] = 1;
    record[clip_info::kHostReservedCopy] = 0;
    record[clip_info::kHostFlags] |= clip_info::kHostFlagBit;
}

// Asks the host for a new file, builds an empty title from the preferences and makes an item for
// the file. The title block exists only in memory here; nothing is written to the file.
OpenedFile OpenNewTitle(const TitlePrefs& prefs) {
    OpenedFile file;
    NewFileMessage message;
    SendHostMessage(GetHostHandler(kHostSelector), &message);
    file.ref = message.fileRef;
    if (file.ref == 0) return file;
    const NewTitleSettings settings{prefs.Short(kPrefWidth),        prefs.Short(kPrefHeight),
                                    prefs.Long(kPrefBackground),    prefs.Long(kPrefSafeBackground),
                                    prefs.Byte(kPrefTransparent),   prefs.Byte(kPrefShowSafeTitles),
                                    prefs.Byte(kPrefSafeColors)};
    file.newTitle = NewTitle(settings);
    if (file.newTitle == nullptr) {
        ReleaseFileRef(file.ref);
        return file;
    }
    MarkNewFileRecord(file.ref, ReadRect(*file.newTitle + kHdrFrame));
    uint8_t clip[kClipRecordSize];
    BuildClipRecord(clip);
    file.item = NewItemForFile(file.ref, clip);
    // Released whether or not the item was made: on success the item holds the file, and on
    // failure nothing needs it any more.
    ReleaseFileRef(file.ref);
    if (file.item == 0) {
        DisposeBlock(file.newTitle);
        file.newTitle = nullptr;
        return file;
    }
    file.ok = true;
    return file;
}

// Why a file the reader refused is no title, for the alert: from its header.
int16_t WhyNotATitle(int16_t number) {
    uint8_t header[kHeaderSize] = {};
    int32_t count = kHeaderSize;
    // ReadTitleFile has already moved the position, so the header must be sought again from the
    // start.
    if (SetFilePosition(number, kFromStart, 0) != 0) return kEndOfFileError;
    ReadFile(number, &count, header);   // a short read leaves count as far as it got
    // The tests run from the least to the most of the header needed. A 3-byte file has no whole
    // tag and is not a title; a 20-byte file with the right tag ended too early; only a full
    // header has its version looked at.
    if (count < 4 || ReadLong(header + kHdrTag) != kTitleTag) return kNotATitleError;
    if (count < kHeaderSize) return kEndOfFileError;
    if (ReadShort(header + kHdrVersion) != kFormatVersion) return kUnknownVersionError;
    return kDamagedTitleError;
}

// Returns the title block, which the caller then owns, or nullptr with the reason in *error.
// *error is not touched on success.
Handle ReadExistingTitle(FileRef ref, int16_t* error) {
    const int16_t number = OpenFile(ref, kOpenForReading);
    if (number < 0) {
        *error = number;
        return nullptr;
    }
    Handle title = nullptr;
    if (ReadTitleFile(number, &title) != 0) {
        title = nullptr;
        *error = WhyNotATitle(number);
    }
    // Closed only after WhyNotATitle, which reads through the same open file number. A failed
    // OpenFile returns earlier, with nothing to close.
    CloseFile(ref);
    return title;
}

uint8_t FileAlert(int16_t error) {
    // The low byte of the error is the entry number in the list of messages, so negative host
    // errors land in its upper part: -1 becomes 255.
    HostAlert(0, 0, kFileAlertList, kFileAlertEntry, kFileErrorList, static_cast<int16_t>(error & 0xFF));
    return kNewNoTitle;
}

uint8_t MemoryAlert() {
    HostAlert(0, 0, kStringList, kMemoryAlertEntry, 0, 0);
    return kNewNoTitle;
}

// Free aspect unless the frame is 4:3 to within a pixel.
uint8_t FreeAspectFor(const RECT& frame, uint8_t preferred) {
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // Dividing first drops the remainder: widths 320 to 323 all give 240, so heights 239 to 241
    // keep the preference and 242 forces free aspect.
    const int threeQuarters = 3 * (width / 4);
    return (height < threeQuarters - 1 || height > threeQuarters + 1) ? uint8_t{1} : preferred;
}

// Makes the preview frame, falling back to smaller frames for a new title;
// on failure, NewFrame's error.
int16_t FitPreviewFrame(TitleWindowRecord& record, bool isNew) {
    // Each round takes the frame size afresh from the title, so the smaller rectangle written at
    // the bottom is what the next round tries. A new 640 x 480 title goes to 320 x 240, then 160 x
    // 120, and then gives up, which bounds the loop. An existing title is never resized: its first
    // failure is returned.
    for (;;) {
        if (record.previewFrame != 0) DisposeFrame(record.previewFrame);
        record.previewFrame = 0;
        const RECT frame = TitleFrameRect(record);
        const int16_t made = NewFrame(&record.previewFrame, &frame);
        if (made == 0 && record.previewFrame != 0) return 0;
        record.previewFrame = 0;
        // NewFrame can report success and still leave no frame; that counts as being out of
        // memory.
        const int16_t error = made != 0 ? made : kMemFullError;
        if (!isNew) return error;
        const int width = frame.right - frame.left, height = frame.bottom - frame.top;
        RECT smaller{};
        if (width > kLargeFallbackWidth || height > kLargeFallbackHeight) {
            smaller = RECT{0, 0, kLargeFallbackWidth, kLargeFallbackHeight};
        } else if (width > kSmallFallbackWidth || height > kSmallFallbackHeight) {
            smaller = RECT{0, 0, kSmallFallbackWidth, kSmallFallbackHeight};
        } else {
            return error;
        }
        WriteRect(*record.title + kHdrFrame, smaller);
        // Remembered so that StoredFrameSize does not keep a size that could not be made.
        record.sizeFellBack = 1;
    }
}

// The palette frame: the strip's width by its template height.
bool MakePaletteFrame(HWND window, TitleWindowRecord& record) {
    const RECT edge = PartRect(window, kPaletteEdgeItem);
    const RECT palette{0, 0, edge.right, edge.bottom};
    return NewFrame(&record.paletteFrame, &palette) == 0 && record.paletteFrame != 0;
}

// Releases what XNEW made before the window existed.
void DiscardUnopened(Handle recordHandle) {
    // Works on a half-filled record because the block started cleared: a null or 0 field was never
    // set. It must not be used once the window exists; from then on CloseTitleWindow does the
    // releasing.
    auto* record = reinterpret_cast<TitleWindowRecord*>(*recordHandle);
    if (record->title != nullptr) DisposeBlock(record->title);
    if (record->previewFrame != 0) DisposeFrame(record->previewFrame);
    if (record->item != 0) ReleaseItem(record->item);
    UnlockBlock(recordHandle);
    DisposeBlock(recordHandle);
}

void FinishWindow(HWND window, TitleWindowRecord& record) {
    FitPaletteToFont(window, record);
    SetPaletteMetrics(window, record);
    SetUpColourControls(window, record);
    record.windowFrame = NewWindowFrame(window);
    RenewCaption(window, record.item);
    MakeScrollBars(window, record);
    FitWindowToTitle(window, record);
    LayoutWindow(window);
    SetScrollRanges(window);
    // Set before the window is shown, so that painting caused by showing it already finds the
    // preview due for rendering.
    record.reRender = 1;
    ShowWindow(window, SW_SHOW);
    HostWindowShown(window);
}

uint8_t OpenTitleWindow(int32_t fileSpec, int16_t item, HWND* windowOut) {
    const HWND frameWindow = GetHostFrameWindow();
    const HINSTANCE instance = frameWindow != 0 ? GetWindowWord(frameWindow, GWW_HINSTANCE) : 0;
    const TitlePrefs prefs = FetchTitlePrefs();

    // A file specification wins over an item, which is then only passed on to ResolveFileSpec;
    // with both 0 a new title is made.
    OpenedFile file = fileSpec != 0 ? OpenFromSpec(fileSpec, item)
                      : item != 0   ? OpenFromItem(item)
                                    : OpenNewTitle(prefs);
    if (!file.ok) return FileAlert(file.error);
    const bool isNew = file.newTitle != nullptr;

    // Cleared memory matters: both DiscardUnopened and CloseTitleWindow take a zero field to mean
    // there is nothing to release.
    Handle recordHandle = NewClearBlock(sizeof(TitleWindowRecord));
    if (recordHandle == nullptr) {
        // The record that would own these does not exist yet, so DiscardUnopened cannot be used
        // and they are released by hand.
        if (file.newTitle != nullptr) DisposeBlock(file.newTitle);
        ReleaseItem(file.item);
        return MemoryAlert();
    }
    LockBlock(recordHandle);   // stays put for the window's life
    auto& record = *reinterpret_cast<TitleWindowRecord*>(*recordHandle);
    record.resourceFile = GetCurrentResFile();
    record.fileReference = file.ref;
    record.item = file.item;
    record.helpMessage = RegisterWindowMessage(kHelpMessageName);

    if (isNew) {
        // Ownership passes to the record here; from now on the title is disposed of through it
        // alone.
        record.title = file.newTitle;
    } else {
        int16_t error = 0;
        record.title = ReadExistingTitle(file.ref, &error);
        if (record.title == nullptr) {
            DiscardUnopened(recordHandle);
            return FileAlert(error);
        }
    }

    record.idle = 1;
    // Judged on the frame as opened, before FitPreviewFrame may replace it with a 4:3 fallback.
    record.freeAspect = FreeAspectFor(TitleFrameRect(record), prefs.Byte(kPrefFreeAspect));
    if (const int16_t error = FitPreviewFrame(record, isNew)) {
        DiscardUnopened(recordHandle);
        // A frame no host frame can be is the file's fault, not memory's.
        return error == kFrameSizeError ? FileAlert(kFrameTooLargeError) : MemoryAlert();
    }
    ClearStatusLine(record);
    ApplyPrefsToWindow(prefs, record);
    ClearSelectionMarks(record);

    const HWND window = CreateTitleWindow(instance, frameWindow, recordHandle);
    if (window == 0) {
        DiscardUnopened(recordHandle);
        return kNewNoWindow;
    }
    CheckMissingFonts(window, record.title);
    if (!MakePaletteFrame(window, record)) {
        HostAlert(0, 0, kStringList, kMemoryAlertEntry, 0, 0);
        // The window now owns the record, so the full closing path is needed. Preferences are not
        // stored, since the user never got to change anything in this window.
        CloseTitleWindow(window, StorePrefs::kNo);
        return kNewNoTitle;
    }
    FinishWindow(window, record);
    *windowOut = window;
    // The only path that writes *windowOut; after any failure the caller's variable is as it was.
    return kNewOpened;
}

// The frame size the preferences keep: the title's, or after a fallback at
// opening the smaller fallback sizes.
POINT StoredFrameSize(const TitleWindowRecord& record) {
    const RECT frame = TitleFrameRect(record);
    int16_t width = static_cast<int16_t>(frame.right - frame.left);
    int16_t height = static_cast<int16_t>(frame.bottom - frame.top);
    if (record.sizeFellBack != 0) {
        // Each side is stepped down on its own: a fallen-back 320 x 240 frame is stored as 160 x
        // 120, while one that is larger again, say 640 x 480, is stored as 320 x 240.
        width = width <= kLargeFallbackWidth ? kSmallFallbackWidth : kLargeFallbackWidth;
        height = height <= kLargeFallbackHeight ? kSmallFallbackHeight : kLargeFallbackHeight;
    }
    return POINT{width, height};
}

void DisposeFrameIfAny(FrameId frame) {
    if (frame != 0) DisposeFrame(frame);
}

}  // namespace

// Undoes OpenTitleWindow in three stages: work that needs the live window and title, then removing
// the window, then freeing the blocks, frames and regions. A window without a title record is left
// alone.
void CloseTitleWindow(HWND window, StorePrefs store) {
    TitleWindowRecord* found = TitleRecordOf(window);
    if (found == nullptr) return;
    TitleWindowRecord& record = *found;
    // Both handles are fetched now because RemoveWindowData below cuts the link from the window to
    // them, and they are disposed of last.
    Handle hostRecord = GetWindowData(window);
    Handle recordHandle = HostRecordWindowRecord(hostRecord);
    if (store == StorePrefs::kYes) {
        const POINT size = StoredFrameSize(record);
        StoreTitlePrefs(PrefsFromWindow(record, size.x, size.y));
    }
    ClearStatusLine(record);
    if (record.backgroundClip != 0) ReleaseItem(record.backgroundClip);
    // Has to come while the window and the title block still exist, as it is handed both.
    CommitTextEdit(window, record);
    AnnounceCaption(window, kWithdrawCaption);
    ReleaseItem(record.item);

    if (record.horizontalScrollBar != 0) DestroyWindow(record.horizontalScrollBar);
    if (record.verticalScrollBar != 0) DestroyWindow(record.verticalScrollBar);
    // The data goes before the window, so messages sent during DestroyWindow no longer lead to a
    // record about to be freed. The record itself stays valid for RemoveTitleMenus and the
    // releases below.
    RemoveWindowData(window);
    DestroyWindow(window);
    RemoveTitleMenus(window, record);

    if (record.title != nullptr) DisposeBlock(record.title);
    for (HRGN region : record.colourAreaRegions) {
        if (region != 0) DeleteObject(region);
    }
    DisposeFrameIfAny(record.previewFrame);
    DisposeFrameIfAny(record.paletteFrame);
    DisposeFrameIfAny(record.windowFrame);
    if (record.undoCopy != nullptr) DisposeBlock(record.undoCopy);
    if (record.previewMask.bits != nullptr) DisposeBlock(record.previewMask.bits);
    // `record` refers into this block, so every use of it must come before this point.
    UnlockBlock(recordHandle);
    DisposeBlock(recordHandle);
    DisposeBlock(hostRecord);
}

// Polls `done` without pausing until it returns a nonzero value, which is passed on, or until
// `limitMs` has gone by, which gives 0. `done` is asked before the clock, so even a limit of 0
// asks once.
int32_t WaitForDrawing(int32_t (*done)(), uint32_t (*clock)(), uint32_t limitMs) {
    const uint32_t start = clock();
    for (;;) {
        if (const int32_t value = done()) return value;
        // The unsigned difference survives the clock wrapping round: from 0xFFFFFFF0 to 0x10 it is
        // 32.
        if (clock() - start >= limitMs) return 0;
    }
}

}  // namespace title

VT_EXPORT uint8_t XNEW(int32_t fileSpec, int16_t item, int32_t, HWND* windowOut) {
    // Checked before anything is opened, as there would be no way to hand the window back.
    if (windowOut == nullptr) return kNewNoWindow;
    return title::WithoutExceptions(kNewNoTitle, [&] { return title::OpenTitleWindow(fileSpec, item, windowOut); });
}

VT_EXPORT int32_t XDISPOSE(HWND window) {
    // The host gets 0 whether closing finished or an exception cut it short.
    return title::WithoutExceptions(int32_t{0}, [&] {
        title::CloseTitleWindow(window, title::StorePrefs::kYes);
        return int32_t{0};
    });
}

// The exit procedure of a 16-bit Windows library, where 1 reports success.
VT_EXPORT int16_t WEP(int16_t) { return 1; }
