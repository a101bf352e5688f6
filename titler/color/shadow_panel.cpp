// The shadow panel: the window's shadow setting, its caption and picture,
// the offset drag with its Shift constraint and sticky zero, the Alt-click
// style cycle and the Shadow menu.
#include "color/shadow_panel.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "color/colour_constants.h"
#include "color/colour_controls_support.h"
#include "host/cursors.h"
#include "host/drawing.h"
#include "host/icons.h"
#include "host/input.h"
#include "platform/dialogs.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "tools/property_setter.h"
#include "window/resource_scope.h"
#include "window/selection.h"
#include "window/text_resource.h"
#include "window/title_window.h"
#include "window/window_constants.h"

namespace title {

namespace {

constexpr int16_t kShadowStyleCount = 3;
constexpr int kMaxOffset = 16;
constexpr int kDragZoneMargin = 20;
// Once a drag has reached offset zero, both components must stay within this distance for zero to
// hold; 5 still holds and 6 breaks free.
constexpr int kStickyZeroReach = 5;
constexpr int kAltKey = 18;
constexpr int kShiftKey = 16;

struct PreviewPictures {
    int16_t type;
    int16_t objectIcon;
};
// The object picture of each type; its shadow is 6 on, its soft shadow 12.
constexpr PreviewPictures kPreviewPictures[] = {
    {1, kTextPicture},            {2, kTextPicture},
    {3, kLinePicture},            {4, kFramedRectanglePicture},
    {5, kFilledRectanglePicture}, {6, kFramedRoundRectPicture},
    {7, kFilledRoundRectPicture}, {8, kFramedOvalPicture},
    {9, kFilledOvalPicture},      {10, kFramedPolygonPicture},
    {11, kFilledPolygonPicture},
};

// x is the low word and y the high word. The int16_t casts restore the sign: 0xFFFB0003 unpacks to
// x 3, y -5.
POINT UnpackPoint(int32_t packed) {
    return POINT{static_cast<int16_t>(packed & 0xFFFF), static_cast<int16_t>((packed >> 16) & 0xFFFF)};
}

// The panel below the caption. Pictures are centred in this part, so a change of caption height
// moves them too.
RECT PanelBody(HWND window, const TitleWindowRecord& record) {
    RECT body = ItemRect(window, kShadowPanelItem);
    body.top = static_cast<int16_t>(body.top + record.shadowCaptionHeight);
    return body;
}

// The picture's icons for the setting: the object's, and the shadow's by
// the style; both 0 when the type has none.
struct Pictures {
    int16_t object = 0;
    int16_t shadow = 0;
};
Pictures PicturesFor(int16_t previewType, int16_t style) {
    // With no preview type set, the default type's picture stands in; a type missing from the
    // table gives two zeros, and no picture is drawn.
    const int16_t type = previewType == kNoPreviewType ? kDefaultPreviewType : previewType;
    int16_t object = 0, shadow = 0, soft = 0;
    PreviewIcons(type, &object, &shadow, &soft);
    return Pictures{object, style == kSoftShadow ? soft : shadow};
}

// Where an icon stands centred in the body.
POINT CentredIn(const RECT& body, int16_t icon) {
    // An icon larger than the body gets a negative margin and sticks out about evenly on both
    // sides.
    SIZE size{};
    GetHostIconSize(icon, &size);
    return POINT{static_cast<int16_t>(body.left + (body.right - body.left - size.cx) / 2),
                 static_cast<int16_t>(body.top + (body.bottom - body.top - size.cy) / 2)};
}

// The rectangle the shadow picture covers for an offset.
RECT ShadowPictureRect(HWND window, const TitleWindowRecord& record, POINT offset) {
    // Has to place the shadow exactly as DrawPicture does, because the drag clips its repainting
    // to this rectangle. The empty rectangle for a missing picture adds nothing to that clip.
    const Pictures pictures = PicturesFor(record.shadowPanelIcon, record.shadowStyle);
    if (pictures.shadow == 0) return RECT{0, 0, 0, 0};
    SIZE size{};
    GetHostIconSize(pictures.shadow, &size);
    const POINT at = CentredIn(PanelBody(window, record), pictures.shadow);
    const int left = at.x + offset.x, top = at.y + offset.y;
    return RECT{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(left + size.cx),
                static_cast<int16_t>(top + size.cy)};
}

std::optional<std::string> CaptionText(POINT offset) {
    // Offset zero has a text of its own, without numbers. If the text cannot be had, DrawCaption
    // draws nothing.
    if (offset.x == 0 && offset.y == 0) return TextResourceString(kNoShadowText, {});
    return TextResourceString(kShadowOffsetText, {static_cast<int32_t>(offset.x), static_cast<int32_t>(offset.y)});
}

void DrawCaption(HDC dc, const RECT& panel, POINT offset) {
    const std::optional<std::string> text = CaptionText(offset);
    if (!text) return;
    const HGDIOBJ oldFont = SelectObject(dc, GetHostFont(0));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    RECT rect = panel;
    DrawText(dc, text->c_str(), static_cast<int>(text->size()), &rect, DT_CENTER | DT_WORDBREAK);
    // The device context belongs to the caller, who may go on drawing with it during a drag, so
    // the mode and font are put back.
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
}

void DrawPicture(HDC dc, const RECT& body, const Pictures& pictures, POINT offset) {
    if (pictures.object == 0 || pictures.shadow == 0) return;
    const POINT objectAt = CentredIn(body, pictures.object);
    // At offset zero the shadow is left out altogether and the object stands alone on white.
    if (offset.x == 0 && offset.y == 0) {
        DrawHostIcon(dc, pictures.object, objectAt.x, objectAt.y, IconBackground::White);
        return;
    }
    // The shadow is drawn first, so the object covers it where they overlap. Only the shadow moves
    // with the offset.
    const POINT shadowAt = CentredIn(body, pictures.shadow);
    DrawHostIcon(dc, pictures.shadow, static_cast<int16_t>(shadowAt.x + offset.x),
                 static_cast<int16_t>(shadowAt.y + offset.y), IconBackground::Kept);
    DrawHostIcon(dc, pictures.object, objectAt.x, objectAt.y, IconBackground::Kept);
}

int Sign(int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

// Shift: diagonal when the two components are close, else the larger one alone.
POINT ConstrainToAxisOrDiagonal(POINT d) {
    // Close means that the difference is below half the larger component. (10, 7) differs by 3,
    // under 5, and becomes (7, 7); (10, 4) differs by 6 and becomes (10, 0). Signs are kept: (-9,
    // 6) gives (-6, 6).
    const int a = std::abs(d.x), b = std::abs(d.y);
    if (std::abs(a - b) < std::max(a, b) / 2) {
        const int m = std::min(a, b);
        return POINT{static_cast<int16_t>(Sign(d.x) * m), static_cast<int16_t>(Sign(d.y) * m)};
    }
    // A tie that gets this far goes to the vertical: for (1, 1) half the larger is 0 in integer
    // division, so the diagonal test fails and the result is (0, 1).
    if (b < a) return POINT{d.x, 0};
    return POINT{0, d.y};
}

}  // namespace

void PreviewIcons(int16_t type, int16_t* objectIcon, int16_t* shadowIcon, int16_t* softShadowIcon) {
    *objectIcon = *shadowIcon = *softShadowIcon = 0;
    // The outputs are zeroed beforehand, so a type that is not in the table reports 0 for all
    // three icons.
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
    // Without a record *offset is not written.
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

// Stores first and draws afterwards, since DrawShadowPanel reads the setting from the record. The
// device context matters only for Redraw::kYes; with Redraw::kNo it may be 0.
void SetShadowSettings(HWND window, HDC dc, int32_t offset, int16_t style, int16_t previewType, Redraw redraw) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return;
    record->shadowOffset = UnpackPoint(offset);
    record->shadowStyle = style;
    if (previewType != kKeepPreviewType) record->shadowPanelIcon = previewType;
    if (redraw == Redraw::kYes) DrawShadowPanel(window, dc);
}

void DrawShadowPanel(HWND window, HDC dc) {
    const TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr || dc == 0 || GetDlgItem(window, kShadowPanelItem) == 0) return;   // no palette
    ResourceScope resources(record->resourceFile);
    const RECT panel = ItemRect(window, kShadowPanelItem);
    // The fill wipes the old caption and shadow, so it has to come before both are drawn. During a
    // drag the clip region set by ShadowPanelPress limits all of this.
    FillRect(dc, &panel, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawCaption(dc, panel, record->shadowOffset);
    DrawPicture(dc, PanelBody(window, *record), PicturesFor(record->shadowPanelIcon, record->shadowStyle),
                record->shadowOffset);
    // The picture may reach over the separator under the panel.
    const HWND separator = GetDlgItem(window, kShadowSeparatorItem);
    if (separator != 0) {
        // Invalidated without erasing, then painted at once by UpdateWindow instead of waiting for
        // the message queue.
        InvalidateRect(separator, nullptr, FALSE);
        UpdateWindow(separator);
    }
}

void ShadowMenuCommand(HWND window, int32_t command) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr || command < kShadowSingleCommand || command > kShadowSoftCommand) return;
    // The menu commands run in the order of the styles, so the distance from the first command is
    // the style. Reordering either breaks this.
    const auto style = static_cast<int16_t>(command - kShadowSingleCommand);
    const HDC dc = GetDC(window);
    // Without a device context the style is still stored and passed to the selection; only the
    // drawing is skipped.
    SetShadowSettings(window, dc, PackPoint(record->shadowOffset), style, kKeepPreviewType,
                      dc != 0 ? Redraw::kYes : Redraw::kNo);
    if (dc != 0) ReleaseDC(window, dc);
    ApplyToSelectionIfAny(window, kPropShadowStyle, PropertyNumber(style));
}

// Returns true when the press was in the panel and has been dealt with, either as one Alt step of
// the style or as a complete drag that ends at the release. False means that nothing was changed.
bool ShadowPanelPress(HWND window, POINT point) {
    TitleWindowRecord* record = TitleRecordOf(window);
    if (record == nullptr) return false;
    const HDC dc = GetDC(window);
    if (dc == 0) return false;
    const RECT panel = ItemRect(window, kShadowPanelItem);
    if (!RectHolds(panel, point)) {
        ReleaseDC(window, dc);
        return false;
    }
    const bool selection = HasSelection(*record) != 0;
    // The values at the press. The drag stores each new offset in the record, so cursor movement
    // has to be measured from this copy and not from the live field.
    const POINT start = record->shadowOffset;
    const int16_t style = record->shadowStyle;
    const int16_t previewType = record->shadowPanelIcon;

    if (IsKeyDown(kAltKey)) {
        // Steps 0, 1, 2 and back to 0; the offset stays.
        const auto next = static_cast<int16_t>((style + 1) % kShadowStyleCount);
        SetShadowSettings(window, dc, PackPoint(start), next, previewType, Redraw::kYes);
        if (selection) ApplyToSelection(window, kPropShadowStyle, PropertyNumber(next));
        ReleaseDC(window, dc);
        return true;
    }

    SetHostCursor(kDragCursor);
    RECT zone = PanelBody(window, *record);
    // The drag may leave the body by up to 20 pixels on each side. Beyond that the offset becomes
    // zero, which is how a shadow is dragged away.
    InflateRect(&zone, kDragZoneMargin, kDragZoneMargin);
    const RECT caption{panel.left, panel.top, panel.right,
                       static_cast<int16_t>(panel.top + record->shadowCaptionHeight)};
    RECT shown = ShadowPictureRect(window, *record, start);
    // Starts false even if the offset is zero already, so the first small movement from zero shows
    // at once. Zero becomes sticky only after the drag itself has arrived there.
    bool snapped = false;
    POINT last = point;
    bool lastShift = IsKeyDown(kShiftKey) != 0;
    // Stays at the starting offset until a new one is shown, so a press without movement ends with
    // the offset unchanged.
    POINT lastOffset = start;
    // Each reading of the cursor, including the one at the release.
    auto follow = [&](POINT cursor, bool shift) {
        // A change of Shift counts as well, so pressing or letting go of the key updates the
        // shadow while the mouse rests.
        if (cursor.x == last.x && cursor.y == last.y && shift == lastShift) return;
        last = cursor;
        lastShift = shift;
        POINT d{0, 0};
        if (RectHolds(zone, cursor)) {
            // Movement is added to the starting offset, then limited. From (3, 3), a cursor 10
            // right and 10 up gives (13, -7); 20 to the right would give 23 and is held at 16.
            d = POINT{static_cast<int16_t>(std::clamp(start.x + cursor.x - point.x, -kMaxOffset, kMaxOffset)),
                      static_cast<int16_t>(std::clamp(start.y + cursor.y - point.y, -kMaxOffset, kMaxOffset))};
            // Applied after the limit, so the constraint works on the offset that would be shown;
            // it never enlarges a component.
            if (shift) d = ConstrainToAxisOrDiagonal(d);
        }
        if (!snapped) {
            // Arriving at zero is still drawn once; the stickiness takes effect from the next
            // reading.
            if (d.x == 0 && d.y == 0) snapped = true;
        } else if (std::abs(d.x) <= kStickyZeroReach && std::abs(d.y) <= kStickyZeroReach) {
            // Leaves before lastOffset changes, so letting go here, at (5, -3) for example, stores
            // zero, just as the panel shows.
            return;
        } else {
            snapped = false;
        }
        const RECT next = ShadowPictureRect(window, *record, d);
        // The clip joins the caption, whose numbers change, with the shadow's old and new places.
        // Without the old place the previous shadow would stay on screen; the rest of the panel is
        // not repainted.
        const HRGN clip = CreateRectRgn(caption.left, caption.top, caption.right, caption.bottom);
        for (const RECT& part : {shown, next}) {
            const HRGN partRegion = CreateRectRgn(part.left, part.top, part.right, part.bottom);
            CombineRgn(clip, clip, partRegion, RGN_OR);
            DeleteObject(partRegion);
        }
        SelectClipRgn(dc, clip);
        // SelectClipRgn works with a copy of the region, so the original can be deleted right
        // away.
        DeleteObject(clip);
        SetShadowSettings(window, dc, PackPoint(d), style, previewType, Redraw::kYes);
        lastOffset = d;
        shown = next;
    };
    while (MouseStillDown()) follow(CursorInClient(window), IsKeyDown(kShiftKey) != 0);
    follow(CursorInClient(window), IsKeyDown(kShiftKey) != 0);
    SetHostCursor(kArrowCursor);
    // A null region removes the clip, so that it does not linger in the device context after the
    // drag.
    SelectClipRgn(dc, 0);
    ReleaseDC(window, dc);
    // While editingText is set, the new offset stays in the window's setting and is not applied to
    // the selection here.
    if (record->editingText == 0) {
        const int32_t offset = PackPoint(lastOffset);
        ApplyToSelection(window, kPropShadowOffset, PropertyPointer(&offset));
    }
    return true;
}

}  // namespace title
