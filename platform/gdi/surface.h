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
    RECT cell{};          // surface coordinates
    unsigned char ch = 0; // the byte drawn (layer code page)
    COLORREF text = 0;
    COLORREF background = 0;
    bool opaque = true;
};

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;   // 0x00RRGGBB, row-major, width * height
    std::vector<DrawnChar> chars;   // later entries cover earlier ones; pruned where painted over

    void resize(int w, int h);      // keeps nothing; fills black
    uint32_t pixel(int x, int y) const;
    const DrawnChar* charAt(int x, int y) const;  // the character whose cell holds the point, if any
};

// A device context drawing on target (null: a measuring context that draws nothing).
// origin: surface position of the context's (0, 0); clip: surface rectangle drawing is limited to.
HDC createDC(Surface* target, POINT origin, RECT clip);
void destroyDC(HDC dc);
// Moves an existing context (used when a window moves while its context is held).
void setDCGeometry(HDC dc, Surface* target, POINT origin, RECT clip);

bool writePng(const Surface& surface, const std::string& path);

}  // namespace nw::gdi

#endif
