// DrawTextA: formatted text in a rectangle (dialog labels, buttons, message boxes).
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/code_page.h"
#include "gdi/gdi_state.h"
#include "gdi/raster.h"
#include "gdi/text_line.h"

using namespace nw::gdi;

namespace {

struct Line {
    std::string text;
    int mnemonic = -1;  // byte index of the character to underline
};

struct Format {
    UINT flags = 0;
    int tabWidth = 0;  // pixels; 0: tabs are not expanded
};

// Width of a line; with tab expansion a tab moves to the next stop from the line's start.
int measure(Font& font, const Format& format, std::string_view text) {
    if (format.tabWidth <= 0) return lineWidth(font, text);
    int x = 0;
    size_t start = 0;
    for (size_t tab = text.find('\t'); tab != std::string_view::npos; tab = text.find('\t', start)) {
        x += lineWidth(font, text.substr(start, tab - start));
        x = (x / format.tabWidth + 1) * format.tabWidth;
        start = tab + 1;
    }
    return x + lineWidth(font, text.substr(start));
}

// Splits at line breaks (unless single-line) and takes out the '&' prefixes.
std::vector<Line> paragraphs(std::string_view text, UINT flags) {
    std::vector<Line> out(1);
    const bool prefixes = !(flags & DT_NOPREFIX);
    const bool singleLine = flags & DT_SINGLELINE;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (singleLine) continue;  // no line breaks, and no boxes for them either
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out.emplace_back();
            continue;
        }
        if (prefixes && c == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out.back().text += '&';
                ++i;
            } else if (i + 1 < text.size() && text[i + 1] != '\r' && text[i + 1] != '\n' && !(flags & DT_HIDEPREFIX)) {
                out.back().mnemonic = static_cast<int>(out.back().text.size());
            }
            continue;
        }
        out.back().text += c;
    }
    // A break at the very end starts no further line.
    if (out.size() > 1 && out.back().text.empty() && !text.empty() && (text.back() == '\n' || text.back() == '\r'))
        out.pop_back();
    return out;
}

Line slice(const Line& line, size_t from, size_t to) {
    Line part{line.text.substr(from, to - from), -1};
    if (line.mnemonic >= static_cast<int>(from) && line.mnemonic < static_cast<int>(to))
        part.mnemonic = line.mnemonic - static_cast<int>(from);
    return part;
}

// How far a character moves the pen; with tab expansion a tab goes to the next stop.
int advanceAt(Font& font, const Format& format, char32_t c, int pen) {
    if (c == U'\t' && format.tabWidth > 0) return (pen / format.tabWidth + 1) * format.tabWidth - pen;
    return font.instance->advance(c);
}

// Greedy word wrapping: breaks at spaces; a word wider than the line stays whole
// unless edit-control wrapping asks for it to be cut. Each line is scanned once.
void wrap(Font& font, const Format& format, const Line& line, int width, std::vector<Line>& out) {
    const std::vector<DecodedChar> chars = decodeText(line.text);
    const auto byteAt = [&](size_t k) { return k < chars.size() ? chars[k].firstByte : line.text.size(); };
    const auto isSpace = [&](size_t k) { return chars[k].codePoint == U' '; };
    size_t start = 0;
    while (true) {
        int pen = 0;
        size_t k = start, lastBreak = std::string::npos;
        for (; k < chars.size(); ++k) {
            if (isSpace(k)) {
                if (k > start) lastBreak = k;
            } else if (pen + advanceAt(font, format, chars[k].codePoint, pen) > width) {
                break;
            }
            pen += advanceAt(font, format, chars[k].codePoint, pen);
        }
        size_t end = k;
        if (k < chars.size()) {
            if (lastBreak != std::string::npos) {
                end = lastBreak;
            } else if (format.flags & DT_EDITCONTROL) {
                end = std::max(k, start + 1);
            } else {
                while (end < chars.size() && !isSpace(end)) ++end;  // the whole word, overflowing
            }
        }
        out.push_back(slice(line, byteAt(start), byteAt(end)));
        start = end;
        while (start < chars.size() && isSpace(start)) ++start;
        if (start >= chars.size()) return;
    }
}

// Cuts the line at a character boundary so that it and "..." fit.
void addEllipsis(Font& font, const Format& format, Line& line, int width) {
    if (measure(font, format, line.text) <= width) return;
    const int dots = measure(font, format, "...");
    size_t keep = 0;
    int pen = 0;
    for (const DecodedChar& c : decodeText(line.text)) {
        const int advance = advanceAt(font, format, c.codePoint, pen);
        if (pen + advance + dots > width) break;
        pen += advance;
        keep = c.firstByte + c.byteCount;
    }
    line.text.resize(keep);
    if (line.mnemonic >= static_cast<int>(keep)) line.mnemonic = -1;
    line.text += "...";
}

void drawFormattedLine(Dc& dc, Font& font, const Format& format, const Line& line, int x, int top, const RECT* clip) {
    LineOptions options;
    options.clipTo = clip;
    options.fillCells = dc.backMode == OPAQUE;
    std::string_view text = line.text;
    if (format.tabWidth > 0) {
        // Segments between tabs, each starting at its tab stop.
        int pen = 0;
        size_t start = 0;
        while (true) {
            const size_t tab = text.find('\t', start);
            const std::string_view segment =
                text.substr(start, tab == std::string_view::npos ? text.npos : tab - start);
            drawLine(dc, font, x + pen, top, segment, options);
            pen += lineWidth(font, segment);
            if (tab == std::string_view::npos) break;
            const int stop = (pen / format.tabWidth + 1) * format.tabWidth;
            if (options.fillCells && dc.target) {
                // The opaque background runs on through the tab's gap.
                RECT gap{x + pen, top, x + stop, top + font.metrics.tmHeight};
                if (clip) gap = intersectRects(gap, *clip);
                const RECT area = paintableArea(dc, gap);
                forgetCharsIn(*dc.target, area);
                fillPixels(*dc.target, area, toPixel(dc.backColor));
            }
            pen = stop;
            start = tab + 1;
        }
    } else {
        drawLine(dc, font, x, top, text, options);
    }
    if (line.mnemonic >= 0 && static_cast<size_t>(line.mnemonic) < text.size() && dc.target) {
        const size_t at = static_cast<size_t>(line.mnemonic);
        const size_t length = decodeText(text.substr(at)).front().byteCount;  // the whole character
        const int from = x + measure(font, format, text.substr(0, at));
        const int to = x + measure(font, format, text.substr(0, at + length));
        const int y = top + std::min<int>(font.metrics.tmAscent + 1, font.metrics.tmHeight - 1);
        RECT bar{from, y, to, y + 1};
        if (clip) bar = intersectRects(bar, *clip);
        fillPixels(*dc.target, paintableArea(dc, bar), toPixel(dc.textColor));
    }
}

}  // namespace

int WINAPI DrawTextA(HDC handle, LPCSTR text, int length, LPRECT rect, UINT flags) {
    Dc* dc = findDC(handle);
    if (!dc || !rect || (!text && length != 0)) return 0;
    Font* font = selectedFont(*dc);
    if (!font) return 0;
    const std::string_view all(text ? text : "", length < 0 ? std::strlen(text) : static_cast<size_t>(length));

    Format format;
    format.flags = flags;
    if (flags & DT_EXPANDTABS) {
        const int chars = (flags & DT_TABSTOP) ? static_cast<int>((flags >> 8) & 0xFF) : 8;
        format.tabWidth = std::max(1, chars) * font->metrics.tmAveCharWidth;
        // The tab size shares its bits with other flags; they do not apply then.
        if (flags & DT_TABSTOP) format.flags = flags & ~0xFF00u;
    }
    flags = format.flags;
    // Callers pass huge rectangles to mean "no limit"; the arithmetic below must not overflow.
    const auto limited = [](LONG v) { return std::clamp<LONG>(v, -kCoordinateLimit, kCoordinateLimit); };
    const RECT area{limited(rect->left), limited(rect->top), limited(rect->right), limited(rect->bottom)};
    const int width = area.right - area.left;

    std::vector<Line> lines;
    for (const Line& paragraph : paragraphs(all, flags)) {
        if ((flags & DT_WORDBREAK) && !(flags & DT_SINGLELINE)) wrap(*font, format, paragraph, width, lines);
        else lines.push_back(paragraph);
    }
    if (flags & DT_END_ELLIPSIS)
        for (Line& line : lines) addEllipsis(*font, format, line, width);

    const int lineHeight =
        font->metrics.tmHeight + ((flags & DT_EXTERNALLEADING) ? font->metrics.tmExternalLeading : 0);
    const int totalHeight =
        static_cast<int>(std::min<int64_t>(int64_t{lineHeight} * static_cast<int64_t>(lines.size()), kCoordinateLimit));
    int top = area.top;
    if (flags & DT_SINGLELINE) {
        if (flags & DT_VCENTER) top = area.top + (area.bottom - area.top - totalHeight) / 2;
        else if (flags & DT_BOTTOM) top = area.bottom - totalHeight;
    }

    if (flags & DT_CALCRECT) {
        int widest = 0;
        for (const Line& line : lines) widest = std::max(widest, measure(*font, format, line.text));
        rect->right = area.left + widest;
        rect->bottom = area.top + totalHeight;
        return totalHeight;
    }

    const RECT* clip = (flags & DT_NOCLIP) ? nullptr : &area;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int64_t lineTop = top + static_cast<int64_t>(i) * lineHeight;
        if (lineTop > kCoordinateLimit) break;
        const int lineWidthPx = measure(*font, format, lines[i].text);
        int x = area.left;
        if (flags & DT_CENTER) x = area.left + (width - lineWidthPx) / 2;
        else if (flags & DT_RIGHT) x = area.right - lineWidthPx;
        drawFormattedLine(*dc, *font, format, lines[i], x, static_cast<int>(lineTop), clip);
    }
    return (flags & (DT_VCENTER | DT_BOTTOM)) && (flags & DT_SINGLELINE) ? top - area.top + totalHeight : totalHeight;
}
