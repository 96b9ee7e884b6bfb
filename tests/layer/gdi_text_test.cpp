// Text output: where it lands, its colours, clipping, and the record of what was drawn.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "gdi/surface.h"

namespace {

using nw::gdi::Surface;

constexpr uint32_t kPaper = 0x203040;  // what the surface holds before the text
constexpr COLORREF kInk = RGB(255, 255, 255);
constexpr COLORREF kBack = RGB(0, 0, 128);

// Courier New 14: cells 7 x 14, ascent 10.
struct TextFixture : ::testing::Test {
    Surface surface;
    HDC dc = nullptr;
    HFONT font = nullptr;

    void SetUp() override {
        surface.resize(120, 40);
        std::fill(surface.pixels.begin(), surface.pixels.end(), kPaper);
        // Origin (10, 5): context point (x, y) is surface pixel (x + 10, y + 5).
        dc = nw::gdi::createDC(&surface, POINT{10, 5}, RECT{0, 0, 120, 40});
        LOGFONTA log{};
        log.lfHeight = 14;
        std::strcpy(log.lfFaceName, "Courier New");
        font = CreateFontIndirectA(&log);
        SelectObject(dc, font);
        SetTextColor(dc, kInk);
        SetBkColor(dc, kBack);
    }
    void TearDown() override {
        nw::gdi::destroyDC(dc);
        DeleteObject(font);
    }
    bool inside(int x, int y, RECT r) const { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }
    // Counts only pure white pixels; partly covered, blended pixels are not counted.
    int countInk(RECT r) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += surface.pixel(x, y) == 0xFFFFFF;
        return n;
    }
};

// A pixel blended between white ink and a background: the same coverage in every channel.
bool isBlend(uint32_t pixel, uint32_t background) {
    // Starts at -1, meaning no coverage seen yet. Each channel's coverage is how far the pixel has
    // moved from the background toward 255. Channels already at 255 are skipped, and the rest must
    // agree within 0.02. For example, background 0x000080 and pixel 0x8080C0 give red 128/255,
    // green the same, and blue 64/127, all about 0.50, so it is a blend.
    double coverage = -1;
    for (int shift : {16, 8, 0}) {
        const int from = (background >> shift) & 0xFF, to = 255, got = (pixel >> shift) & 0xFF;
        // A channel darker than its background cannot come from white ink.
        if (got < from) return false;
        if (from == to) continue;
        const double c = static_cast<double>(got - from) / (to - from);
        if (coverage >= 0 && std::abs(c - coverage) > 0.02) return false;
        coverage = c;
    }
    return true;
}

TEST_F(TextFixture, OpaqueTextFillsExactlyItsCellBoxAndBlendsTheGlyphs) {
    ASSERT_TRUE(TextOutA(dc, 2, 3, "AB", 2));
    // Text at (2, 3) starts at surface (12, 8). Two 7 by 14 cells give the box x 12..25, y 8..21.
    const RECT box{12, 8, 26, 22};
    int partial = 0;
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            const uint32_t p = surface.pixel(x, y);
            if (!inside(x, y, box)) {
                ASSERT_EQ(p, kPaper) << x << "," << y;
                continue;
            }
            ASSERT_TRUE(p == 0x000080 || p == 0xFFFFFF || isBlend(p, 0x000080))
                << std::hex << p << " at " << std::dec << x << "," << y;
            // Counts pixels that are neither plain background nor full ink, which can only be
            // blends.
            partial += p != 0x000080 && p != 0xFFFFFF;
        }
    }
    EXPECT_GT(partial, 0);  // anti-aliased edges
    EXPECT_GT(countInk(RECT{12, 8, 19, 22}), 0);
    EXPECT_GT(countInk(RECT{19, 8, 26, 22}), 0);
    EXPECT_EQ(surface.pixel(12, 8), 0x000080u);  // the internal leading above the capitals
}

TEST_F(TextFixture, TransparentTextDrawsOnlyTheGlyphs) {
    SetBkMode(dc, TRANSPARENT);
    ASSERT_TRUE(TextOutA(dc, 2, 3, "AB", 2));
    int untouched = 0;
    for (uint32_t p : surface.pixels) {
        ASSERT_TRUE(p == kPaper || p == 0xFFFFFF || isBlend(p, kPaper)) << std::hex << p;
        untouched += p == kPaper;
    }
    EXPECT_GT(countInk(RECT{12, 8, 26, 22}), 0);
    // Everything outside the two cells stays paper, and so do parts of the cells. The bound
    // excludes just the 196 pixels of two 7 by 14 cells.
    EXPECT_GT(untouched, 120 * 40 - 14 * 14);
}

TEST_F(TextFixture, DrawingStaysInsideTheClipAndFollowsTheOrigin) {
    // Origin (30, 10) and a clip of surface x 35..44. The four cells at 30, 37, 44 and 51 paint
    // only inside x 35..44 and rows 10..23.
    nw::gdi::setDCGeometry(dc, &surface, POINT{30, 10}, RECT{35, 0, 45, 40});
    ASSERT_TRUE(TextOutA(dc, 0, 0, "MMMM", 4));
    for (int y = 0; y < surface.height; ++y)
        for (int x = 0; x < surface.width; ++x) {
            const bool painted = x >= 35 && x < 45 && y >= 10 && y < 24;
            ASSERT_EQ(surface.pixel(x, y) != kPaper, painted) << x << "," << y;
        }
    // Records only for the characters left visible, cut to the clip.
    ASSERT_EQ(surface.chars.size(), 3u);  // cells 30..37, 37..44 and 44..51
    // The first record is the cell from 30 to 37, cut to start at the clip's left edge.
    EXPECT_EQ(surface.chars[0].cell.left, 35);
    EXPECT_EQ(surface.chars[2].cell.right, 45);
}

TEST_F(TextFixture, AlignmentAndTheCurrentPositionPlaceTheText) {
    struct Case {
        UINT align;
        int x, y;
        RECT box;
    };
    // The text "AB" is 14 wide and 14 high with ascent 10, at origin (10, 5). TA_RIGHT at x 30
    // ends at surface 40. TA_CENTER centres on 40, giving 33..47. TA_BASELINE at y 12 puts the
    // baseline at 17, so the top is 7. TA_BOTTOM at y 20 puts the bottom at 25, so the top is 11.
    for (const Case c : {Case{TA_RIGHT, 30, 0, {26, 5, 40, 19}}, Case{TA_CENTER, 30, 0, {33, 5, 47, 19}},
                         Case{TA_BASELINE, 0, 12, {10, 7, 24, 21}}, Case{TA_BOTTOM, 0, 20, {10, 11, 24, 25}}}) {
        SCOPED_TRACE(c.align);
        // Each case expects exactly two records, so the resize must leave the record list empty.
        surface.resize(120, 40);
        SetTextAlign(dc, c.align);
        TextOutA(dc, c.x, c.y, "AB", 2);
        ASSERT_EQ(surface.chars.size(), 2u);
        EXPECT_EQ(surface.chars[0].cell.left, c.box.left);
        EXPECT_EQ(surface.chars[0].cell.top, c.box.top);
        EXPECT_EQ(surface.chars[1].cell.right, c.box.right);
        EXPECT_EQ(surface.chars[1].cell.bottom, c.box.bottom);
    }
    surface.resize(120, 40);
    // TA_UPDATECP ignores the x and y arguments. Text starts at the current position (4, 2), which
    // is surface (14, 7), and each call advances it by one 7-pixel cell, to 21.
    SetTextAlign(dc, TA_UPDATECP);
    MoveToEx(dc, 4, 2, nullptr);
    TextOutA(dc, 99, 99, "A", 1);
    TextOutA(dc, 99, 99, "B", 1);
    ASSERT_EQ(surface.chars.size(), 2u);
    EXPECT_EQ(surface.chars[0].cell.left, 14);
    EXPECT_EQ(surface.chars[1].cell.left, 21);
    EXPECT_EQ(surface.chars[1].cell.top, 7);
}

TEST_F(TextFixture, RecordsTellWhichCharacterIsWhereInWhatColours) {
    // Six bytes make three characters: 'A' and two multibyte sequences. The cells are 12..18,
    // 19..25 and 26..32 across, and 8..21 down.
    TextOutA(dc, 2, 3, "A\xC3\xA9\xE2\x82\xAC", 6);
    const nw::gdi::DrawnChar* a = surface.charAt(12, 8);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->ch, 'A');
    EXPECT_EQ(a->text, kInk);
    EXPECT_EQ(a->background, kBack);
    EXPECT_TRUE(a->opaque);
    EXPECT_EQ(a->cell.right, 19);
    EXPECT_EQ(a->cell.bottom, 22);
    // Pixel (25, 21) is the bottom-right corner of the second cell.
    ASSERT_NE(surface.charAt(25, 21), nullptr);
    EXPECT_EQ(surface.charAt(25, 21)->codePoint, U'\u00E9');
    EXPECT_EQ(surface.charAt(25, 21)->ch, 0xE9);
    ASSERT_NE(surface.charAt(26, 8), nullptr);
    EXPECT_EQ(surface.charAt(26, 8)->codePoint, U'\u20AC');
    // Pixel (33, 8) lies past the third cell, and (12, 22) lies just below the first.
    EXPECT_EQ(surface.charAt(33, 8), nullptr);
    EXPECT_EQ(surface.charAt(12, 22), nullptr);
}

TEST_F(TextFixture, BytesOutsideUtf8SequencesShowAsWindows1252) {
    // Valid UTF-8 (a file name) shows as its characters; any other byte is the
    // ANSI code page's character, the undefined ones their own code points.
    TextOutA(dc, 0, 0, "\x80\x9D\xE9\x92", 4);
    // Each of the four bytes becomes one character. ch keeps the original byte, and codePoint
    // holds the value listed in expected.
    ASSERT_EQ(surface.chars.size(), 4u);
    const char32_t expected[] = {U'\u20AC', U'\u009D', U'\u00E9', U'\u2019'};
    const unsigned char bytes[] = {0x80, 0x9D, 0xE9, 0x92};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(surface.chars[i].codePoint, expected[i]) << i;
        EXPECT_EQ(surface.chars[i].ch, bytes[i]) << i;
    }
}

TEST_F(TextFixture, LaterDrawingReplacesTheRecordsItCovers) {
    TextOutA(dc, 0, 0, "AB", 2);  // cells at x 10..17 and 17..24
    const auto count = [&] { return surface.chars.size(); };

    // The opaque C lands on A's cell and replaces its record, so the count stays at two.
    TextOutA(dc, 0, 0, "C", 1);  // opaque: replaces A
    EXPECT_EQ(surface.charAt(10, 5)->ch, 'C');
    EXPECT_EQ(count(), 2u);

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 0, 0));
    TextOutA(dc, 7, 0, "D", 1);  // transparent over B: D is on top, on the old background
    const nw::gdi::DrawnChar* d = surface.charAt(17, 5);
    EXPECT_EQ(d->ch, 'D');
    EXPECT_FALSE(d->opaque);
    EXPECT_EQ(d->background, kBack);
    EXPECT_EQ(count(), 2u);

    const RECT overC{0, 0, 3, 3};
    // Context 0..2 is surface 10..12, which overlaps only C's cell, so C's record goes and D's
    // stays.
    FillRect(dc, &overC, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(surface.charAt(10, 5), nullptr);
    EXPECT_EQ(surface.charAt(17, 5)->ch, 'D');

    // D's cell spans surface x 17..23, y 5..18. A fill starting at (23, 18) shares only that
    // corner pixel, and that is enough to drop the record.
    surface.fill(RECT{23, 18, 200, 200}, RGB(0, 255, 0));  // painting without a context, e.g. a frame
    EXPECT_EQ(surface.charAt(17, 5), nullptr);
    EXPECT_EQ(surface.pixel(119, 39), 0x00FF00u);
    EXPECT_EQ(surface.pixel(22, 39), kPaper);

    // E replaces nothing that is left, so it becomes the only record. A context with no surface
    // records nothing, so the count ends at one.
    TextOutA(dc, 7, 0, "E", 1);
    HDC measuring = nw::gdi::createDC(nullptr, POINT{0, 0}, RECT{0, 0, 0, 0});
    SelectObject(measuring, font);
    EXPECT_TRUE(TextOutA(measuring, 0, 0, "XYZ", 3));
    nw::gdi::destroyDC(measuring);
    EXPECT_EQ(count(), 1u);
}

TEST_F(TextFixture, ExtTextOutFillsAndClipsToItsRectangle) {
    SetBkMode(dc, TRANSPARENT);
    // Context rectangle {0, 0, 5, 20} is surface x 10..14, y 5..24. ETO_OPAQUE fills it with the
    // background even in transparent mode, and ETO_CLIPPED keeps the glyphs inside it.
    const RECT rect{0, 0, 5, 20};  // surface 10..15, 5..25
    ASSERT_TRUE(ExtTextOutA(dc, 0, 0, ETO_OPAQUE | ETO_CLIPPED, &rect, "WW", 2, nullptr));
    for (int y = 0; y < surface.height; ++y)
        for (int x = 0; x < surface.width; ++x) {
            if (!(x >= 10 && x < 15 && y >= 5 && y < 25)) {
                ASSERT_EQ(surface.pixel(x, y), kPaper) << x << "," << y;
            }
        }
    // The bottom row of the rectangle lies below the glyph cell, so only the ETO_OPAQUE fill
    // explains the background there.
    EXPECT_EQ(surface.pixel(10, 24), 0x000080u);
    EXPECT_GT(countInk(RECT{10, 5, 15, 25}), 0);

    // Explicit advances of 20 replace the font's 7, so the second cell starts at context x 20,
    // which is surface 30.
    const INT spacing[] = {20, 20};
    surface.resize(120, 40);
    ExtTextOutA(dc, 0, 0, 0, nullptr, "AB", 2, spacing);
    ASSERT_EQ(surface.chars.size(), 2u);
    EXPECT_EQ(surface.chars[1].cell.left, 30);
}

}  // namespace
