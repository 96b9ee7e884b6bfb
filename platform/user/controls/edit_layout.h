// Where an edit control's text lies: the lines a multi-line field wraps its
// text into, and the character under a pixel. Pure text measurement, so the
// control's keyboard and drawing code share one answer.
#ifndef NIBWISE_USER_CONTROLS_EDIT_LAYOUT_H
#define NIBWISE_USER_CONTROLS_EDIT_LAYOUT_H

#include <windows.h>

#include <string>
#include <vector>

namespace nw::user::controls {

struct EditLine {
    int start;   // index of the first character
    int length;  // characters shown, without the line break or the blanks it broke at
};

// Lines of text wrapped at word boundaries to width pixels in the DC's font;
// a word wider than the width is broken between characters. Line breaks are
// "\r\n" or "\n". Always at least one line.
std::vector<EditLine> wrapLines(HDC dc, const std::string& text, int width);

// Width of text[from, from + count).
int spanWidth(HDC dc, const std::string& text, int from, int count);

// The character boundary in line nearest to x (pixels from the line start).
int indexAtX(HDC dc, const std::string& text, const EditLine& line, int x);

}  // namespace nw::user::controls

#endif
