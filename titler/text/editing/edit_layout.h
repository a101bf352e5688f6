// The editor's layout of the edited text (private to the editor): the
// measures of its lines from the line-start table, breaking the text into
// that table, growing a new text's box along its line, fitting the box to
// the lines, the caret point of an index, hit testing and pair kerning.
#pragma once

#include <cstdint>

#include "document/fixed_point.h"
#include "platform/types.h"
#include "text/editing/text_edit_record.h"
#include "text/text_chars.h"
#include "text/text_measure.h"
#include "window/title_window_record.h"

namespace text {

// The edit of the window, or null when it is not editing.
TextEditRecord* EditOf(const title::TitleWindowRecord& record);

TextChars EditChars(const TextEditRecord& edit);
MeasureContext EditMeasure(const TextEditRecord& edit);
int16_t EditLineCount(const TextEditRecord& edit);   // at least 1
bool IsVertical(const TextEditRecord& edit);
// The box's extent along the lines (width, or height for vertical text).
int16_t LineExtent(const RECT& box, int16_t orientation);
// The box in window coordinates.
RECT EditBoxInWindow(HWND window, const TextEditRecord& edit);
// Negative-leading allowance: -PercentOf(ascent, leading) when the leading is negative.
int16_t NegativeAllowance(const TextEditRecord& edit);

int32_t EditLineLength(const TextEditRecord& edit, int32_t line);
int32_t EditVisibleLineLength(const TextEditRecord& edit, int32_t line);
Fixed EditLineWidth(const TextEditRecord& edit, int32_t line);
Fixed EditLineStart(const TextEditRecord& edit, int32_t line, const RECT& box);

// Breaks the text into the line-start table; for a new single-line text the
// box first grows along the line (staying 2 pixels inside the title area);
// a changed line count fits the box to the lines. Then the caret point.
void LayoutEditText(HWND window, HDC dc, TextEditRecord& edit);
// Box thickness across the lines from the line count; the window repaints.
void FitBoxToLines(HWND window, TextEditRecord& edit);

// Inverts the highlight of the characters [a, b) (either order); a second
// call removes it.
void InvertTextRange(HWND window, HDC dc, const TextEditRecord& edit, int16_t a, int16_t b);

// The tracking of character `index` from the font's kerning of it and its successor.
void AutoKernPair(TextEditRecord& edit, int32_t index);

// Font of the edit's attributes (the caller deletes it), or 0.
HFONT CreateFontOfEdit(HDC dc, const TextEditRecord& edit);
// Realises the font, builds the width table and takes the metrics: false
// when the font or the table cannot be had (the record keeps its old ones).
bool RealiseEditMetrics(HDC dc, TextEditRecord& edit);

}  // namespace text
