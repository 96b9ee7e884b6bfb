/*
 * One line of ANSI text is laid out and inked. The bytes are decoded to characters, and each
 * character advances by the font's own width or by the caller's per-byte spacing, summed over its
 * bytes. Every character that reaches the clip gets a DrawnChar record, and its glyph, rendered
 * for the surface's scale, is blended at its pen position. Records under the line's box are
 * forgotten before new ones are added. Underline and strike-out bars are drawn last, across the
 * whole run. lineWidth gives the same width as drawLine without caller spacing, and without
 * drawing.
 */
#include "gdi/text_line.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "gdi/code_page.h"
#include "gdi/gdi_state.h"
#include "gdi/raster.h"

namespace nw::gdi {

namespace {

// Caller-given spacing is limited to what a screen could show, so sums cannot overflow.
int advanceOf(Font& font, const DecodedChar& c, const INT* dx) {
    if (!dx) return font.instance->advance(c.codePoint);
    int64_t sum = 0;
    // dx holds one entry per byte, so a two-byte character with entries 7 and 0 advances 7.
    for (size_t k = 0; k < c.byteCount; ++k) sum += dx[c.firstByte + k];
    return static_cast<int>(std::clamp<int64_t>(sum, -kCoordinateLimit, kCoordinateLimit));
}

LONG toLong(int64_t value) {
    return static_cast<LONG>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Underline and strike-out as solid bars across the text.
void drawDecorations(Surface& surface, const RECT& clip, const Font& font, int left, int right, int top,
                     uint32_t color) {
    const TEXTMETRICA& tm = font.metrics;
    // 12 ppem gives a 1-pixel bar and 32 ppem gives 2.
    const int thickness = std::max(1, font.instance->ppem() / 16);
    const int baseline = top + tm.tmAscent;
    if (font.log.lfUnderline) {
        // The underline sits one pixel below the baseline but is pulled up to stay inside the
        // cell.
        const int y = std::min<int>(baseline + 1, top + tm.tmHeight - thickness);
        fillPixels(surface, intersectRects(RECT{left, y, right, y + thickness}, clip), color);
    }
    if (font.log.lfStrikeOut) {
        const int y = baseline - tm.tmAscent / 3;
        fillPixels(surface, intersectRects(RECT{left, y, right, y + thickness}, clip), color);
    }
}

}  // namespace

int lineWidth(Font& font, std::string_view bytes) {
    int width = 0;
    for (const DecodedChar& c : decodeText(bytes)) width += font.instance->advance(c.codePoint);
    return width;
}

void drawLine(Dc& dc, Font& font, int x, int top, std::string_view bytes, const LineOptions& options) {
    // A top past the coordinate limit lies on no surface; the limit also keeps top + height from
    // overflowing.
    if (!dc.target || top > kCoordinateLimit || top < -kCoordinateLimit) return;
    Surface& surface = *dc.target;
    const std::vector<DecodedChar> chars = decodeText(bytes);
    int64_t width = 0;
    for (const DecodedChar& c : chars) width += advanceOf(font, c, options.dx);

    const int height = font.metrics.tmHeight;
    // A negative total width from caller spacing gives an empty box, so nothing is filled or
    // forgotten.
    const RECT logicalBox{x, top, toLong(int64_t{x} + std::max<int64_t>(width, 0)), top + height};
    RECT box = paintableArea(dc, logicalBox);
    RECT clip = paintableArea(dc, RECT{-kCoordinateLimit, -kCoordinateLimit, kCoordinateLimit, kCoordinateLimit});
    if (options.clipTo) {
        clip = intersectRects(clip, paintableArea(dc, *options.clipTo));
        box = intersectRects(box, clip);
    }
    if (isEmptyRect(clip)) return;
    // Records under the line are forgotten even when the cells are not filled, so text drawn over
    // old text never leaves stale records.
    forgetCharsIn(surface, box);
    const uint32_t background = toPixel(dc.backColor);
    if (options.fillCells) fillPixels(surface, box, background);

    const uint32_t color = toPixel(dc.textColor);
    const int surfaceTop = top + dc.origin.y;
    const int baseline = surfaceTop + font.metrics.tmAscent;
    const int64_t penStart = int64_t{x} + dc.origin.x;
    int64_t pen = penStart;
    // Laid out with the font's own advances; inked with glyphs made for the surface's pixels.
    FontInstance& ink = glyphsFor(font, surface.scale);
    for (const DecodedChar& c : chars) {
        const int advance = advanceOf(font, c, options.dx);
        // Characters wholly outside the clip leave neither ink nor a record.
        const int64_t reach = font.metrics.tmMaxCharWidth + std::abs(advance);
        if (pen + reach > clip.left && pen - reach < clip.right) {
            const int left = static_cast<int>(pen);
            const RECT cell = intersectRects(RECT{left, surfaceTop, left + advance, surfaceTop + height}, clip);
            if (!isEmptyRect(cell)) {
                DrawnChar record;
                record.cell = cell;
                record.codePoint = c.codePoint;
                record.ch = ansiByteOf(c.codePoint);
                record.text = dc.textColor;
                record.opaque = options.fillCells;
                // For transparent text, the background is read from the cell's corner before the
                // glyph is inked.
                record.background = options.fillCells ? dc.backColor : toColorRef(surface.pixel(cell.left, cell.top));
                surface.chars.push_back(record);
            }
            const uint32_t under =
                options.fillCells ? background : surface.pixel(std::max<int>(left, clip.left), surfaceTop);
            blendGlyph(surface, clip, ink.glyph(c.codePoint), left, baseline, color, under);
        }
        pen += advance;
    }
    if (font.log.lfUnderline || font.log.lfStrikeOut) {
        // The bar ends are limited to one pixel past the clip, so far-off pen positions fit in
        // int. min and max allow for negative advances that move the pen left.
        const auto onScreen = [&](int64_t v) {
            return static_cast<int>(std::clamp<int64_t>(v, clip.left - 1, clip.right + 1));
        };
        drawDecorations(surface, clip, font, onScreen(std::min(penStart, pen)), onScreen(std::max(penStart, pen)),
                        surfaceTop, color);
    }
}

}  // namespace nw::gdi
