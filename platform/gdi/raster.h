// Pixel work on a surface; every rectangle given here is already clipped.
#ifndef NIBWISE_GDI_RASTER_H
#define NIBWISE_GDI_RASTER_H

#include <windows.h>

#include <cstdint>

#include "gdi/font_instance.h"
#include "gdi/surface.h"

namespace nw::gdi {

struct Dc;

// Coordinates beyond this cannot reach any surface; drawing there shows nothing
// (Windows limits its coordinate space in the same way).
constexpr int kCoordinateLimit = 1 << 27;

inline bool isEmptyRect(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}
RECT intersectRects(const RECT& a, const RECT& b);

// The surface rectangle a logical rectangle of the context may paint: clipped to the
// context's clip and the surface. Empty when the context has no surface.
RECT paintableArea(const Dc& dc, const RECT& logical);

// The surface pixel a logical point of the context may paint, if any.
bool paintablePoint(const Dc& dc, int64_t x, int64_t y, POINT& onSurface);

// A surface rectangle in device pixels.
RECT deviceRect(const Surface& surface, const RECT& area);
void fillPixels(Surface& surface, const RECT& area, uint32_t pixel);
void invertPixels(Surface& surface, const RECT& area);
// Mixes color into the glyph's pixels by its coverage; pen, baseline and clip in surface
// coordinates, the glyph rendered for the surface's device pixels.
// usualUnder: the colour most pixels under the glyph have (the text background), blended fastest.
void blendGlyph(Surface& surface, const RECT& clip, const Glyph& glyph, int penX, int baseline, uint32_t color,
                uint32_t usualUnder);

// Records of drawn characters: painting over an area forgets those it touches.
void forgetCharsIn(Surface& surface, const RECT& area);

}  // namespace nw::gdi

#endif
