// Rectangles, lines, pixels and the 3-D edges controls are drawn with.
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "gdi/gdi_state.h"
#include "gdi/raster.h"
#include "gdi/sys_colors.h"

using namespace nw::gdi;

namespace {

constexpr int kWindowFrameColor = 6;  // the system colour of window frames

// A brush handle, or a system colour index plus one (as window classes give it).
bool brushColor(HBRUSH brush, COLORREF& color) {
    const auto value = reinterpret_cast<uintptr_t>(brush);
    if (value > 0 && value <= kSysColorCount) return sysColor(static_cast<int>(value) - 1, color);
    const Brush* b = findBrush(brush);
    if (!b || b->log.lbStyle != BS_SOLID) return false;
    color = b->log.lbColor;
    return true;
}

bool isBrush(HBRUSH brush) {
    const auto value = reinterpret_cast<uintptr_t>(brush);
    return (value > 0 && value <= kSysColorCount) || findBrush(brush);
}

void fillLogical(Dc& dc, const RECT& rect, COLORREF color, bool forgetChars) {
    if (!dc.target) return;
    const RECT area = paintableArea(dc, rect);
    if (forgetChars) forgetCharsIn(*dc.target, area);
    fillPixels(*dc.target, area, toPixel(color));
}

void plot(Dc& dc, int x, int y, uint32_t pixel) {
    const RECT area = paintableArea(dc, RECT{x, y, x + 1, y + 1});
    if (!isEmptyRect(area)) dc.target->pixels[static_cast<size_t>(area.top) * dc.target->width + area.left] = pixel;
}

// On and off runs of the styled pens, in pixels.
bool penPixelOn(UINT style, int step) {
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

// Bresenham from (x0, y0) up to but not including (x1, y1), as LineTo draws.
void strokeLine(Dc& dc, const Pen& pen, int x0, int y0, int x1, int y1) {
    if (!dc.target || pen.log.lopnStyle == PS_NULL) return;
    const uint32_t pixel = toPixel(pen.log.lopnColor);
    const int width = std::max<int>(1, pen.log.lopnWidth.x);
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (int step = 0; x0 != x1 || y0 != y1; ++step) {
        if (penPixelOn(pen.log.lopnStyle, step)) {
            if (width == 1) plot(dc, x0, y0, pixel);
            else fillLogical(dc, RECT{x0 - width / 2, y0 - width / 2, x0 - width / 2 + width, y0 - width / 2 + width},
                             pen.log.lopnColor, false);
        }
        const int twice = 2 * error;
        if (twice >= dy) { error += dy; x0 += sx; }
        if (twice <= dx) { error += dx; y0 += sy; }
    }
}

}  // namespace

int WINAPI FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
    Dc* dc = findDC(handle);
    COLORREF color;
    if (!dc || !rect || !isBrush(brush)) return 0;
    if (brushColor(brush, color)) fillLogical(*dc, *rect, color, true);
    return 1;
}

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
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    const Brush* brush = findBrush(dc->brush);
    if (brush && brush->log.lbStyle == BS_SOLID) fillLogical(*dc, RECT{left, top, right, bottom}, brush->log.lbColor, true);
    const Pen* pen = findPen(dc->pen);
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
    if (previous) *previous = dc->position;
    dc->position = POINT{x, y};
    return TRUE;
}

BOOL WINAPI LineTo(HDC handle, int x, int y) {
    Dc* dc = findDC(handle);
    if (!dc) return FALSE;
    if (const Pen* pen = findPen(dc->pen)) strokeLine(*dc, *pen, dc->position.x, dc->position.y, x, y);
    dc->position = POINT{x, y};
    return TRUE;
}

COLORREF WINAPI SetPixel(HDC handle, int x, int y, COLORREF color) {
    Dc* dc = findDC(handle);
    if (!dc || isEmptyRect(paintableArea(*dc, RECT{x, y, x + 1, y + 1}))) return CLR_INVALID;
    plot(*dc, x, y, toPixel(color));
    return color & 0xFFFFFF;
}

COLORREF WINAPI GetPixel(HDC handle, int x, int y) {
    Dc* dc = findDC(handle);
    if (!dc) return CLR_INVALID;
    const RECT area = paintableArea(*dc, RECT{x, y, x + 1, y + 1});
    if (isEmptyRect(area)) return CLR_INVALID;
    return toColorRef(dc->target->pixel(area.left, area.top));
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
    const Layer outer{BDR_RAISEDOUTER, BDR_SUNKENOUTER,
                      sys(soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT), sys(COLOR_3DDKSHADOW),
                      sys(soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW), sys(COLOR_BTNHIGHLIGHT)};
    const Layer inner{BDR_RAISEDINNER, BDR_SUNKENINNER,
                      sys(soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT), sys(COLOR_BTNSHADOW),
                      sys(soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW), sys(COLOR_3DLIGHT)};
    RECT r = *rect;
    for (const Layer* layer : {&outer, &inner}) {
        if (!(edge & (layer->raised | layer->sunken))) continue;
        const bool outerLayer = layer == &outer;
        COLORREF topLeft = (edge & layer->raised) ? layer->raisedTopLeft : layer->sunkenTopLeft;
        COLORREF bottomRight = (edge & layer->raised) ? layer->raisedBottomRight : layer->sunkenBottomRight;
        if (flags & BF_MONO) topLeft = bottomRight = outerLayer ? sys(kWindowFrameColor) : sys(COLOR_WINDOW);
        else if (flags & BF_FLAT) topLeft = bottomRight = outerLayer ? sys(COLOR_BTNSHADOW) : sys(COLOR_BTNFACE);
        if (flags & BF_TOP) fillLogical(*dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft, false);
        if (flags & BF_LEFT) fillLogical(*dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft, false);
        if (flags & BF_BOTTOM) fillLogical(*dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight, false);
        if (flags & BF_RIGHT) fillLogical(*dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight, false);
        if (flags & BF_TOP) ++r.top;
        if (flags & BF_LEFT) ++r.left;
        if (flags & BF_BOTTOM) --r.bottom;
        if (flags & BF_RIGHT) --r.right;
    }
    if (flags & BF_MIDDLE) fillLogical(*dc, r, sys((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE), true);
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
    const auto flip = [&](int x, int y) {
        if ((x + y) % 2 != 0) return;
        const RECT area = paintableArea(*dc, RECT{x, y, x + 1, y + 1});
        if (!isEmptyRect(area)) dc->target->pixels[static_cast<size_t>(area.top) * dc->target->width + area.left] ^= 0xFFFFFF;
    };
    for (int x = r.left; x < r.right; ++x) {
        flip(x, r.top);
        if (r.bottom - 1 > r.top) flip(x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        flip(r.left, y);
        if (r.right - 1 > r.left) flip(r.right - 1, y);
    }
    return TRUE;
}
