// Surfaces of a high-density desktop: the program draws in layer pixels (96 per
// inch) and the surface holds scale x scale device pixels for each. Shapes cover
// whole blocks; text is drawn from glyphs rendered at the device size, not doubled.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "gdi/surface.h"
#include "testing/harness.h"
#include "testing/message_log.h"

namespace {

using nw::gdi::Surface;

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

constexpr uint32_t kPaper = 0xFFFFFF;
constexpr int kWidth = 60, kHeight = 20;

struct Drawing {
    Surface surface;
    explicit Drawing(int scale) {
        surface.scale = scale;
        surface.resize(kWidth, kHeight);
        std::fill(surface.pixels.begin(), surface.pixels.end(), kPaper);
        HDC dc = nw::gdi::createDC(&surface, POINT{0, 0}, RECT{0, 0, kWidth, kHeight});
        RECT block{40, 2, 50, 8};
        HBRUSH brush = CreateSolidBrush(RGB(0, 128, 0));
        FillRect(dc, &block, brush);
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
        SelectObject(dc, pen);
        MoveToEx(dc, 40, 12, nullptr);
        LineTo(dc, 58, 18);
        HFONT font = CreateFontA(14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Courier New");
        SelectObject(dc, font);
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        TextOutA(dc, 2, 3, "Hg@", 3);
        logPixels = GetDeviceCaps(dc, LOGPIXELSX);
        nw::gdi::destroyDC(dc);
        DeleteObject(font);
        DeleteObject(pen);
        DeleteObject(brush);
    }
    uint32_t device(int x, int y) const { return surface.pixels[static_cast<size_t>(y) * surface.deviceWidth() + x]; }
    // Device pixels with ink in a layer rectangle, and their bounding box.
    int ink(RECT area, RECT& box) const {
        const int s = surface.scale;
        int count = 0;
        box = RECT{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (int y = area.top * s; y < area.bottom * s; ++y)
            for (int x = area.left * s; x < area.right * s; ++x)
                if (device(x, y) != kPaper) {
                    ++count;
                    box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                               std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
                }
        return count;
    }
    int logPixels = 0;
};

TEST(DenseSurface, ShapesCoverWholeBlocksAndTextIsRenderedAtTheDeviceSize) {
    const Drawing plain(1), dense(2);
    ASSERT_EQ(dense.surface.pixels.size(), static_cast<size_t>(kWidth * 2 * kHeight * 2));
    EXPECT_EQ(dense.logPixels, 96);  // the program still sees 96 per inch
    EXPECT_EQ(plain.logPixels, 96);

    // The filled block and the line: each layer pixel is a 2 x 2 block of the same colour.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 36; x < kWidth; ++x)
            for (int d = 0; d < 4; ++d)
                ASSERT_EQ(dense.device(2 * x + d % 2, 2 * y + d / 2), plain.device(x, y)) << x << "," << y;

    // The text: about four times the ink in a box twice the size, but not the
    // plain text doubled, which would have whole 2 x 2 blocks only.
    const RECT text{0, 0, 30, kHeight};
    RECT plainBox, denseBox;
    const int plainInk = plain.ink(text, plainBox), denseInk = dense.ink(text, denseBox);
    ASSERT_GT(plainInk, 20);
    EXPECT_GT(denseInk, plainInk * 5 / 2);
    EXPECT_LT(denseInk, plainInk * 11 / 2);
    EXPECT_NEAR(denseBox.left, 2 * plainBox.left, 2);
    EXPECT_NEAR(denseBox.top, 2 * plainBox.top, 2);
    EXPECT_NEAR(denseBox.right, 2 * plainBox.right, 2);
    EXPECT_NEAR(denseBox.bottom, 2 * plainBox.bottom, 2);
    int unlikeDoubled = 0;
    for (int y = 0; y < 2 * kHeight; ++y)
        for (int x = 0; x < 2 * 30; ++x) unlikeDoubled += dense.device(x, y) != plain.device(x / 2, y / 2);
    EXPECT_GT(unlikeDoubled, denseInk / 4);

    // What was drawn is recorded in layer pixels on both.
    ASSERT_EQ(dense.surface.chars.size(), plain.surface.chars.size());
    for (size_t i = 0; i < plain.surface.chars.size(); ++i) {
        EXPECT_EQ(dense.surface.chars[i].ch, plain.surface.chars[i].ch);
        EXPECT_TRUE(sameRect(dense.surface.chars[i].cell, plain.surface.chars[i].cell));
    }
    EXPECT_TRUE(sameRect(dense.surface.damage, plain.surface.damage));
}

TEST(DenseSurface, WindowsOnADenseDesktopKeepTheirSizeForTheProgram) {
    nw::testing::Harness h;
    h.backend().setScale(2);
    nw::testing::MessageLog log{"Recorder", 0, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)};
    HWND hwnd = CreateWindowExA(0, "Recorder", "Dense", WS_OVERLAPPEDWINDOW, 40, 30, 200, 100, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    h.pump();
    RECT rect;
    GetWindowRect(hwnd, &rect);
    EXPECT_EQ(rect.right - rect.left, 200);
    HDC dc = GetDC(hwnd);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    ReleaseDC(hwnd, dc);
    h.pump();
    const auto top = h.topLevels();
    ASSERT_EQ(top.size(), 1u);
    // What reached the native window is twice as wide and high, painted all over.
    const auto* native = h.backend().window(1);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->request.width, 200);
    EXPECT_EQ(native->screen.scale, 2);
    EXPECT_EQ(native->screen.deviceWidth(), 400);
    EXPECT_EQ(native->screen.deviceHeight(), 200);
    EXPECT_EQ(h.screenPixel(hwnd, 199 - 8, 50), 0xFFFFFFu);
}

}  // namespace
