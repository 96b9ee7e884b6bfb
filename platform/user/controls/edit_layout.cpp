/*
 * Measures text in a device context's font to break an edit control's text into display lines and
 * to map a pixel offset to a character boundary. wrapLines cuts the text into paragraphs at each
 * "\n", "\r\n" or lone "\r", and hands each paragraph to wrapParagraph, which appends EditLine
 * records to one shared vector. indexAtX and the wrapping both measure through spanWidth, so the
 * lines and the hit testing agree.
 */
#include "user/controls/edit_layout.h"

#include <algorithm>

namespace nw::user::controls {

int spanWidth(HDC dc, const std::string& text, int from, int count) {
    // A count of zero or less returns 0 without calling GDI, so an empty paragraph measures 0 and
    // fits any width of 0 or more.
    if (count <= 0) return 0;
    SIZE size{};
    GetTextExtentPoint32A(dc, text.data() + from, count, &size);
    return size.cx;
}

namespace {

// Wraps one paragraph (no line breaks inside) starting at index begin.
void wrapParagraph(HDC dc, const std::string& text, int begin, int end, int width, std::vector<EditLine>& out) {
    int start = begin;
    while (true) {
        if (spanWidth(dc, text, start, end - start) <= width) {
            out.push_back({start, end - start});
            return;
        }
        // The longest run of whole words that fits, else as many characters as fit.
        int lastBreak = -1;
        int fit = start;
        for (int i = start; i < end; ++i) {
            if (spanWidth(dc, text, start, i + 1 - start) > width) break;
            fit = i + 1;
            if (text[i] == ' ') lastBreak = i;
        }
        // A blank just past the fitting run is also a break: in "ab cd" where only "ab" fits, fit
        // is 2, text[2] is ' ', and the line ends there.
        if (fit < end && text[fit] == ' ') lastBreak = fit;
        // With no blank after start, the line breaks mid-word after fit characters, and takes at
        // least one character so the loop always advances, even when one character is wider than
        // width.
        int lineEnd = lastBreak > start ? lastBreak : std::max(fit, start + 1);
        int shown = lineEnd;
        while (shown > start && text[shown - 1] == ' ') --shown;
        out.push_back({start, shown - start});
        start = lineEnd;
        while (start < end && text[start] == ' ') ++start;
        if (start >= end) return;
    }
}

}  // namespace

std::vector<EditLine> wrapLines(HDC dc, const std::string& text, int width) {
    std::vector<EditLine> lines;
    const int size = static_cast<int>(text.size());
    int begin = 0;
    while (true) {
        int end = begin;
        while (end < size && text[end] != '\n' && text[end] != '\r') ++end;
        wrapParagraph(dc, text, begin, end, width, lines);
        if (end >= size) break;
        // "\r\n" is skipped as one break; a lone "\r" or "\n" counts as one.
        begin = end + ((text[end] == '\r' && end + 1 < size && text[end + 1] == '\n') ? 2 : 1);
        if (begin >= size) {
            // Text that ends in a line break gets a final empty line at index size, where the
            // caret can sit.
            lines.push_back({begin, 0});
            break;
        }
    }
    return lines;
}

int indexAtX(HDC dc, const std::string& text, const EditLine& line, int x) {
    int previous = 0;
    for (int i = 1; i <= line.length; ++i) {
        const int w = spanWidth(dc, text, line.start, i);
        // Returns the boundary before character i when x lies left of the midpoint of that
        // character. With boundaries at 0, 8 and 16, x=3 is below 4 and gives start; x=5 gives
        // start+1.
        if (x < (previous + w) / 2) return line.start + i - 1;
        previous = w;
    }
    return line.start + line.length;
}

}  // namespace nw::user::controls
