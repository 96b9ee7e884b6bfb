// Pixel surfaces and the device contexts that draw on them. The window manager
// (user/) owns one Surface per top-level window and hands out device contexts
// with an origin and a clip rectangle for the window being drawn.
#ifndef NIBWISE_GDI_SURFACE_H
#define NIBWISE_GDI_SURFACE_H

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace nw::gdi {

// What a text call left at one character cell, so tests can read the screen as text.
struct DrawnChar {
    RECT cell{};             // surface coordinates
    unsigned char ch = 0;    // the character drawn as an ANSI byte (gdi/code_page.h); '?' when it has none
    char32_t codePoint = 0;  // the character the bytes decoded to
    COLORREF text = 0;
    COLORREF background = 0;  // filled behind it, or (not opaque) the pixel under the cell's corner
    bool opaque = true;
};

// Sizes, positions, character records and damage count layer pixels (96 per inch).
// On a high-density desktop each layer pixel is scale x scale device pixels, and
// pixels holds the device pixels: shapes cover whole blocks, text is drawn with
// glyphs rendered at the device size.
struct Surface {
    int width = 0;
    int height = 0;
    int scale = 1;                 // set before resize; resize keeps it
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, row-major, deviceWidth() * deviceHeight()
    // In no particular order, and never overlapping: text, fills and images forget the
    // records under them; thin lines, frames, edges and focus rectangles leave them.
    std::vector<DrawnChar> chars;
    // The bounding box of every pixel written since the window manager last took it,
    // so it presents only what drawing really changed.
    RECT damage{};

    int deviceWidth() const { return width * scale; }
    int deviceHeight() const { return height * scale; }
    bool intact() const { return pixels.size() == static_cast<size_t>(deviceWidth()) * deviceHeight(); }
    void resize(int w, int h);                    // keeps nothing; fills black
    uint32_t pixel(int x, int y) const;           // the top-left device pixel of a layer pixel
    const DrawnChar* charAt(int x, int y) const;  // the character whose cell holds the point, if any
    // Paints a rectangle (clipped to the surface) and forgets the characters drawn there:
    // for painting done without a device context, such as window frames and erasing.
    void fill(const RECT& area, COLORREF color);
    // Forgets the records of characters whose cells meet the rectangle.
    void forgetChars(const RECT& area);
    // Adds a rectangle to the damage.
    void noteDamage(const RECT& area);
    // The damage so far; it starts again empty.
    RECT takeDamage();
};

// A device context drawing on target (null: a measuring context that draws nothing).
// origin: surface position of the context's (0, 0); clip: surface rectangle drawing is limited to.
HDC createDC(Surface* target, POINT origin, RECT clip);
void destroyDC(HDC dc);
// Moves an existing context (used when a window moves while its context is held).
void setDCGeometry(HDC dc, Surface* target, POINT origin, RECT clip);

bool writePng(const Surface& surface, const std::string& path);

// Blends an image onto a context at (x, y) in the context's coordinates, clipped like
// any drawing. alpha holds one opacity (0..255) per image pixel; empty means opaque.
// Used for icons. Character records under the image are forgotten.
void drawImage(HDC dc, int x, int y, const Surface& image, const std::vector<uint8_t>& alpha);

// The screen size GetDeviceCaps reports (HORZRES, VERTRES); the backend sets it.
void setScreenSize(int width, int height);

}  // namespace nw::gdi

#endif
