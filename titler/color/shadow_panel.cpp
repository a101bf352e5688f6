// The shadow panel: the window's shadow setting, its picture and caption,
// the offset drag and the style cycle.
#include "color/shadow_panel.h"

#include "host/icons.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "window/title_window.h"
#include "window/window_constants.h"

namespace title {

namespace {

struct PreviewPictures {
    int16_t type;
    int16_t objectIcon;
};
// The object picture of each type; its shadow is 6 on, its soft shadow 12.
constexpr PreviewPictures kPreviewPictures[] = {
    {1, kTextPicture},           {2, kTextPicture},
    {3, kLinePicture},           {4, kFramedRectanglePicture},
    {5, kFilledRectanglePicture}, {6, kFramedRoundRectPicture},
    {7, kFilledRoundRectPicture}, {8, kFramedOvalPicture},
    {9, kFilledOvalPicture},     {10, kFramedPolygonPicture},
    {11, kFilledPolygonPicture},
};

}  // namespace

void PreviewIcons(int16_t type, int16_t* objectIcon, int16_t* shadowIcon, int16_t* softShadowIcon) {
    *objectIcon = *shadowIcon = *softShadowIcon = 0;
    for (const PreviewPictures& entry : kPreviewPictures) {
        if (entry.type != type) continue;
        *objectIcon = entry.objectIcon;
        *shadowIcon = static_cast<int16_t>(entry.objectIcon + kShadowPictureStep);
        *softShadowIcon = static_cast<int16_t>(entry.objectIcon + 2 * kShadowPictureStep);
        return;
    }
}

void GetShadowOffset(HWND window, int32_t* offset) {
    const TitleWindowRecord* record = TitleRecordOf(window);
    if (record != nullptr) *offset = PackPoint(record->shadowOffset);
}

int16_t GetShadowStyle(HWND window) {
    const TitleWindowRecord* record = TitleRecordOf(window);
    return record != nullptr ? record->shadowStyle : int16_t{0};
}

int16_t GetShadowPreviewType(HWND window) {
    const TitleWindowRecord* record = TitleRecordOf(window);
    return record != nullptr ? record->shadowPanelIcon : kNoPreviewType;
}

void SetShadowSettings(HWND window, HDC dc, int32_t offset, int16_t style, int16_t previewType, Redraw redraw) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return;
    record->shadowOffset = POINT{static_cast<int16_t>(offset & 0xFFFF), static_cast<int16_t>((offset >> 16) & 0xFFFF)};
    record->shadowStyle = style;
    if (previewType != kKeepPreviewType) record->shadowPanelIcon = previewType;
    if (redraw == Redraw::kYes) DrawShadowPanel(window, dc);
}

void ShadowMenuCommand(HWND, int32_t) {}

void DrawShadowPanel(HWND window, HDC) {
    const RECT panel = PartRect(window, kShadowPanelItem);
    if (!IsRectEmpty(&panel)) InvalidateRect(window, &panel, FALSE);
}

bool ShadowPanelPress(HWND, POINT) { return false; }

}  // namespace title
