// Measuring and drawing one line of text in a context's selected font.
#ifndef NIBWISE_GDI_TEXT_LINE_H
#define NIBWISE_GDI_TEXT_LINE_H

#include <windows.h>

#include <string_view>

namespace nw::gdi {

struct Dc;
struct Font;

int lineWidth(Font& font, std::string_view bytes);

struct LineOptions {
    const INT* dx = nullptr;       // per-byte advances instead of the font's
    const RECT* clipTo = nullptr;  // also clip to this logical rectangle
    bool fillCells = false;        // fill the text's cell box with the background colour first
};

// Draws at the logical position of the text box's top-left corner.
void drawLine(Dc& dc, Font& font, int x, int top, std::string_view bytes, const LineOptions& options);

}  // namespace nw::gdi

#endif
