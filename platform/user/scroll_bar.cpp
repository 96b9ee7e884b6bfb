// The standard vertical scroll bar: range and position, drawing, and the mouse
// tracking that turns arrows, track and thumb into WM_VSCROLL.
#include <algorithm>

#include "gdi/raster.h"
#include "user/metrics.h"
#include "user/window_manager.h"

using namespace nw::user;

namespace {

enum class Part { None, LineUp, LineDown, PageUp, PageDown, Thumb };

constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 50;

// One global tracking state: only one bar is tracked at a time, and resetting it to the default
// (part None) ends tracking.
struct Tracking {
    HWND hwnd = nullptr;
    Part part = Part::None;
    int grabOffset = 0;  // pointer y minus thumb top when the thumb was taken
    int thumbPos = 0;    // position shown while dragging
    // Decides the pressed look of the arrows and whether repeats run.
    bool inside = true;  // pointer still over the part pressed
    int pointerY = 0;    // window coordinates
    // Tick of the next auto-repeat; the first comes kFirstRepeatMs after the press, later ones
    // every kRepeatMs.
    DWORD nextRepeat = 0;
};
Tracking tracking;

struct Layout {
    RECT bar{}, up{}, down{}, thumb{};
    bool hasThumb = false;
};

// Bar height minus two full arrows; negative on bars shorter than 32.
int trackRoom(const RECT& bar) {
    return (bar.bottom - bar.top) - 2 * kScrollBarWidth;
}

// Window coordinates of the bar's parts; pos is the position the thumb shows.
Layout layoutOf(const Window& w, int pos) {
    // Example: a bar 116 high gives arrows of 16 and room 84, so travel is 68; with min 0, max 100
    // and pos 50, offset = 50*68/100 = 34, and the thumb spans 34 to 50 below the up arrow.
    Layout l;
    l.bar = scrollBarRect(w);
    const LONG height = l.bar.bottom - l.bar.top;
    // Bars under 32 high split their height between the two arrows, e.g. 20 gives arrows of 10.
    const LONG arrow = std::min<LONG>(kScrollBarWidth, height / 2);
    l.up = RECT{l.bar.left, l.bar.top, l.bar.right, l.bar.top + arrow};
    l.down = RECT{l.bar.left, l.bar.bottom - arrow, l.bar.right, l.bar.bottom};
    const int room = trackRoom(l.bar);
    l.hasThumb = room >= kScrollBarWidth;
    if (l.hasThumb) {
        // The thumb exists only when room is at least 16 (bar 48 or more), so the arrows are full
        // size; at pos == max the thumb's bottom meets the down arrow's top.
        const long long range = static_cast<long long>(w.vscroll.max) - w.vscroll.min;
        const long long travel = room - kScrollBarWidth;
        const LONG offset =
            range > 0 ? static_cast<LONG>((static_cast<long long>(pos) - w.vscroll.min) * travel / range) : 0;
        l.thumb = RECT{l.bar.left, l.up.bottom + offset, l.bar.right, l.up.bottom + offset + kScrollBarWidth};
    }
    return l;
}

// Half-open: right and bottom edges are outside.
bool contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Arrows win over the track; without a thumb the track between the arrows hits nothing.
Part partAt(const Layout& l, POINT p) {
    if (!contains(l.bar, p)) return Part::None;
    if (contains(l.up, p)) return Part::LineUp;
    if (contains(l.down, p)) return Part::LineDown;
    if (!l.hasThumb) return Part::None;
    if (contains(l.thumb, p)) return Part::Thumb;
    return p.y < l.thumb.top ? Part::PageUp : Part::PageDown;
}

WPARAM codeOf(Part part) {
    // Every other part, None and Thumb included, maps to SB_PAGEDOWN.
    switch (part) {
    case Part::LineUp: return SB_LINEUP;
    case Part::LineDown: return SB_LINEDOWN;
    case Part::PageUp: return SB_PAGEUP;
    default: return SB_PAGEDOWN;
    }
}

void sendScroll(HWND hwnd, WPARAM code, int pos = 0) {
    // The position goes in the high word, so it is clamped to 0..65535: a position of 70000
    // reports 65535 and -5 reports 0.
    SendMessageA(hwnd, WM_VSCROLL, MAKEWPARAM(code, static_cast<WORD>(std::clamp(pos, 0, 0xFFFF))), 0);
}

// Only the bar: scrolling redraws it often, and the rest of the frame is unchanged.
void redrawBar(HWND hwnd) {
    // The clip is the window in frame coordinates, narrowed to the parent's visible client area
    // for a child, then to the bar; only that area is marked dirty.
    Window* w = lookup(hwnd);
    Window* top = w ? lookup(topLevelOf(hwnd)) : nullptr;
    if (!w || !top || !top->frame || !isReallyVisible(*w)) return;
    const POINT o = frameOrigin(*w);
    const LONG width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
    RECT clip{o.x, o.y, o.x + width, o.y + height};
    if (w->isChild()) {
        if (Window* parent = lookup(w->parent)) clip = intersectRects(clip, visibleClientInFrame(*parent));
    }
    const RECT bar = scrollBarRect(*w);
    clip = intersectRects(clip, RECT{bar.left + o.x, bar.top + o.y, bar.right + o.x, bar.bottom + o.y});
    drawScrollBar(*w, *top->frame, o, clip);
    markDirty(*top, clip);
}

// Classic raised button face with its two-pixel edge.
void drawButton(nw::gdi::Surface& f, RECT r, const RECT& clip, bool pressed) {
    fillFrame(f, r, GetSysColor(COLOR_BTNFACE), clip);
    if (pressed) {
        fillFrame(f, RECT{r.left, r.top, r.right, r.top + 1}, GetSysColor(COLOR_BTNSHADOW), clip);
        fillFrame(f, RECT{r.left, r.top, r.left + 1, r.bottom}, GetSysColor(COLOR_BTNSHADOW), clip);
        fillFrame(f, RECT{r.left, r.bottom - 1, r.right, r.bottom}, GetSysColor(COLOR_BTNSHADOW), clip);
        fillFrame(f, RECT{r.right - 1, r.top, r.right, r.bottom}, GetSysColor(COLOR_BTNSHADOW), clip);
        return;
    }
    fillFrame(f, RECT{r.left, r.top, r.right - 1, r.top + 1}, GetSysColor(COLOR_3DLIGHT), clip);
    fillFrame(f, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, GetSysColor(COLOR_3DLIGHT), clip);
    fillFrame(f, RECT{r.left + 1, r.top + 1, r.right - 2, r.top + 2}, GetSysColor(COLOR_BTNHIGHLIGHT), clip);
    fillFrame(f, RECT{r.left + 1, r.top + 1, r.left + 2, r.bottom - 2}, GetSysColor(COLOR_BTNHIGHLIGHT), clip);
    fillFrame(f, RECT{r.left, r.bottom - 1, r.right, r.bottom}, GetSysColor(COLOR_3DDKSHADOW), clip);
    fillFrame(f, RECT{r.right - 1, r.top, r.right, r.bottom}, GetSysColor(COLOR_3DDKSHADOW), clip);
    fillFrame(f, RECT{r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1}, GetSysColor(COLOR_BTNSHADOW), clip);
    fillFrame(f, RECT{r.right - 2, r.top + 1, r.right - 1, r.bottom - 1}, GetSysColor(COLOR_BTNSHADOW), clip);
}

void drawArrow(nw::gdi::Surface& f, const RECT& r, const RECT& clip, bool up, bool pressed) {
    drawButton(f, r, clip, pressed);
    const int shift = pressed ? 1 : 0;
    const LONG cx = (r.left + r.right) / 2 + shift - 1;
    const LONG cy = (r.top + r.bottom) / 2 + shift - 2;
    // Four rows of widths 1, 3, 5 and 7 make the triangle; up arrows widen downward, and a pressed
    // arrow moves one pixel right and down.
    for (int row = 0; row < 4; ++row) {
        const int half = up ? row : 3 - row;
        fillFrame(f, RECT{cx - half, cy + row, cx + half + 1, cy + row + 1}, GetSysColor(COLOR_BTNTEXT), clip);
    }
}

}  // namespace

namespace nw::user {

void drawScrollBar(Window& w, nw::gdi::Surface& f, POINT origin, const RECT& clip) {
    const bool dragging = tracking.hwnd == w.handle && tracking.part == Part::Thumb;
    // While the thumb is dragged it is drawn at tracking.thumbPos, so it follows the pointer
    // before the window sets a new position.
    Layout l = layoutOf(w, dragging ? tracking.thumbPos : w.vscroll.pos);
    auto at = [&](RECT r) {
        return RECT{r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y};
    };
    // The track is the classic checkerboard of white and face grey.
    const RECT track = intersectRects(intersectRects(at(l.bar), clip), RECT{0, 0, f.width, f.height});
    // Packs a colour as 0xRRGGBB for direct pixel writes.
    auto pixel = [](COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); };
    const uint32_t face = pixel(GetSysColor(COLOR_SCROLLBAR)), light = pixel(GetSysColor(COLOR_BTNHIGHLIGHT));
    f.forgetChars(track);
    // The checkerboard keeps its layer-pixel squares on a dense surface.
    const RECT device = nw::gdi::deviceRect(f, track);
    for (LONG y = device.top; y < device.bottom; ++y) {
        uint32_t* row = &f.pixels[static_cast<size_t>(y) * f.deviceWidth()];
        // Dividing by scale makes each square one layer pixel: at scale 2, each colour covers 2x2
        // device pixels.
        for (LONG x = device.left; x < device.right; ++x) row[x] = ((x / f.scale + y / f.scale) & 1) ? face : light;
    }
    // Arrows look pressed only while the pointer stays over them.
    const bool pressing = tracking.hwnd == w.handle && tracking.inside;
    drawArrow(f, at(l.up), clip, true, pressing && tracking.part == Part::LineUp);
    drawArrow(f, at(l.down), clip, false, pressing && tracking.part == Part::LineDown);
    if (l.hasThumb) drawButton(f, at(l.thumb), clip, false);
}

bool scrollBarMouse(Window& w, UINT msg, POINT windowPoint) {
    // Only a left press on a shown bar starts tracking, and true tells the caller the press was
    // used.
    if (msg != WM_LBUTTONDOWN || !(w.style & WS_VSCROLL) || !w.vscroll.shown()) return false;
    const Layout l = layoutOf(w, w.vscroll.pos);
    const Part part = partAt(l, windowPoint);
    if (part == Part::None) return false;
    tracking = Tracking{};
    tracking.hwnd = w.handle;
    tracking.part = part;
    tracking.pointerY = windowPoint.y;
    tracking.thumbPos = w.vscroll.pos;
    const HWND hwnd = w.handle;
    if (part == Part::Thumb) {
        // grabOffset keeps the same point of the thumb under the pointer while dragging.
        tracking.grabOffset = windowPoint.y - l.thumb.top;
        redrawBar(hwnd);
        sendScroll(hwnd, SB_THUMBTRACK, tracking.thumbPos);
        return true;
    }
    // Arrow and page presses scroll once at once; repeats follow from kFirstRepeatMs later.
    tracking.nextRepeat = now() + kFirstRepeatMs;
    redrawBar(hwnd);
    sendScroll(hwnd, codeOf(part));
    return true;
}

void resetScrollBar() {
    tracking = Tracking{};
}

bool scrollTracking() {
    return tracking.part != Part::None;
}

void scrollTrackMouse(UINT msg, POINT screenPoint) {
    Window* w = lookup(tracking.hwnd);
    // The tracked window is gone: tracking is dropped.
    if (!w) {
        tracking = Tracking{};
        return;
    }
    const HWND hwnd = tracking.hwnd;
    POINT p = screenPoint;
    RECT windowRect;
    // Pointer positions come in screen coordinates and are made window-relative, as layoutOf
    // expects.
    GetWindowRect(hwnd, &windowRect);
    p.x -= windowRect.left;
    p.y -= windowRect.top;
    tracking.pointerY = p.y;
    // Tracking is cleared before the redraw, so the bar is drawn unpressed at vscroll.pos; a thumb
    // drag ends with SB_THUMBPOSITION carrying the last drag position, and every part ends with
    // SB_ENDSCROLL.
    if (msg == WM_LBUTTONUP) {
        const Part part = tracking.part;
        const int pos = tracking.thumbPos;
        tracking = Tracking{};
        redrawBar(hwnd);
        if (part == Part::Thumb) sendScroll(hwnd, SB_THUMBPOSITION, pos);
        sendScroll(hwnd, SB_ENDSCROLL);
        return;
    }
    if (msg != WM_MOUSEMOVE) return;
    const Layout l = layoutOf(*w, w->vscroll.pos);
    if (tracking.part == Part::Thumb) {
        // Example: travel 68, range 0..100, up arrow ending at 16, grabOffset 5, pointer at 60:
        // offset = 60-5-16 = 39, pos = 39*100/68 = 57.
        const int travel = trackRoom(l.bar) - kScrollBarWidth;
        const long long range = static_cast<long long>(w->vscroll.max) - w->vscroll.min;
        const int offset =
            std::clamp(static_cast<int>(p.y - tracking.grabOffset - l.up.bottom), 0, std::max(travel, 0));
        const int pos = travel > 0 ? static_cast<int>(w->vscroll.min + offset * range / travel) : w->vscroll.min;
        // Moves that leave the position unchanged send nothing.
        if (pos == tracking.thumbPos) return;
        tracking.thumbPos = pos;
        redrawBar(hwnd);
        sendScroll(hwnd, SB_THUMBTRACK, pos);
        return;
    }
    // A page part stays pressed anywhere on the bar, an arrow only over itself; the bar is redrawn
    // only when this changes.
    const bool inside = partAt(l, p) == tracking.part ||
                        ((tracking.part == Part::PageUp || tracking.part == Part::PageDown) && contains(l.bar, p));
    if (inside != tracking.inside) {
        tracking.inside = inside;
        redrawBar(hwnd);
    }
}

int scrollRepeatDelay() {
    // -1 means no repeat is due (no tracking, thumb drag, or pointer off the part); otherwise
    // milliseconds until the next one, 0 when overdue.
    if (tracking.part == Part::None || tracking.part == Part::Thumb || !tracking.inside) return -1;
    const int remaining = static_cast<int>(tracking.nextRepeat - now());
    return std::max(remaining, 0);
}

void scrollRepeat() {
    Window* w = lookup(tracking.hwnd);
    if (!w) {
        tracking = Tracking{};
        return;
    }
    // Rescheduled before the checks below, so a page press stopped at the thumb keeps checking
    // every kRepeatMs and resumes if the pointer moves past the thumb.
    tracking.nextRepeat = now() + kRepeatMs;
    // Paging stops once the thumb has reached the pointer.
    const Layout l = layoutOf(*w, w->vscroll.pos);
    // PageUp stops once the thumb's top is at or above the pointer; PageDown once its bottom is
    // below it.
    if (tracking.part == Part::PageUp && (!l.hasThumb || tracking.pointerY >= l.thumb.top)) return;
    if (tracking.part == Part::PageDown && (!l.hasThumb || tracking.pointerY < l.thumb.bottom)) return;
    sendScroll(tracking.hwnd, codeOf(tracking.part));
}

}  // namespace nw::user

namespace {

// Showing or hiding the bar changes the client area: the window hears of it.
void rangeChanged(HWND hwnd, bool wasShown) {
    // When the bar appears or disappears, the client area changes: everything is invalidated, the
    // nonclient area redrawn, and WM_SIZE carries the new client size. Otherwise only the bar is
    // redrawn.
    Window* w = lookup(hwnd);
    if (!w) return;
    if (w->vscroll.shown() != wasShown) {
        invalidate(*w, nullptr, true, true);
        drawNonClient(*w);
        const RECT c = clientRectOf(*w);
        SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right - c.left, c.bottom - c.top));
        return;
    }
    redrawBar(hwnd);
}

}  // namespace

BOOL WINAPI SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
    Window* w = lookup(hwnd);
    if (!w || bar != SB_VERT || minPos > maxPos) return FALSE;
    // Spans over 0x7FFFFFFF are refused.
    if (static_cast<long long>(maxPos) - minPos > 0x7FFFFFFF) return FALSE;
    const bool wasShown = (w->style & WS_VSCROLL) && w->vscroll.shown();
    w->vscroll.min = minPos;
    w->vscroll.max = maxPos;
    // The position is clamped into the new range.
    w->vscroll.pos = std::clamp(w->vscroll.pos, minPos, maxPos);
    // A non-empty range turns WS_VSCROLL on; an empty one leaves the style as it was.
    if (minPos != maxPos) w->style |= WS_VSCROLL;
    if (!(w->style & WS_VSCROLL)) return TRUE;
    // The bar showing or hiding forces rangeChanged even with redraw FALSE.
    if (redraw || w->vscroll.shown() != wasShown) rangeChanged(hwnd, wasShown);
    return TRUE;
}

BOOL WINAPI GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos) {
    Window* w = lookup(hwnd);
    if (!w || bar != SB_VERT || !minPos || !maxPos) return FALSE;
    // Without WS_VSCROLL the range reads as 0..0.
    const bool has = (w->style & WS_VSCROLL) != 0;
    *minPos = has ? w->vscroll.min : 0;
    *maxPos = has ? w->vscroll.max : 0;
    return TRUE;
}

int WINAPI SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
    Window* w = lookup(hwnd);
    if (!w || bar != SB_VERT || !(w->style & WS_VSCROLL)) return 0;
    const int previous = w->vscroll.pos;
    // Clamped: with range 0..100, a request for 500 stores 100; the old position is returned, and
    // no WM_VSCROLL is sent.
    w->vscroll.pos = std::clamp(pos, w->vscroll.min, w->vscroll.max);
    if (redraw && w->vscroll.shown()) redrawBar(hwnd);
    return previous;
}

int WINAPI GetScrollPos(HWND hwnd, int bar) {
    Window* w = lookup(hwnd);
    if (!w || bar != SB_VERT || !(w->style & WS_VSCROLL)) return 0;
    return w->vscroll.pos;
}
