#include "gdi/raster.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "gdi/gdi_state.h"

namespace nw::gdi {

RECT intersectRects(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (isEmptyRect(r)) r = RECT{0, 0, 0, 0};
    return r;
}

RECT paintableArea(const Dc& dc, const RECT& logical) {
    // A surface whose pixels do not match its size is never written to.
    if (!dc.target || !dc.target->intact()) return RECT{0, 0, 0, 0};
    // Far-off coordinates plus the origin must not wrap around.
    const auto shifted = [](LONG value, LONG by) {
        return static_cast<LONG>(std::clamp<int64_t>(int64_t{value} + by, INT32_MIN, INT32_MAX));
    };
    const RECT onSurface{shifted(logical.left, dc.origin.x), shifted(logical.top, dc.origin.y),
                         shifted(logical.right, dc.origin.x), shifted(logical.bottom, dc.origin.y)};
    const RECT bounds{0, 0, dc.target->width, dc.target->height};
    return intersectRects(intersectRects(onSurface, dc.clip), bounds);
}

bool paintablePoint(const Dc& dc, int64_t x, int64_t y, POINT& onSurface) {
    if (x < -kCoordinateLimit || x > kCoordinateLimit || y < -kCoordinateLimit || y > kCoordinateLimit) return false;
    const RECT area = paintableArea(
        dc, RECT{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x + 1), static_cast<LONG>(y + 1)});
    if (isEmptyRect(area)) return false;
    onSurface = POINT{area.left, area.top};
    return true;
}

RECT deviceRect(const Surface& surface, const RECT& area) {
    const LONG s = surface.scale;
    return RECT{area.left * s, area.top * s, area.right * s, area.bottom * s};
}

void fillPixels(Surface& surface, const RECT& area, uint32_t pixel) {
    surface.noteDamage(area);
    const RECT device = deviceRect(surface, area);
    for (LONG y = device.top; y < device.bottom; ++y) {
        uint32_t* row = surface.pixels.data() + static_cast<size_t>(y) * surface.deviceWidth();
        std::fill(row + device.left, row + device.right, pixel);
    }
}

void invertPixels(Surface& surface, const RECT& area) {
    surface.noteDamage(area);
    const RECT device = deviceRect(surface, area);
    for (LONG y = device.top; y < device.bottom; ++y) {
        uint32_t* row = surface.pixels.data() + static_cast<size_t>(y) * surface.deviceWidth();
        for (LONG x = device.left; x < device.right; ++x) row[x] ^= 0xFFFFFF;
    }
}

namespace {

// Red and blue travel together in one word, green alone: two multiplies a pixel.
// Each lane's x / 255 is rounded exactly with the add-and-shift identity.
uint32_t mix(uint32_t under, uint32_t over, uint32_t coverage) {
    const uint32_t keep = 255 - coverage;
    uint32_t rb = (under & 0xFF00FF) * keep + (over & 0xFF00FF) * coverage + 0x800080;
    rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    uint32_t g = (under & 0xFF00) * keep + (over & 0xFF00) * coverage + 0x8000;
    g = ((g + (g >> 8)) >> 8) & 0xFF00;
    return rb | g;
}

// Blends of one colour over another for every coverage, for the few colour pairs
// in use (text over its background): a table lookup instead of a mix per pixel.
const uint32_t* rampFor(uint32_t under, uint32_t over) {
    struct Ramp {
        uint32_t under = 0, over = 0;
        bool ready = false;
        std::array<uint32_t, 256> mixes{};
    };
    static std::array<Ramp, 4> ramps;
    static size_t next = 0;
    for (const Ramp& r : ramps)
        if (r.ready && r.under == under && r.over == over) return r.mixes.data();
    Ramp& r = ramps[next];
    next = (next + 1) % ramps.size();
    r.under = under;
    r.over = over;
    r.ready = true;
    for (uint32_t c = 0; c < 256; ++c) r.mixes[c] = mix(under, over, c);
    return r.mixes.data();
}

}  // namespace

void blendGlyph(Surface& surface, const RECT& clip, const Glyph& glyph, int penX, int baseline, uint32_t color,
                uint32_t usualUnder) {
    const uint32_t* ramp = rampFor(usualUnder, color);
    const int s = surface.scale;
    const int left = penX * s + glyph.left, top = baseline * s - glyph.top;
    const RECT box = intersectRects(RECT{left, top, left + glyph.width, top + glyph.rows}, deviceRect(surface, clip));
    if (isEmptyRect(box)) return;
    surface.noteDamage(RECT{box.left / s, box.top / s, (box.right + s - 1) / s, (box.bottom + s - 1) / s});
    for (LONG y = box.top; y < box.bottom; ++y) {
        const uint8_t* coverage = glyph.coverage.data() + static_cast<size_t>(y - top) * glyph.width - left;
        uint32_t* row = surface.pixels.data() + static_cast<size_t>(y) * surface.deviceWidth();
        for (LONG x = box.left; x < box.right; ++x) {
            const unsigned c = coverage[x];
            if (c == 0) continue;
            row[x] = row[x] == usualUnder ? ramp[c] : mix(row[x], color, c);
        }
    }
}

void forgetCharsIn(Surface& surface, const RECT& area) {
    if (isEmptyRect(area)) return;
    // Records never overlap (drawing over one removes it), so their order carries no
    // meaning and a removed one can take the last one in its place instead of shifting all.
    auto& chars = surface.chars;
    for (size_t i = 0; i < chars.size();) {
        const RECT& c = chars[i].cell;
        if (c.top < area.bottom && area.top < c.bottom && c.left < area.right && area.left < c.right) {
            chars[i] = chars.back();
            chars.pop_back();
        } else {
            ++i;
        }
    }
}

}  // namespace nw::gdi
