// The editor's line-start table and the measures, box fitting and kerning
// built on it.
#include "text/editing/edit_layout.h"

#include <algorithm>

#include "document/title_format.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "platform/user.h"
#include "text/char_width_table.h"
#include "text/editing/text_editing.h"
#include "text/font_realisation.h"
#include "text/line_table.h"
#include "text/pair_kerning.h"
#include "window/title_window.h"

namespace text {
namespace {

// A new text's box keeps this far inside the title area as it grows.
constexpr int16_t kAreaMargin = 2;

// The table's starts as the shared line measures take them.
std::vector<int32_t> StartsOf(const TextEditRecord& edit) {
    // Copies only the starts in use, so the shared measures do not see stale entries from an
    // earlier, longer layout.
    const int16_t lines = EditLineCount(edit);
    return std::vector<int32_t>(edit.lineStarts, edit.lineStarts + lines);
}

// Grows a new single-line text's box along its line to hold every character.
void GrowNewTextBox(HWND window, TextEditRecord& edit) {
    // The shift drops the fraction of the advance, and the added pixel makes up for it.
    const int32_t total = (RunAdvance(EditMeasure(edit), EditChars(edit), edit.charCount) >> 16) + 1;
    RECT box = EditBoxInWindow(window, edit);
    const bool vertical = IsVertical(edit);
    // References into the local box, so one set of sums serves both directions and the results
    // land in the right fields.
    int16_t& nearEdge = vertical ? box.top : box.left;
    int16_t& farEdge = vertical ? box.bottom : box.right;
    const int32_t extent = farEdge - nearEdge;
    if (extent >= total) return;
    RECT area{};
    title::TitleArea(window, &area);
    const int32_t areaNear = (vertical ? area.top : area.left) + kAreaMargin;
    const int32_t areaFar = (vertical ? area.bottom : area.right) - kAreaMargin;
    int32_t newNear = nearEdge;
    int32_t newFar = farEdge;
    // The box grows away from the justified side: right-justified text keeps its far edge, centred
    // text its middle, other text its near edge. For a centred box from 100 to 200 with total 151,
    // the middle is 150 and the new edges are 73 and 227.
    if (edit.justification == kJustifyRight) {
        newNear = farEdge - total;
    } else if (edit.justification == kJustifyCenter) {
        const int32_t centre = nearEdge + (extent >> 1);
        newNear = centre - (total >> 1) - kAreaMargin;
        newFar = centre + (total >> 1) + kAreaMargin;
    } else {
        newFar = nearEdge + total;
    }
    // The title area wins over the text's length, so a long text may still not fit and is then
    // broken into lines.
    nearEdge = static_cast<int16_t>(std::max(newNear, areaNear));
    farEdge = static_cast<int16_t>(std::min(newFar, areaFar));
    // The box was worked out in window coordinates but is kept in title coordinates, so it is
    // converted before being stored.
    title::WindowToTitleRect(window, &box);
    edit.box = box;
    const HDC dc = GetDC(window);
    if (dc != 0) {
        DrawEditFrame(window, dc, edit);
        ReleaseDC(window, dc);
    }
}

}  // namespace

TextEditRecord* EditOf(const title::TitleWindowRecord& record) {
    // Checks the editing flag, the handle and the block behind it, so callers need only test the
    // result for null.
    if (record.editingText == 0 || record.editRecord == nullptr || *record.editRecord == nullptr) return nullptr;
    return &EditRecordOf(record.editRecord);
}

TextChars EditChars(const TextEditRecord& edit) {
    if (edit.chars == nullptr || *edit.chars == nullptr) return TextChars();
    return TextChars(*edit.chars, edit.charCount);
}

MeasureContext EditMeasure(const TextEditRecord& edit) {
    // Stands in when no width table has been built, so the measures always get a table to read.
    static const CharWidthTable kNoWidths{};
    const CharWidthTable* widths = edit.widthTable != nullptr ? &WidthTableOf(edit.widthTable) : &kNoWidths;
    return MeasureContext{widths, edit.cellHeight, edit.orientation};
}

// A lastLine of -1 still counts as one line, which keeps lineStarts[0] in use for empty text.
int16_t EditLineCount(const TextEditRecord& edit) {
    return static_cast<int16_t>(std::max<int32_t>(1, edit.lastLine + 1));
}

bool IsVertical(const TextEditRecord& edit) { return edit.orientation == kOrientVertical; }

int16_t LineExtent(const RECT& box, int16_t orientation) {
    return static_cast<int16_t>(orientation == kOrientVertical ? box.bottom - box.top : box.right - box.left);
}

RECT EditBoxInWindow(HWND window, const TextEditRecord& edit) {
    RECT box = edit.box;
    title::TitleToWindowRect(window, &box);
    return box;
}

int16_t NegativeAllowance(const TextEditRecord& edit) {
    return static_cast<int16_t>(edit.leadingPercent < 0 ? -PercentOf(edit.ascent, edit.leadingPercent) : 0);
}

int32_t EditLineLength(const TextEditRecord& edit, int32_t line) {
    // These four wrappers pass the table's starts to the shared line measures. Each call copies
    // the starts, so a result reflects the table as it is at that moment.
    return LineLength(StartsOf(edit), edit.charCount, line);
}

int32_t EditVisibleLineLength(const TextEditRecord& edit, int32_t line) {
    return VisibleLineLength(StartsOf(edit), EditChars(edit), line);
}

Fixed EditLineWidth(const TextEditRecord& edit, int32_t line) {
    return LineWidth(EditMeasure(edit), StartsOf(edit), EditChars(edit), line);
}

Fixed EditLineStart(const TextEditRecord& edit, int32_t line, const RECT& box) {
    return LineStart(EditMeasure(edit), StartsOf(edit), EditChars(edit), line, box, edit.justification);
}

// Animated text stays on one line that starts at 0. Other text is broken to the box's extent along
// the lines.
void LayoutEditText(HWND window, HDC, TextEditRecord& edit) {
    int16_t lines = 1;
    edit.lineStarts[0] = 0;
    if (edit.type != title::kTypeAnimatedText) {
        // Growth has to come before the breaking, which reads the box's extent. Once the text has
        // a second line, the box no longer grows this way.
        if (edit.objectIndex == kNewTextIndex && edit.lastLine <= 0) GrowNewTextBox(window, edit);
        const std::vector<int32_t> starts = BreakAllLines(EditMeasure(edit), EditChars(edit),
                                                          LineExtent(edit.box, edit.orientation),
                                                          LineTableKind::kEditor);
        // The table has room for kEditLineStarts lines. Starts beyond that are dropped, and the
        // characters after them count as part of the last kept line.
        lines = static_cast<int16_t>(std::min<size_t>(starts.size(), kEditLineStarts));
        for (int16_t k = 0; k < lines; ++k) edit.lineStarts[k] = static_cast<int16_t>(starts[k]);
        if (lines == 0) lines = 1;
    }
    if (lines - 1 != edit.lastLine) {
        // Stored before the fitting, which takes its line count from lastLine. The fitting changes
        // only the box's thickness across the lines, so the breaks just made still hold.
        edit.lastLine = static_cast<int16_t>(lines - 1);
        FitBoxToLines(window, edit);
    }
    // Comes last because the caret point depends on both the new starts and the final box.
    UpdateCaretPoint(window, edit);
}

void FitBoxToLines(HWND window, TextEditRecord& edit) {
    // Negative leading narrows the pitch, so the allowance adds that amount back once for the
    // whole box.
    const int16_t thickness = static_cast<int16_t>(EditLineCount(edit) * edit.linePitch + NegativeAllowance(edit));
    if (IsVertical(edit)) {
        // Vertical text keeps its right edge, where the first line is, and grows leftwards;
        // horizontal text keeps its top.
        edit.box.left = static_cast<int16_t>(edit.box.right - thickness);
    } else {
        edit.box.bottom = static_cast<int16_t>(edit.box.top + thickness);
    }
    RECT visible{};
    if (title::VisibleTitle(window, &visible)) InvalidateRect(window, &visible, FALSE);
}

HFONT CreateFontOfEdit(HDC dc, const TextEditRecord& edit) {
    return CreateEditFont(dc, edit.faceName, edit.pointSize, edit.style, edit.charSet, edit.horizontalScale,
                          edit.verticalScale, edit.orientation);
}

bool RealiseEditMetrics(HDC dc, TextEditRecord& edit) {
    const HFONT font = CreateFontOfEdit(dc, edit);
    if (font == 0) return false;
    Handle widths = nullptr;
    TEXTMETRIC metrics{};
    {
        // The inner scope ends the selection before DeleteObject, as a GDI font must not be
        // deleted while selected into a device context.
        SelectedFont selected(dc, font);
        widths = BuildCharWidthTable(dc);
        GetTextMetrics(dc, &metrics);
    }
    DeleteObject(font);
    if (widths == nullptr) return false;
    // The old table is freed only once the new one exists, so a failure above leaves the record
    // usable.
    if (edit.widthTable != nullptr) DisposeBlock(edit.widthTable);
    edit.widthTable = widths;
    edit.ascent = metrics.tmAscent;
    edit.descent = metrics.tmDescent;
    // The cell is at least as high as the point size, even when ascent plus descent is less.
    edit.cellHeight = std::max<int16_t>(static_cast<int16_t>(metrics.tmAscent + metrics.tmDescent), edit.pointSize);
    // Leading is a percentage of the ascent, added to the font's own external leading. With ascent
    // 20, descent 5, external leading 1 and 10 percent, the extra is 3 and the pitch 28.
    edit.extraLeading =
        static_cast<int16_t>(PercentOf(metrics.tmAscent, edit.leadingPercent) + metrics.tmExternalLeading);
    edit.linePitch = static_cast<int16_t>(metrics.tmAscent + metrics.tmDescent + edit.extraLeading);
    return true;
}

void AutoKernPair(TextEditRecord& edit, int32_t index) {
    // The last character has no successor to kern with, so its index is turned away along with
    // those out of range. Callers lean on this and pass -1 or the last index freely.
    if (index < 0 || index >= edit.charCount - 1 || edit.widthTable == nullptr) return;
    const HDC dc = GetDC(0);
    if (dc == 0) return;
    const HFONT font = CreateFontOfEdit(dc, edit);
    if (font != 0) {
        Fixed kerning = 0;
        bool kernable = false;
        {
            SelectedFont selected(dc, font);
            TEXTMETRIC metrics{};
            GetTextMetrics(dc, &metrics);
            // Text in a Shift-JIS font is not kerned, and the tracking it already has stays.
            kernable = metrics.tmCharSet != SHIFTJIS_CHARSET;
            const TextChars chars = EditChars(edit);
            if (kernable) kerning = PairKerning(dc, chars.Code(index), chars.Code(index + 1));
        }
        DeleteObject(font);
        if (kernable) {
            // Dividing by the em width stores the kerning as a fraction of an em, the unit of the
            // tracking steps. A kerning of -1 with an em of 20 gives -0.05. This overwrites
            // tracking set by hand.
            const Fixed em = IntToFixed(WidthTableOf(edit.widthTable).widths[kEmWidthEntry]);
            title::WriteLong(*edit.chars + index * title::kTextCharEntrySize + 2, FixDiv(kerning, em));
        }
    }
    ReleaseDC(0, dc);
}

}  // namespace text
