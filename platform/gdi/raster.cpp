#include "gdi/raster.h"

#include <algorithm>

#include "gdi/gdi_state.h"

namespace nw::gdi {

RECT intersectRects(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (isEmptyRect(r)) r = RECT{0, 0, 0, 0};
    return r;
}

RECT paintableArea(const Dc& dc, const RECT& logical) {
    if (!dc.target) return RECT{0, 0, 0, 0};
    const RECT onSurface{logical.left + dc.origin.x, logical.top + dc.origin.y, logical.right + dc.origin.x,
                         logical.bottom + dc.origin.y};
    const RECT bounds{0, 0, dc.target->width, dc.target->height};
    return intersectRects(intersectRects(onSurface, dc.clip), bounds);
}

void fillPixels(Surface& surface, const RECT& area, uint32_t pixel) {
    for (LONG y = area.top; y < area.bottom; ++y) {
        uint32_t* row = surface.pixels.data() + static_cast<size_t>(y) * surface.width;
        std::fill(row + area.left, row + area.right, pixel);
    }
}

void invertPixels(Surface& surface, const RECT& area) {
    for (LONG y = area.top; y < area.bottom; ++y) {
        uint32_t* row = surface.pixels.data() + static_cast<size_t>(y) * surface.width;
        for (LONG x = area.left; x < area.right; ++x) row[x] ^= 0xFFFFFF;
    }
}

namespace {

uint32_t mix(uint32_t under, uint32_t over, unsigned coverage) {
    const auto channel = [&](int shift) {
        const unsigned a = (under >> shift) & 0xFF, b = (over >> shift) & 0xFF;
        return ((a * (255 - coverage) + b * coverage + 127) / 255) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

}  // namespace

void blendGlyph(Surface& surface, const RECT& clip, const Glyph& glyph, int penX, int baseline, uint32_t color) {
    const int left = penX + glyph.left, top = baseline - glyph.top;
    const RECT box = intersectRects(RECT{left, top, left + glyph.width, top + glyph.rows}, clip);
    for (LONG y = box.top; y < box.bottom; ++y) {
        const uint8_t* coverage = glyph.coverage.data() + static_cast<size_t>(y - top) * glyph.width - left;
        uint32_t* row = surface.pixels.data() + static_cast<size_t>(y) * surface.width;
        for (LONG x = box.left; x < box.right; ++x) {
            const unsigned c = coverage[x];
            if (c == 255) row[x] = color;
            else if (c != 0) row[x] = mix(row[x], color, c);
        }
    }
}

void forgetCharsIn(Surface& surface, const RECT& area) {
    if (isEmptyRect(area)) return;
    std::erase_if(surface.chars, [&](const DrawnChar& c) { return !isEmptyRect(intersectRects(c.cell, area)); });
}

}  // namespace nw::gdi
