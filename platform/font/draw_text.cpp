// DrawText: lines broken at line feeds and, with DT_WORDBREAK, between words
// to fit the rectangle; aligned left, centred or right; a single line centred
// or bottom-aligned vertically; "&" prefixes underline the next character.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "font/font_object.h"

namespace {

constexpr char kPrefix = '&';
constexpr int kTabStopChars = 8;   // DT_EXPANDTABS: a stop every 8 average widths

struct Line {
    std::string text;      // without prefixes
    int underlined = -1;   // index in text of the character a prefix marks
};

int TextWidth(HDC dc, const std::string& text) {
    return LOWORD(GetTextExtent(dc, text.data(), static_cast<int>(text.size())));
}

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

std::string ExpandTabs(const std::string& text, int stopWidth, HDC dc) {
    if (text.find('\t') == std::string::npos || stopWidth <= 0) return text;
    std::string out;
    int spaceWidth = std::max(1, TextWidth(dc, " "));
    for (char c : text) {
        if (c != '\t') {
            out.push_back(c);
            continue;
        }
        int width = TextWidth(dc, out);
        int next = (width / stopWidth + 1) * stopWidth;
        out.append(static_cast<size_t>((next - width + spaceWidth - 1) / spaceWidth), ' ');
    }
    return out;
}

// Breaks one paragraph into lines no wider than `width` at spaces; a word
// wider than the line stands on a line of its own.
void BreakWords(HDC dc, const std::string& paragraph, int width, std::vector<std::string>& out) {
    size_t start = 0;
    while (start <= paragraph.size()) {
        size_t end = start;
        size_t lastFit = std::string::npos;
        while (end < paragraph.size()) {
            size_t wordEnd = paragraph.find(' ', end);
            if (wordEnd == std::string::npos) wordEnd = paragraph.size();
            if (TextWidth(dc, paragraph.substr(start, wordEnd - start)) > width &&
                lastFit != std::string::npos)
                break;
            lastFit = wordEnd;
            end = wordEnd < paragraph.size() ? wordEnd + 1 : wordEnd;
            if (wordEnd == paragraph.size()) break;
        }
        if (lastFit == std::string::npos) lastFit = paragraph.size();
        out.push_back(paragraph.substr(start, lastFit - start));
        start = lastFit + 1;
        while (start < paragraph.size() && paragraph[start] == ' ') ++start;
        if (lastFit >= paragraph.size()) break;
    }
}

std::vector<Line> LayoutLines(HDC dc, const std::string& text, const RECT& rect, UINT format,
                              int tabStop) {
    std::vector<std::string> paragraphs;
    if (format & DT_SINGLELINE) {
        std::string flat = text;
        std::replace(flat.begin(), flat.end(), '\n', ' ');
        flat.erase(std::remove(flat.begin(), flat.end(), '\r'), flat.end());
        paragraphs.push_back(flat);
    } else {
        size_t start = 0;
        while (true) {
            size_t lf = text.find('\n', start);
            std::string piece = text.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
            if (!piece.empty() && piece.back() == '\r') piece.pop_back();
            paragraphs.push_back(piece);
            if (lf == std::string::npos) break;
            start = lf + 1;
        }
    }
    std::vector<Line> lines;
    for (const std::string& paragraph : paragraphs) {
        std::string expanded = (format & DT_EXPANDTABS) ? ExpandTabs(paragraph, tabStop, dc) : paragraph;
        std::vector<std::string> broken;
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
            BreakWords(dc, expanded, rect.right - rect.left, broken);
        else
            broken.push_back(expanded);
        for (const std::string& piece : broken) lines.push_back(StripPrefixes(piece, format));
    }
    return lines;
}

void DrawLine(HDC dc, const Line& line, int x, int y, const RECT* clip, int ascent) {
    UINT options = clip ? ETO_CLIPPED : 0;
    ExtTextOut(dc, x, y, options, clip, line.text.data(), static_cast<UINT>(line.text.size()), nullptr);
    if (line.underlined < 0) return;
    int start = x + TextWidth(dc, line.text.substr(0, static_cast<size_t>(line.underlined)));
    int end = x + TextWidth(dc, line.text.substr(0, static_cast<size_t>(line.underlined) + 1));
    RECT bar{static_cast<int16_t>(start), static_cast<int16_t>(y + ascent + 1),
             static_cast<int16_t>(end), static_cast<int16_t>(y + ascent + 2)};
    if (clip) IntersectRect(&bar, &bar, clip);
    if (gdi::DcState* state = gdi::GetDcState(dc)) gdi::FillRectWithColor(dc, bar, state->attributes.textColor);
}

}  // namespace

int DrawText(HDC dc, const char* text, int count, RECT* rect, UINT format) {
    TEXTMETRIC tm;
    if (!text || !rect || !GetTextMetrics(dc, &tm)) return 0;
    size_t length = count < 0 ? std::strlen(text) : static_cast<size_t>(count);
    std::vector<Line> lines =
        LayoutLines(dc, std::string(text, length), *rect, format, kTabStopChars * tm.tmAveCharWidth);
    int lineHeight = tm.tmHeight;
    int height = static_cast<int>(lines.size()) * lineHeight;
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& line : lines) widest = std::max(widest, TextWidth(dc, line.text));
        rect->right = static_cast<int16_t>(rect->left + widest);
        rect->bottom = static_cast<int16_t>(rect->top + height);
        return height;
    }
    int y = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = rect->bottom - lineHeight;
    }
    const RECT* clip = (format & DT_NOCLIP) ? nullptr : rect;
    for (const Line& line : lines) {
        int width = TextWidth(dc, line.text);
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (rect->right - rect->left - width) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - width;
        DrawLine(dc, line, x, y, clip, tm.tmAscent);
        y += lineHeight;
    }
    return height;
}
