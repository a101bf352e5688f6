// DrawText: lines broken at line feeds and, with DT_WORDBREAK, between words
// (and after hyphens) to fit the rectangle; tabs expanded to stops with
// DT_EXPANDTABS; aligned left, centred or right; a single line centred or
// bottom-aligned vertically; "&" prefixes underline the next character.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "font/font_object.h"
#include "gdi/no_memory_guard.h"

namespace {

constexpr char kPrefix = '&';
constexpr char kTab = '\t';
constexpr int kTabStopChars = 8;   // DT_EXPANDTABS: a stop every 8 average widths

struct Line {
    std::string text;      // without prefixes
    int underlined = -1;   // index in text of the character a prefix marks
};

// Widths of text in the DC's font; with tab stops, a tab moves to the next
// stop (else it is a character like any other).
class Measure {
public:
    Measure(HDC dc, int tabStop) : dc_(dc), tabStop_(tabStop) {}
    HDC Dc() const { return dc_; }
    int TabStop() const { return tabStop_; }

    int Plain(const std::string& text) const {
        return LOWORD(GetTextExtent(dc_, text.data(), static_cast<int>(text.size())));
    }
    int Width(const std::string& text) const {
        if (tabStop_ <= 0) return Plain(text);
        int x = 0;
        size_t start = 0;
        while (true) {
            size_t tab = text.find(kTab, start);
            x += Plain(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos) return x;
            x = (x / tabStop_ + 1) * tabStop_;
            start = tab + 1;
        }
    }

private:
    HDC dc_;
    int tabStop_;
};

Line StripPrefixes(const std::string& raw, UINT format) {
    Line line;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (!(format & DT_NOPREFIX) && raw[i] == kPrefix && i + 1 < raw.size()) {
            ++i;
            if (raw[i] != kPrefix) line.underlined = static_cast<int>(line.text.size());
        }
        line.text.push_back(raw[i]);
    }
    return line;
}

// Word breaking, as the reference breaks: the text goes in chunks, each a
// word (ending after a hyphen if it has one) with the spaces after it; a
// chunk goes on the line when the line with it, spaces included, still fits,
// and the first chunk of a line always does. Lines keep their spaces.
std::vector<std::string> Chunks(const std::string& paragraph) {
    std::vector<std::string> chunks;
    size_t i = 0;
    while (i < paragraph.size()) {
        size_t start = i;
        while (i < paragraph.size() && paragraph[i] == ' ') ++i;   // leading spaces
        while (i < paragraph.size() && paragraph[i] != ' ') {
            if (paragraph[i++] == '-') break;
        }
        while (i < paragraph.size() && paragraph[i] == ' ') ++i;
        chunks.push_back(paragraph.substr(start, i - start));
    }
    return chunks;
}

void BreakWords(const Measure& measure, const std::string& paragraph, int width,
                std::vector<std::string>& out) {
    std::string line;
    for (const std::string& chunk : Chunks(paragraph)) {
        if (!line.empty() && measure.Width(line + chunk) > width) {
            out.push_back(line);
            line.clear();
        }
        line += chunk;
    }
    out.push_back(line);
}

std::string WithoutTrailingSpaces(const std::string& text) {
    size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::vector<std::string> Paragraphs(const std::string& text, UINT format) {
    std::vector<std::string> paragraphs;
    if (format & DT_SINGLELINE) {
        std::string flat = text;
        std::replace(flat.begin(), flat.end(), '\n', ' ');
        flat.erase(std::remove(flat.begin(), flat.end(), '\r'), flat.end());
        paragraphs.push_back(flat);
        return paragraphs;
    }
    size_t start = 0;
    while (true) {
        size_t lf = text.find('\n', start);
        std::string piece = text.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
        if (!piece.empty() && piece.back() == '\r') piece.pop_back();
        paragraphs.push_back(piece);
        if (lf == std::string::npos) return paragraphs;
        start = lf + 1;
    }
}

std::vector<Line> LayoutLines(const Measure& measure, const std::string& text, const RECT& rect,
                              UINT format) {
    std::vector<Line> lines;
    for (const std::string& paragraph : Paragraphs(text, format)) {
        std::vector<std::string> broken;
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
            BreakWords(measure, paragraph, rect.right - rect.left, broken);
        else
            broken.push_back(paragraph);
        for (const std::string& piece : broken) lines.push_back(StripPrefixes(piece, format));
    }
    return lines;
}

// The width a line takes: with its trailing spaces as far as the rectangle
// allows, and never less than its visible text.
int LineWidth(const Measure& measure, const Line& line, int rectWidth) {
    int full = measure.Width(line.text);
    int visible = measure.Width(WithoutTrailingSpaces(line.text));
    return std::min(full, std::max(rectWidth, visible));
}

void DrawRun(HDC dc, int x, int y, const RECT* clip, const std::string& run) {
    UINT options = clip ? ETO_CLIPPED : 0;
    ExtTextOut(dc, x, y, options, clip, run.data(), static_cast<UINT>(run.size()), nullptr);
}

void DrawLine(const Measure& measure, const Line& line, int x, int y, const RECT* clip, int ascent) {
    HDC dc = measure.Dc();
    if (measure.TabStop() > 0) {
        // Each run between tabs starts where the measure puts it.
        size_t start = 0;
        while (start <= line.text.size()) {
            size_t tab = line.text.find(kTab, start);
            size_t end = tab == std::string::npos ? line.text.size() : tab;
            DrawRun(dc, x + measure.Width(line.text.substr(0, start)), y, clip,
                    line.text.substr(start, end - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
    } else {
        DrawRun(dc, x, y, clip, line.text);
    }
    if (line.underlined < 0) return;
    int start = x + measure.Width(line.text.substr(0, static_cast<size_t>(line.underlined)));
    // The reference's bar stops one pixel short of the next character.
    int end = x + measure.Width(line.text.substr(0, static_cast<size_t>(line.underlined) + 1)) - 1;
    RECT bar{static_cast<int16_t>(start), static_cast<int16_t>(y + ascent + 1),
             static_cast<int16_t>(end), static_cast<int16_t>(y + ascent + 2)};
    if (clip) IntersectRect(&bar, &bar, clip);
    if (gdi::DcState* state = gdi::GetDcState(dc)) gdi::FillRectWithColor(dc, bar, state->attributes.textColor);
}

}  // namespace

int DrawText(HDC dc, const char* text, int count, RECT* rect, UINT format) {
    return gdi::AnswerOrOnNoMemory<int>(0, [&]() -> int {
        TEXTMETRIC tm;
        if (!text || !rect || !GetTextMetrics(dc, &tm)) return 0;
        size_t length = count < 0 ? std::strlen(text) : static_cast<size_t>(count);
        Measure measure(dc, (format & DT_EXPANDTABS) ? kTabStopChars * tm.tmAveCharWidth : 0);
        std::vector<Line> lines = LayoutLines(measure, std::string(text, length), *rect, format);
        int lineHeight = tm.tmHeight;
        int height = static_cast<int>(lines.size()) * lineHeight;
        int rectWidth = rect->right - rect->left;
        if (format & DT_CALCRECT) {
            int widest = 0;
            for (const Line& line : lines) widest = std::max(widest, LineWidth(measure, line, rectWidth));
            rect->right = static_cast<int16_t>(rect->left + widest);
            rect->bottom = static_cast<int16_t>(rect->top + height);
            return height;
        }
        // A single line may sit lower; the result is then the distance from the
        // rectangle's top to the bottom of the text.
        int offset = 0;
        if (format & DT_SINGLELINE) {
            if (format & DT_VCENTER)
                offset = (rect->bottom - rect->top - lineHeight + 1) / 2;
            else if (format & DT_BOTTOM)
                offset = rect->bottom - rect->top - lineHeight;
        }
        int y = rect->top + offset;
        const RECT* clip = (format & DT_NOCLIP) ? nullptr : rect;
        for (const Line& line : lines) {
            int width = LineWidth(measure, line, rectWidth);
            int x = rect->left;
            if (format & DT_CENTER)
                x = rect->left + (rect->right - rect->left - width) / 2;
            else if (format & DT_RIGHT)
                x = rect->right - width;
            DrawLine(measure, line, x, y, clip, tm.tmAscent);
            y += lineHeight;
        }
        return offset + height;
    });
}
