// XGETVIDEO: reads the title file, prepares the frame's background and draws
// every object through the mask at 4 × the output size.
#include "plugin/import_video.h"

#include <optional>

#include "document/title_file.h"
#include "document/title_format.h"
#include "document/title_records.h"
#include "host/memory.h"
#include "plugin/frame_fill.h"
#include "plugin/import_exports.h"
#include "plugin/import_mask.h"
#include "plugin/no_exceptions.h"
#include "render/pending_background.h"
#include "render/render_shortcuts.h"

namespace {

// The title file, open and read; closed and disposed of at the end.
class OpenTitle {
public:
    explicit OpenTitle(FileRef fileRef) : fileRef_(fileRef) {
        if (GetFileInfo(fileRef) == nullptr) return;
        const int16_t number = OpenFile(fileRef, kOpenForReading);
        if (number < 0) return;
        open_ = true;
        if (title::ReadTitleFile(number, &title_) != 0) title_ = nullptr;
    }
    ~OpenTitle() {
        if (title_ != nullptr) DisposeBlock(title_);
        if (open_) CloseFile(fileRef_);
    }
    OpenTitle(const OpenTitle&) = delete;
    OpenTitle& operator=(const OpenTitle&) = delete;
    Handle title() const { return title_; }

private:
    FileRef fileRef_;
    bool open_ = false;
    Handle title_ = nullptr;
};

// The background is left pending, each row written as the first object
// reaches it, the rest after the last object. A transparent (keyed) one is
// the colour with alpha 0, as filling the frame through the host and then
// setting its alpha leaves it; with the shortcuts off it is done that way.
std::optional<render::PendingBackground> PrepareBackground(FrameId frameId, Handle frame, const uint8_t* header,
                                                           const int32_t* color) {
    const bool keyed = header[title::kHdrTransparent] != 0;
    if (keyed && render::CurrentRenderShortcuts() == render::RenderShortcuts::Skipped) {
        RECT frameRect{};
        GetFrameRect(frameId, &frameRect);
        FillFrameRect(*frame, &frameRect, *color);
        SetFrameAlpha(*frame, 0);
        return std::nullopt;
    }
    if (keyed) MarkFrameCarriesAlpha(*frame);
    return std::optional<render::PendingBackground>(
        std::in_place, frame, PixelWordOfColor(*color, keyed ? kKeyedBackgroundAlpha : kOpaqueBackgroundAlpha));
}

}  // namespace

int16_t ImportVideo(FileRef fileRef, FrameId frameId, const RECT* outputRect,
                    const ObjectRenderers& renderers) {
    if (outputRect == nullptr) return kVideoFailed;
    const int32_t width = outputRect->right - outputRect->left;
    const int32_t height = outputRect->bottom - outputRect->top;
    ImportMask mask(width, height);
    if (!mask.made()) return kVideoFailed;
    OpenTitle file(fileRef);
    Handle title = file.title();
    if (title == nullptr) return kVideoFailed;
    Handle frame = GetFrameBuffer(frameId);
    if (frame == nullptr) return kVideoFailed;

    const uint8_t saved = title::LockTitle(title);
    const uint8_t* header = *title;
    const int16_t colorIndex = header[title::kHdrSafeColors] != 0 ? 1 : 0;
    // Copies, so the renderers read aligned values that nothing else changes.
    const int32_t background = title::ReadLong(header + title::kHdrBackground + 4 * colorIndex);
    const RECT titleRect = title::ReadRect(header + title::kHdrFrame);
    std::optional<render::PendingBackground> pending = PrepareBackground(frameId, frame, header, &background);

    const RenderContext context{nullptr,      frame,       &titleRect, outputRect,
                                mask.bits(),  mask.rowBytes(), &mask.rect(), colorIndex,
                                &background,  0,           mask.dc(),  mask.bitmap(),
                                pending ? &*pending : nullptr};
    RenderTitleObjects(header, GetBlockSize(title), context, renderers);
    if (pending) pending->Finish();
    title::RestoreTitle(title, saved);
    return kVideoDone;
}

VT_EXPORT int16_t XGETVIDEO(int32_t, int16_t fileRef, int16_t frameId, const RECT* outputRect,
                            int16_t, int32_t) {
    return title::WithoutExceptions(kVideoFailed,
                                    [&] { return ImportVideo(fileRef, frameId, outputRect, TitleRenderers()); });
}
