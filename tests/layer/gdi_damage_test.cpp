// The damage a surface keeps: the bounding box of what drawing really changed,
// which is all the window manager presents after drawing outside WM_PAINT.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi/surface.h"

namespace {

using nw::gdi::Surface;

// The smallest rectangle holding every pixel that differs between two pictures.
RECT changedBox(const std::vector<uint32_t>& before, const Surface& after) {
    // The box starts inverted, with left and top at the far edge and right and bottom at zero, so
    // a picture with no changed pixel leaves left >= right. That reads as an empty box.
    RECT box{after.width, after.height, 0, 0};
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x)
            if (before[static_cast<size_t>(y) * after.width + x] != after.pixel(x, y)) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                // Right and bottom are exclusive, so a single changed pixel at (17, 13) gives {17,
                // 13, 18, 14}.
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}

bool contains(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// Each expected box is the drawing shifted by the context origin (10, 5). For example, the fill
// {1, 1, 5, 9} lands at {11, 6, 15, 14], and "ab" at (3, 2) becomes two 7 x 14 cells from (13, 7).
TEST(SurfaceDamage, CoversExactlyWhatEachKindOfDrawingChanged) {
    struct Case {
        const char* what;
        void (*draw)(HDC);
        RECT expected;  // surface coordinates; the context's origin is (10, 5)
    };
    const Case cases[] = {
        {"opaque text: its cell box", [](HDC dc) { TextOutA(dc, 3, 2, "ab", 2); }, RECT{13, 7, 13 + 14, 7 + 14}},
        {"a filled rectangle",
         [](HDC dc) {
             RECT r{1, 1, 5, 9};
             FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
         },
         RECT{11, 6, 15, 14}},
        {"one pixel", [](HDC dc) { SetPixel(dc, 7, 8, RGB(255, 0, 0)); }, RECT{17, 13, 18, 14}},
        {"clipped drawing stays inside the clip",
         [](HDC dc) {
             // The fill is far larger than the surface, so the damage must equal the clip {0, 0,
             // 100, 40} given to createDC. The 20 columns from x = 100 to the 120-pixel edge stay
             // outside it.
             RECT r{-50, -50, 500, 500};
             FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
         },
         RECT{0, 0, 100, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Surface surface;
        surface.resize(120, 40);
        // Empties whatever damage is already recorded, so the damage taken after c.draw holds only
        // that drawing.
        surface.takeDamage();
        HDC dc = nw::gdi::createDC(&surface, POINT{10, 5}, RECT{0, 0, 100, 40});
        LOGFONTA log{};
        log.lfHeight = 14;
        std::strcpy(log.lfFaceName, "Courier New");
        HFONT font = CreateFontIndirectA(&log);
        SelectObject(dc, font);
        SetBkColor(dc, RGB(0, 0, 128));
        SetTextColor(dc, RGB(255, 255, 255));
        // The snapshot is taken after the font and colours are set and just before drawing, so
        // changedBox sees only what c.draw altered.
        const std::vector<uint32_t> before = surface.pixels;

        c.draw(dc);
        const RECT damage = surface.takeDamage();
        EXPECT_EQ(damage.left, c.expected.left);
        EXPECT_EQ(damage.top, c.expected.top);
        EXPECT_EQ(damage.right, c.expected.right);
        EXPECT_EQ(damage.bottom, c.expected.bottom);
        // The field checks above require the exact expected box. This check also requires that no
        // pixel that really changed lies outside the reported damage.
        EXPECT_TRUE(contains(damage, changedBox(before, surface)));
        const RECT again = surface.takeDamage();
        EXPECT_TRUE(again.left >= again.right) << "taking the damage starts it again";

        nw::gdi::destroyDC(dc);
        DeleteObject(font);
    }
}

}  // namespace
