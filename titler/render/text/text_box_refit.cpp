// Line counting through RenderText's counting mode, and the box refit.
#include "render/text_box_refit.h"

#include "document/title_format.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "render/render_context.h"
#include "text/char_width_table.h"
#include "text/font_realisation.h"
#include "text/text_box.h"
#include "text/text_measure.h"

namespace text_render {

// Runs RenderText in its counting mode against a throwaway 1-bit bitmap the size of the mask
// rectangle, selected into a memory DC of its own; `dc` serves only as the model for that DC.
// Returns kNoScratchBitmap when either GDI object cannot be made, so a caller must test for that
// value before using the result as a count.
int16_t CountStoredTextLines(const uint8_t* object, HDC dc, const CountingMask& mask) {
    const RECT& r = mask.maskRect;
    const HBITMAP scratch = CreateBitmap(r.right - r.left, r.bottom - r.top, 1, 1, nullptr);
    const HDC scratchDC = CreateCompatibleDC(dc);
    // Either creation can fail alone, so the one that succeeded is released here.
    if (scratch == 0 || scratchDC == 0) {
        if (scratch != 0)
            DeleteObject(scratch);
        if (scratchDC != 0)
            DeleteDC(scratchDC);
        return kNoScratchBitmap;
    }
    const HGDIOBJ previous = SelectObject(scratchDC, scratch);
    const RenderContext context{object,         nullptr, nullptr, nullptr, mask.bits, mask.rowBytes,
                                &mask.maskRect, 0,       nullptr, 1,       scratchDC, scratch,  nullptr};
    const int16_t lines = RenderText(context, kTextModeCount);
    // GDI does not delete a bitmap that is still selected into a DC, so the former one goes back
    // first.
    SelectObject(scratchDC, previous);
    DeleteDC(scratchDC);
    DeleteObject(scratch);
    return lines;
}

// Counts the lines first, then measures the font at ratio 1:1 and fits the box to both. The bounds
// in the record are written only on the way to kRefitted; the other outcomes are returned without
// reaching that write.
RefitOutcome RefitStoredTextBox(uint8_t* object, HDC dc, const CountingMask& mask) {
    const int16_t lines = CountStoredTextLines(object, dc, mask);
    if (lines == kNoScratchBitmap)
        return RefitOutcome::kNoScratchBitmap;
    const HFONT font = text::CreateObjectFont(object, dc, 1, 1, 1, 1);
    if (font == 0)
        return RefitOutcome::kNoFont;
    // Stands as the result when the width table comes back null and the block below is passed
    // over.
    RefitOutcome outcome = RefitOutcome::kNoWidthTable;
    {
        // The inner block ends the life of `selected` before DeleteObject(font) below, since a
        // font should be out of the DC when it is deleted.
        text::SelectedFont selected(dc, font);
        TEXTMETRIC metrics{};
        GetTextMetrics(dc, &metrics);
        const Handle widths = text::BuildCharWidthTable(dc);
        if (widths != nullptr) {
            const text::LineMetrics lineMetrics =
                text::ComputeLineMetrics(metrics, title::ReadShort(object + title::kTextLeading));
            const text::StoredTextShape shape{
                lines, title::ReadShort(object + title::kTextOrientation),
                object[title::kTextCharSet], title::ReadShort(object + title::kTextFontSize)};
            const RECT box = text::FitStoredTextBox(title::ReadRect(object + title::kObjBounds),
                                                    shape, lineMetrics, text::WidthTableOf(widths));
            title::WriteRect(object + title::kObjBounds, box);
            DisposeBlock(widths);
            outcome = RefitOutcome::kRefitted;
        }
    }
    DeleteObject(font);
    return outcome;
}

} // namespace text_render
