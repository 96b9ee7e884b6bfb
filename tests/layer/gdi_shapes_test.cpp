// Rectangles, frames, lines, pixels, 3-D edges, images and screenshots.
#include <windows.h>

#include <gtest/gtest.h>
#include <png.h>

#include <climits>
#include <cstdio>
#include <memory>

#include "gdi/surface.h"
#include "layer/kernel_temp_folder.h"

namespace {

using nw::gdi::Surface;

// Background in the surface's 0xRRGGBB layout. Every test starts from it, so any pixel that
// differs from it was drawn.
constexpr uint32_t kPaper = 0x102030;

// COLORREF keeps red in its low byte, while the surface keeps red in the high byte. For example,
// RGB(1, 2, 3) becomes 0x010203.
uint32_t pixelOf(COLORREF c) {
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// A 40 x 30 surface with a context whose (0, 0) is at surface (5, 5).
struct ShapeFixture : ::testing::Test {
    Surface surface;
    HDC dc = nullptr;
    void SetUp() override {
        surface.resize(40, 30);
        std::fill(surface.pixels.begin(), surface.pixels.end(), kPaper);
        // With origin (5, 5), context point (0, 0) is surface pixel (5, 5). The clip is given in
        // surface coordinates and covers the whole 40 by 30 surface, so context x runs from -5 to
        // 34.
        dc = nw::gdi::createDC(&surface, POINT{5, 5}, RECT{0, 0, 40, 30});
    }
    void TearDown() override { nw::gdi::destroyDC(dc); }
    uint32_t at(int x, int y) const { return surface.pixel(x + 5, y + 5); }  // context coordinates
    // Every pixel that is not paper lies in the given context rectangle.
    void expectOnlyInside(RECT r) const {
        // Scans in surface coordinates and shifts by the origin before testing r. ASSERT_EQ stops
        // at the first stray pixel and names it in context coordinates.
        for (int y = 0; y < surface.height; ++y)
            for (int x = 0; x < surface.width; ++x) {
                const bool in = x - 5 >= r.left && x - 5 < r.right && y - 5 >= r.top && y - 5 < r.bottom;
                if (!in) {
                    ASSERT_EQ(surface.pixel(x, y), kPaper) << x - 5 << "," << y - 5;
                }
            }
    }
};

// The rectangle {2, 3, 6, 5} excludes its right and bottom edges, so exactly the 4 by 2 pixels at
// x 2..5, y 3..4 turn red.
TEST_F(ShapeFixture, FillRectIncludesTheTopLeftEdgesOnly) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const RECT r{2, 3, 6, 5};
    EXPECT_NE(FillRect(dc, &r, red), 0);
    expectOnlyInside(r);
    for (int y = 3; y < 5; ++y)
        for (int x = 2; x < 6; ++x) EXPECT_EQ(at(x, y), 0xFF0000u);
    DeleteObject(red);

    // A system colour number plus one stands for that colour's brush.
    const RECT w{0, 0, 1, 1};
    // The brush argument is the integer COLOR_WINDOW + 1, not a created object.
    FillRect(dc, &w, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1)));
    EXPECT_EQ(at(0, 0), pixelOf(GetSysColor(COLOR_WINDOW)));

    // In context coordinates this passes every side of the surface: surface (0, 0) is context (-5,
    // -5). The null brush paints nothing but still reports success, and the black brush then
    // reaches both surface corners.
    const RECT all{-10, -10, 100, 100};  // clipped to the surface, no harm done
    EXPECT_NE(FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))), 0);
    EXPECT_EQ(at(10, 10), kPaper);
    EXPECT_NE(FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_EQ(surface.pixel(0, 0), 0u);
    EXPECT_EQ(surface.pixel(39, 29), 0u);
}

TEST_F(ShapeFixture, FramesAndRectanglesUseBrushAndPen) {
    const RECT r{0, 0, 5, 4};
    // The border is one pixel wide and inside the rectangle. Corners (0, 0) and (4, 3) are its
    // last pixels, and (2, 1) inside stays paper.
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    expectOnlyInside(r);
    EXPECT_EQ(at(0, 0), 0xFFFFFFu);
    EXPECT_EQ(at(4, 3), 0xFFFFFFu);
    EXPECT_EQ(at(2, 1), kPaper);

    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(dc, pen);
    SelectObject(dc, brush);
    // The outline uses the pen and the interior uses the brush. The right and bottom edges 15 and
    // 14 are excluded, so (14, 13) is outline and (15, 12) stays paper.
    Rectangle(dc, 10, 10, 15, 14);
    expectOnlyInside(RECT{0, 0, 15, 14});
    EXPECT_EQ(at(10, 10), 0x00FF00u);
    EXPECT_EQ(at(14, 13), 0x00FF00u);
    EXPECT_EQ(at(12, 12), 0x0000FFu);
    EXPECT_EQ(at(15, 12), kPaper);

    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    // With a null pen and a null brush nothing is painted, so the painted area is still the
    // earlier one.
    Rectangle(dc, 20, 20, 25, 24);
    expectOnlyInside(RECT{0, 0, 15, 14});
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST_F(ShapeFixture, LinesStopShortOfTheirEndPoint) {
    SelectObject(dc, GetStockObject(WHITE_PEN));
    POINT previous{};
    // Each LineTo draws from the current position and moves it to its end point. The later
    // MoveToEx hands back that position, (8, 3).
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 5, 0);
    LineTo(dc, 8, 3);
    EXPECT_TRUE(MoveToEx(dc, 20, 20, &previous));
    EXPECT_EQ(previous.x, 8);
    EXPECT_EQ(previous.y, 3);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(at(x, 0), 0xFFFFFFu) << x;
    // The diagonal from (5, 0) to (8, 3) sets (5, 0), (6, 1) and (7, 2), and stops before its end
    // point.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(at(5 + k, k), 0xFFFFFFu) << k;
    EXPECT_EQ(at(8, 3), kPaper);
    expectOnlyInside(RECT{0, 0, 8, 3});

    HPEN dotted = CreatePen(PS_DOT, 1, RGB(255, 255, 255));
    SelectObject(dc, dotted);
    MoveToEx(dc, 0, 10, nullptr);
    LineTo(dc, 20, 10);
    int on = 0;
    // A dotted pen lights only some of the 20 pixels. The bounds accept any pattern with 6 to 14
    // lit, without fixing its exact spacing.
    for (int x = 0; x < 20; ++x) on += at(x, 10) == 0xFFFFFF;
    EXPECT_GT(on, 5);
    EXPECT_LT(on, 15);
    SelectObject(dc, GetStockObject(NULL_PEN));
    DeleteObject(dotted);
    MoveToEx(dc, 0, 15, nullptr);
    LineTo(dc, 20, 15);
    EXPECT_EQ(at(3, 15), kPaper);
}

TEST_F(ShapeFixture, PixelsOutsideTheClipAreRefused) {
    // SetPixel returns the colour it set; 0x0A141E is RGB(10, 20, 30) in the surface layout.
    EXPECT_EQ(SetPixel(dc, 1, 2, RGB(10, 20, 30)), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(dc, 1, 2), RGB(10, 20, 30));
    EXPECT_EQ(at(1, 2), 0x0A141Eu);
    // The clip is now surface (5, 5) to (10, 10), which is context (0, 0) to (5, 5). Context (6,
    // 6) is surface (11, 11), outside it, so both calls return CLR_INVALID and the pixel stays
    // paper.
    nw::gdi::setDCGeometry(dc, &surface, POINT{5, 5}, RECT{5, 5, 10, 10});
    EXPECT_EQ(SetPixel(dc, 6, 6, RGB(1, 1, 1)), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, 6, 6), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, -1, 0), CLR_INVALID);
    EXPECT_EQ(at(6, 6), kPaper);
}

TEST_F(ShapeFixture, EdgesUseTheClassicThreeDColours) {
    struct Case {
        UINT edge;
        int outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
    };
    // For a 10 by 10 rectangle, ring 0 is the outer edge, ring 1 the inner edge, and the middle is
    // button face. Each case names the colours of the top-left and bottom-right halves of both
    // rings.
    for (const Case c : {Case{EDGE_SUNKEN, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
                         Case{EDGE_RAISED, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW},
                         Case{EDGE_ETCHED, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW}}) {
        SCOPED_TRACE(c.edge);
        // Refilled so that one case's drawing cannot satisfy the next case's checks.
        std::fill(surface.pixels.begin(), surface.pixels.end(), kPaper);
        RECT r{0, 0, 10, 10};
        ASSERT_TRUE(DrawEdge(dc, &r, c.edge, BF_RECT | BF_MIDDLE | BF_ADJUST));
        const auto sys = [](int index) { return pixelOf(GetSysColor(index)); };
        EXPECT_EQ(at(4, 0), sys(c.outerTopLeft));
        EXPECT_EQ(at(0, 4), sys(c.outerTopLeft));
        EXPECT_EQ(at(4, 9), sys(c.outerBottomRight));
        EXPECT_EQ(at(9, 4), sys(c.outerBottomRight));
        EXPECT_EQ(at(4, 1), sys(c.innerTopLeft));
        EXPECT_EQ(at(1, 4), sys(c.innerTopLeft));
        EXPECT_EQ(at(4, 8), sys(c.innerBottomRight));
        EXPECT_EQ(at(8, 4), sys(c.innerBottomRight));
        EXPECT_EQ(at(4, 4), sys(COLOR_BTNFACE));
        // BF_ADJUST shrinks the rectangle by the two rings on each side, so left goes from 0 to 2
        // and bottom from 10 to 8.
        EXPECT_EQ(r.left, 2);
        EXPECT_EQ(r.bottom, 8);
        expectOnlyInside(RECT{0, 0, 10, 10});
    }
}

TEST_F(ShapeFixture, FocusRectAndInversionUndoThemselves) {
    const std::vector<uint32_t> before = surface.pixels;
    const RECT r{1, 1, 9, 7};
    DrawFocusRect(dc, &r);
    expectOnlyInside(r);
    EXPECT_EQ(at(5, 4), kPaper);                        // the inside is left alone
    // Of two neighbouring outline pixels exactly one changes, which is what a one-on, one-off dot
    // pattern gives.
    EXPECT_NE(at(1, 1) == kPaper, at(2, 1) == kPaper);  // dotted: every other pixel
    // The focus rectangle toggles its pixels, so a second identical call restores the surface
    // exactly.
    DrawFocusRect(dc, &r);
    EXPECT_EQ(surface.pixels, before);

    InvertRect(dc, &r);
    // Each pixel is XORed with white, so paper becomes kPaper ^ 0xFFFFFF; the second call XORs it
    // back.
    EXPECT_EQ(at(5, 4), kPaper ^ 0xFFFFFFu);
    expectOnlyInside(r);
    InvertRect(dc, &r);
    EXPECT_EQ(surface.pixels, before);
}

TEST_F(ShapeFixture, ImagesBlendByTheirAlphaInsideTheClip) {
    Surface icon;
    icon.resize(3, 1);
    icon.pixels = {0xFF0000, 0xFF0000, 0xFF0000};
    // One alpha per image pixel: 255 draws the pixel fully, 0 leaves the surface alone.
    nw::gdi::drawImage(dc, -1, 0, icon, {255, 255, 0});  // the first pixel falls left of the clip
    // The clip now starts at surface x 5, which is context x 0. The second image at context x 4
    // gets alphas 255, 128 and 0.
    nw::gdi::setDCGeometry(dc, &surface, POINT{5, 5}, RECT{5, 5, 40, 30});
    nw::gdi::drawImage(dc, 4, 0, icon, {255, 128, 0});
    EXPECT_EQ(at(-1, 0), 0xFF0000u);  // drawn before the clip shrank
    EXPECT_EQ(at(0, 0), 0xFF0000u);
    EXPECT_EQ(at(1, 0), kPaper);
    EXPECT_EQ(at(4, 0), 0xFF0000u);
    const uint32_t half = at(5, 0);
    // At alpha 128 each channel lands about halfway between paper and red: red (0x10 + 0xFF) / 2
    // and blue 0x30 / 2, allowing 1 for rounding.
    EXPECT_NEAR(static_cast<int>(half >> 16), (0x10 + 0xFF) / 2, 1);
    EXPECT_NEAR(static_cast<int>(half & 0xFF), 0x30 / 2, 1);
    EXPECT_EQ(at(6, 0), kPaper);

    // Two alphas for a three-pixel image draws nothing.
    nw::gdi::drawImage(dc, 10, 10, icon, {1, 2});  // alpha of the wrong size: refused
    EXPECT_EQ(at(10, 10), kPaper);
}

TEST_F(ShapeFixture, FarOffCoordinatesDrawOnlyWhatIsVisible) {
    SelectObject(dc, GetStockObject(WHITE_PEN));
    MoveToEx(dc, 0, 5, nullptr);
    LineTo(dc, INT_MAX, 5);  // visits only the visible steps: no four-billion-step loop
    EXPECT_EQ(at(-5, 5), kPaper);
    EXPECT_EQ(at(0, 5), 0xFFFFFFu);
    EXPECT_EQ(at(34, 5), 0xFFFFFFu);
    MoveToEx(dc, INT_MIN, INT_MIN, nullptr);
    // The line runs along x == y from INT_MIN to INT_MAX. It must set (3, 3) and not its neighbour
    // (4, 3), without its length or steps overflowing.
    LineTo(dc, INT_MAX, INT_MAX);
    EXPECT_EQ(at(3, 3), 0xFFFFFFu);
    EXPECT_EQ(at(4, 3), kPaper);

    std::fill(surface.pixels.begin(), surface.pixels.end(), kPaper);
    const RECT huge{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    EXPECT_TRUE(DrawFocusRect(dc, &huge));  // its outline lies far outside
    // A rectangle spanning the whole int range inverts every visible pixel, including surface
    // corner (0, 0).
    EXPECT_TRUE(InvertRect(dc, &huge));
    EXPECT_EQ(surface.pixel(0, 0), kPaper ^ 0xFFFFFFu);
    EXPECT_NE(FillRect(dc, &huge, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))), 0);
    EXPECT_EQ(surface.pixel(39, 29), 0xFFFFFFu);

    HFONT font = CreateFontA(14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Courier New");
    SelectObject(dc, font);
    const std::vector<uint32_t> before = surface.pixels;
    // Text placed at each int extreme still succeeds and changes no pixel.
    for (const POINT p : {POINT{INT_MAX, 0}, POINT{INT_MIN, 0}, POINT{0, INT_MAX}, POINT{0, INT_MIN}}) {
        EXPECT_TRUE(TextOutA(dc, p.x, p.y, "far", 3));
        EXPECT_EQ(surface.pixels, before);
    }
    // Advance widths at the int extremes must not overflow the running position.
    const INT wide[] = {INT_MAX, INT_MAX, INT_MIN};
    EXPECT_TRUE(ExtTextOutA(dc, 0, 0, 0, nullptr, "abc", 3, wide));
    RECT unlimited{0, 0, INT_MAX, INT_MAX};
    // DT_CALCRECT only measures. It returns the line height 14 and sets right to 35, which is five
    // 7-pixel cells for "Hello".
    EXPECT_EQ(DrawTextA(dc, "Hello", -1, &unlimited, DT_CALCRECT | DT_SINGLELINE), 14);
    EXPECT_EQ(unlimited.right, 35);
    RECT everywhere = huge;
    // Centring inside a rectangle spanning the whole int range must still draw and return a
    // height.
    EXPECT_GT(DrawTextA(dc, "Hello", -1, &everywhere, DT_CENTER | DT_VCENTER | DT_SINGLELINE), 0);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
}

TEST_F(ShapeFixture, ScreenshotsReadBackAsTheSurface) {
    SetPixel(dc, 0, 0, RGB(1, 2, 3));
    const TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    // The PNG is written inside the temporary folder.
    const std::string path = folder / "shot.png";
    ASSERT_TRUE(nw::gdi::writePng(surface, path));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    ASSERT_EQ(image.width, 40u);
    ASSERT_EQ(image.height, 30u);
    for (size_t i = 0; i < surface.pixels.size(); ++i) {
        // The decoder returns three bytes per pixel in R, G, B order. The loop packs them back
        // into the surface layout and compares pixel by pixel.
        const uint32_t p = (uint32_t{rgb[i * 3]} << 16) | (uint32_t{rgb[i * 3 + 1]} << 8) | rgb[i * 3 + 2];
        ASSERT_EQ(p, surface.pixels[i]) << i;
    }
    // A missing directory and an empty surface both make writePng return false.
    EXPECT_FALSE(nw::gdi::writePng(surface, "/nonexistent-dir/shot.png"));
    EXPECT_FALSE(nw::gdi::writePng(Surface{}, path));
}

}  // namespace
