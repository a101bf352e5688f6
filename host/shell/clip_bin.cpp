// The clip bin: the clips of the editor (every host item: open titles and
// imported stills), each with a small picture and its name, dragged from
// here onto a Title window to become its background clip.
#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

#include "clip_thumbnails.h"
#include "editor_shell.h"
#include "host/file_errors.h"
#include "host/globals.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "shell_windows.h"

namespace {

// Paints the host's item list as rows of picture and name, and turns mouse input on a row into a
// clip drag. The window procedure remembers the pressed clip in the bin state, reports each move
// to the shell through DragClipOver and ends with DropClip. The shell methods find the Title
// window under the pointer and send it plug-in messages, keeping dragTarget_ so that a window the
// drag leaves can be told. ImportClip adds new items, and pictures are cached by item and change
// count.
constexpr int kHeaderHeight = 20;
// 36 pixels of picture and 8 of gap make 44, so rows start at 24, 68, 112 and so on. PaintBin and
// ClipAtRow both rely on this step.
constexpr int kRowHeight = kThumbnailHeight + 8;
constexpr int kPictureLeft = 6;

// A nonzero dragged means a drag is under way; it is set on button down and cleared on button up.
struct BinState {
    std::map<std::pair<ItemId, int32_t>, std::vector<uint32_t>> thumbnails;   // by item and change count
    ItemId dragged = 0;
};

BinState& Bin() {
    static BinState state;
    return state;
}

// Returns a reference into the cache, valid until the clip's change count moves and a later call
// replaces the entry.
const std::vector<uint32_t>& ThumbnailOf(ItemId clip) {
    const auto key = std::make_pair(clip, GetItemChangeCount(clip));
    auto found = Bin().thumbnails.find(key);
    if (found == Bin().thumbnails.end()) {
        // Pictures of the clip's earlier versions are never shown again.
        std::erase_if(Bin().thumbnails, [clip](const auto& entry) { return entry.first.first == clip; });
        EditorShell* shell = CurrentShell();
        std::vector<uint32_t> picture = shell ? MakeClipThumbnail(clip, shell->Plugin()) : std::vector<uint32_t>{};
        // An empty picture is stored too, so a clip that cannot be drawn is not rendered again at
        // every paint until it changes.
        found = Bin().thumbnails.emplace(key, std::move(picture)).first;
    }
    return found->second;
}

void DrawThumbnail(HDC dc, int left, int top, const std::vector<uint32_t>& pixels) {
    // The border lies one pixel outside the picture, so it covers none of the thumbnail.
    const RECT frame{static_cast<int16_t>(left - 1), static_cast<int16_t>(top - 1),
                     static_cast<int16_t>(left + kThumbnailWidth + 1), static_cast<int16_t>(top + kThumbnailHeight + 1)};
    FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (pixels.empty()) {
        const RECT inside{static_cast<int16_t>(left), static_cast<int16_t>(top),
                          static_cast<int16_t>(left + kThumbnailWidth), static_cast<int16_t>(top + kThumbnailHeight)};
        FillRect(dc, &inside, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        return;
    }
    for (int y = 0; y < kThumbnailHeight; ++y)
        for (int x = 0; x < kThumbnailWidth; ++x)
            SetPixel(dc, left + x, top + y, pixels[static_cast<size_t>(y * kThumbnailWidth + x)]);
}

void PaintBin(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    RECT header{0, 0, client.right, kHeaderHeight};
    FillRect(dc, &header, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, "Clips", -1, &header, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    int top = kHeaderHeight + 4;
    for (ItemId clip : shellwindows::ListedClips()) {
        DrawThumbnail(dc, kPictureLeft, top, ThumbnailOf(clip));
        char name[kItemNameSize] = {};
        GetItemName(clip, name);
        RECT text{static_cast<int16_t>(kPictureLeft + kThumbnailWidth + 6), static_cast<int16_t>(top),
                  static_cast<int16_t>(client.right - 2), static_cast<int16_t>(top + kThumbnailHeight)};
        DrawText(dc, name, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        top += kRowHeight;
    }
    EndPaint(window, &paint);
}

ItemId ClipAtRow(int y) {
    if (y < kHeaderHeight + 4) return 0;
    const size_t row = static_cast<size_t>((y - kHeaderHeight - 4) / kRowHeight);
    const std::vector<ItemId> clips = shellwindows::ListedClips();
    return row < clips.size() ? clips[row] : 0;
}

POINT ScreenPointOf(HWND window, LPARAM lParam) {
    // The words are read as signed because a captured mouse can be left of or above the window:
    // 0xFFF6 is -10, not 65526.
    POINT point{static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))),
                static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
    ClientToScreen(window, &point);
    return point;
}

}  // namespace

std::vector<ItemId> shellwindows::ListedClips() {
    std::vector<ItemId> clips;
    for (Handle entry = GlobalsHandleAt(GetHostGlobals(), kGlobalsItemListOffset); entry != nullptr;
         entry = GlobalsHandleAt(*entry, kItemListNextOffset)) {
        clips.push_back(GlobalsShortAt(*entry, kItemListIdOffset));
    }
    return clips;
}

namespace shellwindows {

LRESULT ClipBin(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    EditorShell* shell = CurrentShell();
    switch (message) {
        case WM_PAINT: PaintBin(window); return 0;
        case WM_LBUTTONDOWN:
            Bin().dragged = ClipAtRow(static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam))));
            // With the capture, moves and the button release still arrive here once the pointer is
            // over a Title window.
            if (Bin().dragged != 0) SetCapture(window);
            return 0;
        case WM_MOUSEMOVE:
            if (Bin().dragged != 0 && shell != nullptr) shell->DragClipOver(Bin().dragged, ScreenPointOf(window, lParam));
            return 0;
        case WM_LBUTTONUP:
            if (Bin().dragged != 0) {
                // The drag is cleared before the capture goes and the drop is sent, so messages
                // handled during those calls find no drag in progress.
                const ItemId clip = std::exchange(Bin().dragged, ItemId{0});
                ReleaseCapture();
                if (shell != nullptr) shell->DropClip(clip, ScreenPointOf(window, lParam));
            }
            return 0;
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace shellwindows

// ---- The shell's clip calls ----

ItemId EditorShell::ImportClip(const std::string& path) {
    const FileRef ref = NewFileRef(path.c_str());
    if (ref == 0) return 0;
    uint8_t clipRecord[kClipRecordSize] = {};
    const int32_t length = kClipStillFlag;
    std::memcpy(clipRecord + kClipRecordLengthOffset, &length, sizeof length);
    ItemId clip = 0;
    const int16_t unreadable = CheckFile(ref, nullptr, 0);
    if (unreadable == 0) clip = NewItemForFile(ref, clipRecord);
    ReleaseFileRef(ref);
    if (clip == 0) {
        lastProblem_ = unreadable != 0 ? path + " cannot be read: " + FileErrorReason(unreadable, FileAction::kReading)
                                       : path + " is neither a title nor a picture";
        return 0;
    }
    binClips_.push_back(clip);
    InvalidateRect(clipBin_, nullptr, TRUE);
    return clip;
}

HWND EditorShell::TitleAt(POINT screen) const {
    // The search climbs from the window under the point through its parents, so a point over a
    // control inside a Title window still finds the title.
    for (HWND window = WindowFromPoint(screen); window != 0; window = GetParent(window)) {
        if (std::find(titles_.begin(), titles_.end(), window) != titles_.end()) return window;
    }
    return 0;
}

namespace {

PluginMessage DragMessage(int32_t code, ItemId clip, POINT screen) {
    PluginMessage message;
    message.code = code;
    // y goes in the high word and x in the low: (300, 200) becomes 200 * 65536 + 300 = 13107500.
    // The 16-bit casts keep the sign bits of a negative x out of y.
    message.longAt4 = static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(screen.y)) << 16) |
                                           static_cast<uint16_t>(screen.x));
    message.longAt8 = MakeDragRef(clip);
    message.flagsAt16 = (GetItemKind(clip) & kItemHasPicture) != 0 ? 1 : 0;
    return message;
}

}  // namespace

// A window the drag has left is told of a drop outside its drawing area,
// which takes its highlight away and does nothing else.
void EditorShell::LeaveDragTarget(ItemId clip, POINT screen, HWND next) {
    // Moves within the same title end here, so it gets no leave message between two drag messages.
    if (dragTarget_ == 0 || dragTarget_ == next) return;
    // The target may have closed during the drag; only a window still listed as a title is sent
    // the message.
    if (std::find(titles_.begin(), titles_.end(), dragTarget_) != titles_.end()) {
        PluginMessage away = DragMessage(kDragRefDropMessage, clip, screen);
        SendPluginMessage(dragTarget_, &away);
    }
    dragTarget_ = 0;
}

bool EditorShell::DragClipOver(ItemId clip, POINT screen) {
    const HWND title = TitleAt(screen);
    // The old target is told before the new one is recorded, since LeaveDragTarget reads and
    // clears dragTarget_.
    LeaveDragTarget(clip, screen, title);
    if (title == 0) return false;
    dragTarget_ = title;
    PluginMessage message = DragMessage(kDragRefOverMessage, clip, screen);
    SendPluginMessage(title, &message);
    return true;
}

bool EditorShell::DropClip(ItemId clip, POINT screen) {
    const HWND title = TitleAt(screen);
    LeaveDragTarget(clip, screen, title);
    // When the drop lands on the current target, LeaveDragTarget returns early and leaves it set,
    // so it is cleared here before the message goes out.
    dragTarget_ = 0;
    if (title == 0) return false;
    PluginMessage message = DragMessage(kDragRefDropMessage, clip, screen);
    SendPluginMessage(title, &message);
    return true;
}
