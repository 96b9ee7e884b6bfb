// Rectangles, lines, pixels and the 3-D edges controls are drawn with.
#include <windows.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "gdi/gdi_state.h"
#include "gdi/raster.h"
#include "gdi/sys_colors.h"

using namespace nw::gdi;

namespace {

// A brush handle, or a system colour index plus one (as window classes give it).
bool brushColor(HBRUSH brush, COLORREF& color) {
    // A value from 1 to kSysColorCount is read as a system colour index plus one, so a value of 16
    // looks up index 15 (button face). Any other value must name a known brush, and only a solid
    // brush yields a colour. A hatched or patterned brush returns false, and callers then skip the
    // painting.
    const auto value = reinterpret_cast<uintptr_t>(brush);
    if (value > 0 && value <= kSysColorCount) return sysColor(static_cast<int>(value) - 1, color);
    const Brush* b = findBrush(brush);
    if (!b || b->log.lbStyle != BS_SOLID) return false;
    color = b->log.lbColor;
    return true;
}

// Accepts the same two forms as brushColor but does not require a solid style. FillRect and
// FrameRect therefore succeed with a known non-solid brush, yet paint nothing.
bool isBrush(HBRUSH brush) {
    const auto value = reinterpret_cast<uintptr_t>(brush);
    return (value > 0 && value <= kSysColorCount) || findBrush(brush);
}

// The rectangle is in the context's logical coordinates, and paintableArea turns it into the
// surface rectangle the context may paint. Area fills pass forgetChars so that character records
// under them go. Thin strokes pass false and leave the records.
void fillLogical(Dc& dc, const RECT& rect, COLORREF color, bool forgetChars) {
    if (!dc.target) return;
    const RECT area = paintableArea(dc, rect);
    if (forgetChars) forgetCharsIn(*dc.target, area);
    fillPixels(*dc.target, area, toPixel(color));
}

// Takes 64-bit coordinates so that points strokeLine computes far outside the int range reach
// paintablePoint without wrapping. paintablePoint rejects them and gives the surface position in
// p.
void plot(Dc& dc, int64_t x, int64_t y, uint32_t pixel) {
    POINT p;
    if (!paintablePoint(dc, x, y, p)) return;
    fillPixels(*dc.target, RECT{p.x, p.y, p.x + 1, p.y + 1}, pixel);
}

// On and off runs of the styled pens, in pixels.
bool penPixelOn(UINT style, int step) {
    // Runs alternate on, off, on and so on, starting with on. With dashDot, step 10 skips the
    // first run of 9, which leaves 1, and that falls in the 6-long off run, so the pixel is off.
    // The four patterns total 24, 6, 24 and 24, and each divides 24.
    static const std::array<int, 2> dash{18, 6}, dot{3, 3};
    static const std::array<int, 4> dashDot{9, 6, 3, 6};
    static const std::array<int, 6> dashDotDot{9, 3, 3, 3, 3, 3};
    const auto on = [&](const auto& runs) {
        int total = 0;
        for (int r : runs) total += r;
        int at = step % total;
        for (size_t i = 0; i < runs.size(); ++i) {
            if (at < runs[i]) return i % 2 == 0;
            at -= runs[i];
        }
        return true;
    };
    switch (style) {
    case PS_DASH: return on(dash);
    case PS_DOT: return on(dot);
    case PS_DASHDOT: return on(dashDot);
    case PS_DASHDOTDOT: return on(dashDotDot);
    default: return true;
    }
}

// C++ division truncates toward zero, so one is subtracted when there is a remainder and the signs
// differ. For example -7 / 2 truncates to -3, which becomes -4. b must be non-zero; strokeLine
// always passes 2 * steps, which is positive.
int64_t floorDiv(__int128 a, int64_t b) {
    return static_cast<int64_t>(a / b - ((a % b != 0) && ((a < 0) != (b < 0))));
}

// From (x0, y0) up to but not including (x1, y1), as LineTo draws: one pixel per step
// along the longer axis, the other axis rounded to the nearest pixel. Only the steps
// that can land on the surface are visited, so a line to a far-off point costs no
// more than one across the window.
void strokeLine(Dc& dc, const Pen& pen, int x0, int y0, int x1, int y1) {
    if (!dc.target || pen.log.lopnStyle == PS_NULL) return;
    // A rectangle spanning nearly every logical coordinate, reduced by paintableArea, gives the
    // whole span this context can paint, in surface coordinates.
    const RECT visible = paintableArea(dc, RECT{INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2});
    if (isEmptyRect(visible)) return;
    // A zero or negative pen width draws one pixel wide. The upper bound keeps the square for each
    // step small.
    const int width = std::clamp<int>(pen.log.lopnWidth.x, 1, 1000);
    // Differences of two ints can exceed 32 bits, so 64 bits are used.
    const int64_t dx = int64_t{x1} - x0, dy = int64_t{y1} - y0;
    const int64_t steps = std::max(std::abs(dx), std::abs(dy));
    // A line to its own start point draws nothing, since the end point is excluded.
    if (steps == 0) return;
    // At exactly 45 degrees the line steps along x.
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const int64_t start = alongX ? x0 : y0, direction = (alongX ? dx : dy) < 0 ? -1 : 1;
    const int64_t origin = alongX ? dc.origin.x : dc.origin.y;
    // Steps whose major coordinate lies within the visible span (widened by the pen).
    const int64_t low = (alongX ? visible.left : visible.top) - origin - width;
    const int64_t high = (alongX ? visible.right : visible.bottom) - origin + width;
    int64_t first = 0, last = steps - 1;
    // For a line starting at x = -1000000, going right, with a visible left edge of 0, origin 0
    // and width 1, low is -1. The first step is then 999999, which skips every step before the
    // window.
    if (direction > 0) {
        first = std::max<int64_t>(first, low - start);
        last = std::min<int64_t>(last, high - start);
    } else {
        first = std::max<int64_t>(first, start - high);
        last = std::min<int64_t>(last, start - low);
    }
    const uint32_t pixel = toPixel(pen.log.lopnColor);
    for (int64_t k = first; k <= last; ++k) {
        // The pattern is counted from the line's own start, so each call restarts the dashes.
        // Steps skipped before first still advance the pattern.
        if (!penPixelOn(pen.log.lopnStyle, static_cast<int>(k % 24))) continue;  // every pattern repeats within 24
        const int64_t major = start + direction * k;
        // Products of two 32-bit spans need more than 64 bits.
        const int64_t minor =
            (alongX ? y0 : x0) + floorDiv(2 * static_cast<__int128>(k) * (alongX ? dy : dx) + steps, 2 * steps);
        const int64_t x = alongX ? major : minor, y = alongX ? minor : major;
        // One-pixel pens are checked by plot. Wider pens draw a square centred on the point; width
        // 3 at (10, 10) covers 9 to 11. The range test keeps the LONG casts and left + width
        // within range.
        if (width == 1) {
            plot(dc, x, y, pixel);
        } else if (x > -kCoordinateLimit && x < kCoordinateLimit && y > -kCoordinateLimit && y < kCoordinateLimit) {
            const LONG left = static_cast<LONG>(x) - width / 2, top = static_cast<LONG>(y) - width / 2;
            fillLogical(dc, RECT{left, top, left + width, top + width}, pen.log.lopnColor, false);
        }
    }
}

}  // namespace

// Success is returned for any accepted brush even when nothing is painted, for example with a
// non-solid brush or a context without a target.
int WINAPI FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
    Dc* dc = findDC(handle);
    COLORREF color;
    if (!dc || !rect || !isBrush(brush)) return 0;
    if (brushColor(brush, color)) fillLogical(*dc, *rect, color, true);
    return 1;
}

// Four one-pixel strips lie just inside the rectangle, and the corners are painted twice. An empty
// or inverted rectangle succeeds without drawing. Records of characters under the frame are kept.
int WINAPI FrameRect(HDC handle, const RECT* rect, HBRUSH brush) {
    Dc* dc = findDC(handle);
    COLORREF color;
    if (!dc || !rect || !isBrush(brush)) return 0;
    const RECT r = *rect;
    if (r.left >= r.right || r.top >= r.bottom || !brushColor(brush, color)) return 1;
    fillLogical(*dc, RECT{r.left, r.top, r.right, r.top + 1}, color, false);
    fillLogical(*dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, color, false);
    fillLogical(*dc, RECT{r.left, r.top, r.left + 1, r.bottom}, color, false);
    fillLogical(*dc, RECT{r.right - 1, r.top, r.right, r.bottom}, color, false);
    return 1;
}

BOOL WINAPI InvertRect(HDC handle, const RECT* rect) {
    Dc* dc = findDC(handle);
    if (!dc || !rect) return FALSE;
    // A measuring context has no surface, so there is nothing to invert.
    if (!dc->target) return TRUE;
    const RECT area = paintableArea(*dc, *rect);
    invertPixels(*dc->target, area);
    // Characters wholly inside keep their records in inverted colours; cut ones are forgotten.
    std::erase_if(dc->target->chars, [&](DrawnChar& c) {
        const RECT overlap = intersectRects(c.cell, area);
        if (isEmptyRect(overlap)) return false;
        if (overlap.left != c.cell.left || overlap.top != c.cell.top || overlap.right != c.cell.right ||
            overlap.bottom != c.cell.bottom)
            return true;
        c.text ^= 0xFFFFFF;
        c.background ^= 0xFFFFFF;
        return false;
    });
    return TRUE;
}

BOOL WINAPI Rectangle(HDC handle, int left, int top, int right, int bottom) {
    Dc* dc = findDC(handle);
    if (!dc) return FALSE;
    // Reversed corners are swapped, so the same box is drawn whichever way the corners are given.
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const Brush* brush = findBrush(dc->brush);
    if (brush && brush->log.lbStyle == BS_SOLID)
        fillLogical(*dc, RECT{left, top, right, bottom}, brush->log.lbColor, true);
    const Pen* pen = findPen(dc->pen);
    // Each side excludes its end point, which the next side starts from, so each corner is drawn
    // exactly once and the outline stays inside right - 1 and bottom - 1. Dash patterns restart on
    // each side.
    if (pen && pen->log.lopnStyle != PS_NULL && right > left && bottom > top) {
        strokeLine(*dc, *pen, left, top, right - 1, top);
        strokeLine(*dc, *pen, right - 1, top, right - 1, bottom - 1);
        strokeLine(*dc, *pen, right - 1, bottom - 1, left, bottom - 1);
        strokeLine(*dc, *pen, left, bottom - 1, left, top);
    }
    return TRUE;
}

BOOL WINAPI MoveToEx(HDC handle, int x, int y, LPPOINT previous) {
    Dc* dc = findDC(handle);
    if (!dc) return FALSE;
    // The old position is reported before it is replaced; nothing is drawn.
    if (previous) *previous = dc->position;
    dc->position = POINT{x, y};
    return TRUE;
}

BOOL WINAPI LineTo(HDC handle, int x, int y) {
    Dc* dc = findDC(handle);
    if (!dc) return FALSE;
    // The position moves even when no pen is found, so a later LineTo continues from here.
    if (const Pen* pen = findPen(dc->pen)) strokeLine(*dc, *pen, dc->position.x, dc->position.y, x, y);
    dc->position = POINT{x, y};
    return TRUE;
}

COLORREF WINAPI SetPixel(HDC handle, int x, int y, COLORREF color) {
    Dc* dc = findDC(handle);
    POINT p;
    if (!dc || !paintablePoint(*dc, x, y, p)) return CLR_INVALID;
    fillPixels(*dc->target, RECT{p.x, p.y, p.x + 1, p.y + 1}, toPixel(color));
    // Returns the requested colour reduced to its RGB bits, not a value read back from the
    // surface.
    return color & 0xFFFFFF;
}

COLORREF WINAPI GetPixel(HDC handle, int x, int y) {
    Dc* dc = findDC(handle);
    POINT p;
    if (!dc || !paintablePoint(*dc, x, y, p)) return CLR_INVALID;
    // On a dense surface this is the top-left device pixel of the layer pixel.
    return toColorRef(dc->target->pixel(p.x, p.y));
}

BOOL WINAPI DrawEdge(HDC handle, LPRECT rect, UINT edge, UINT flags) {
    Dc* dc = findDC(handle);
    if (!dc || !rect) return FALSE;
    const auto sys = [](int index) { return GetSysColor(index); };
    struct Layer {
        UINT raised, sunken;
        COLORREF raisedTopLeft, raisedBottomRight, sunkenTopLeft, sunkenBottomRight;
    };
    const bool soft = flags & BF_SOFT;
    // BF_SOFT swaps which of highlight, light, shadow and dark shadow goes on the top-left of each
    // layer.
    const Layer outer{BDR_RAISEDOUTER,
                      BDR_SUNKENOUTER,
                      sys(soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT),
                      sys(COLOR_3DDKSHADOW),
                      sys(soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW),
                      sys(COLOR_BTNHIGHLIGHT)};
    const Layer inner{BDR_RAISEDINNER,
                      BDR_SUNKENINNER,
                      sys(soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT),
                      sys(COLOR_BTNSHADOW),
                      sys(soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW),
                      sys(COLOR_3DLIGHT)};
    RECT r = *rect;
    // The outer layer is drawn first. After each drawn layer the rectangle shrinks by one pixel on
    // every side that was drawn, so the inner layer lands one pixel further in.
    for (const Layer* layer : {&outer, &inner}) {
        if (!(edge & (layer->raised | layer->sunken))) continue;
        const bool outerLayer = layer == &outer;
        COLORREF topLeft = (edge & layer->raised) ? layer->raisedTopLeft : layer->sunkenTopLeft;
        COLORREF bottomRight = (edge & layer->raised) ? layer->raisedBottomRight : layer->sunkenBottomRight;
        if (flags & BF_MONO) topLeft = bottomRight = outerLayer ? sys(COLOR_WINDOWFRAME) : sys(COLOR_WINDOW);
        else if (flags & BF_FLAT) topLeft = bottomRight = outerLayer ? sys(COLOR_BTNSHADOW) : sys(COLOR_BTNFACE);
        // The top and left strips stop one pixel short, so the bottom and right colour owns the
        // top-right and bottom-left corners. With r = {0, 0, 4, 4} the top strip covers x 0 to 2,
        // while the right strip covers the full height at x 3.
        if (flags & BF_TOP) fillLogical(*dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft, false);
        if (flags & BF_LEFT) fillLogical(*dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft, false);
        if (flags & BF_BOTTOM) fillLogical(*dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight, false);
        if (flags & BF_RIGHT) fillLogical(*dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight, false);
        if (flags & BF_TOP) ++r.top;
        if (flags & BF_LEFT) ++r.left;
        if (flags & BF_BOTTOM) --r.bottom;
        if (flags & BF_RIGHT) --r.right;
    }
    // The middle is what remains inside every drawn layer. Because it is an area fill, records
    // under it are forgotten.
    if (flags & BF_MIDDLE) fillLogical(*dc, r, sys((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE), true);
    // The caller gets the interior left after the edges, to draw contents in.
    if (flags & BF_ADJUST) *rect = r;
    return TRUE;
}

BOOL WINAPI DrawFocusRect(HDC handle, const RECT* rect) {
    Dc* dc = findDC(handle);
    if (!dc || !rect) return FALSE;
    if (!dc->target) return TRUE;
    const RECT r = *rect;
    if (r.left >= r.right || r.top >= r.bottom) return TRUE;
    // Every other pixel of the outline inverted: drawing it again removes it.
    // Only the visible part of the outline is walked.
    const RECT visible = paintableArea(*dc, r);
    if (isEmptyRect(visible)) return TRUE;
    Surface& surface = *dc->target;
    surface.noteDamage(visible);
    const int64_t ox = dc->origin.x, oy = dc->origin.y;
    // The outline's edges in surface coordinates, kept in 64 bits because r.right - 1 plus the
    // origin can leave the int range.
    const int64_t top = r.top + oy, bottom = int64_t{r.bottom} - 1 + oy;
    const int64_t left = r.left + ox, right = int64_t{r.right} - 1 + ox;
    const auto flip = [&](int64_t x, int64_t y) {
        if (x < visible.left || x >= visible.right || y < visible.top || y >= visible.bottom) return;
        // Parity is taken in logical coordinates, so the dotted pattern follows the context rather
        // than the surface position. Every other pixel is left, so a second identical call undoes
        // the first exactly.
        if ((x - ox + y - oy) % 2 != 0) return;
        invertPixels(surface, RECT{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x + 1),
                                   static_cast<LONG>(y + 1)});
    };
    for (int64_t x = visible.left; x < visible.right; ++x) {
        flip(x, top);
        // For a rectangle one pixel high, the top and bottom rows are the same row and must not be
        // inverted twice.
        if (bottom != top) flip(x, bottom);
    }
    // The sides skip the top and bottom rows, whose pixels the row loop already handled, so no
    // corner is inverted twice.
    for (int64_t y = std::max<int64_t>(visible.top, top + 1); y < std::min<int64_t>(visible.bottom, bottom); ++y) {
        flip(left, y);
        if (right != left) flip(right, y);
    }
    return TRUE;
}
