// DrawTextA: measuring, alignment, wrapping, tabs, mnemonics and clipping.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gdi/surface.h"

namespace {

using nw::gdi::Surface;

// Differs from both the black background and the white text, so any pixel still equal to it was
// never touched.
constexpr uint32_t kPaper = 0x102030;

// Courier New 14 (cells 7 x 14, ascent 10), white text on black.
struct DrawTextFixture : ::testing::Test {
    Surface surface;
    HDC dc = nullptr;
    HFONT font = nullptr;
    void SetUp() override {
        surface.resize(120, 60);
        std::fill(surface.pixels.begin(), surface.pixels.end(), kPaper);
        dc = nw::gdi::createDC(&surface, POINT{0, 0}, RECT{0, 0, 120, 60});
        font = CreateFontA(14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Courier New");
        SelectObject(dc, font);
        SetTextColor(dc, RGB(255, 255, 255));
        SetBkColor(dc, RGB(0, 0, 0));
    }
    void TearDown() override {
        nw::gdi::destroyDC(dc);
        DeleteObject(font);
    }
    // Concatenates, in recorded order, the characters whose cell starts at row y. With 14-pixel
    // cells the lines sit at rows 0, 14, 28 and so on.
    std::string rowText(int y) const {
        std::string s;
        for (const auto& c : surface.chars)
            if (c.cell.top == y) s += static_cast<char>(c.ch);
        return s;
    }
};

TEST_F(DrawTextFixture, CalcRectMeasuresWithoutDrawing) {
    struct Case {
        const char* text;
        UINT flags;
        LONG width;
        LONG right;
        LONG bottom;
    };
    // Widths are character counts times 7. For example, "one\ntwo three" is two lines, the wider
    // of 9 characters, giving 63 x 28. "toolongword" cut at 21 pixels is 3 characters per line,
    // giving 4 lines and 56. A tab at the default stop of 8 x 7 = 56 puts "b" at 56, ending at 63.
    const Case cases[] = {
        {"Hello", DT_SINGLELINE, 100, 35, 14},
        {"&File", DT_SINGLELINE, 100, 28, 14},  // the prefix takes no room
        {"A&&B", DT_SINGLELINE, 100, 21, 14},   // && is one literal &
        {"&File", DT_SINGLELINE | DT_NOPREFIX, 100, 35, 14},
        {"&File", DT_SINGLELINE | DT_HIDEPREFIX, 100, 28, 14},
        {"one\ntwo three", 0, 100, 63, 28},
        {"one\r\ntwo\rsix", 0, 100, 21, 42},
        {"one\ntwo", DT_SINGLELINE, 100, 42, 14},                    // no breaks on a single line
        {"abc\r\n", 0, 100, 21, 14},                                 // a final break adds no line
        {"one two three", DT_WORDBREAK, 50, 49, 28},                 // "one two" / "three"
        {"toolongword x", DT_WORDBREAK, 20, 77, 28},                 // a long word stays whole
        {"toolongword", DT_WORDBREAK | DT_EDITCONTROL, 21, 21, 56},  // ...unless cut like an edit control
        {"a\tb", DT_EXPANDTABS, 100, 63, 14},                        // tab stops every 8 average widths
        {"", 0, 100, 0, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The rectangle starts at (5, 7) with a bottom of 8, so the checks show that right and
        // bottom are recomputed from the text, relative to the left and top.
        RECT r{5, 7, 5 + c.width, 8};
        // With DT_CALCRECT the return value equals the measured height, r.bottom - r.top.
        const int height = DrawTextA(dc, c.text, -1, &r, c.flags | DT_CALCRECT);
        EXPECT_EQ(r.right - 5, c.right);
        EXPECT_EQ(r.bottom - 7, c.bottom);
        EXPECT_EQ(height, c.bottom);
    }
    // Measuring must leave every pixel as paper.
    for (uint32_t p : surface.pixels) ASSERT_EQ(p, kPaper);
}

TEST_F(DrawTextFixture, AlignsInsideTheRectangle) {
    struct Case {
        UINT flags;
        LONG left, top;
        int result;
    };
    // The rectangle is 70 x 30 and "AB" is 14 x 14. Centred, that gives left 10 + (70 - 14) / 2 =
    // 38 and top 5 + (30 - 14) / 2 = 13. Right and bottom alignment give 80 - 14 = 66 and 35 - 14
    // = 21. The return value is the text bottom minus the rectangle top: 22 and 30.
    for (const Case c : {Case{DT_SINGLELINE, 10, 5, 14}, Case{DT_SINGLELINE | DT_CENTER | DT_VCENTER, 38, 13, 22},
                         Case{DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, 66, 21, 30}}) {
        SCOPED_TRACE(c.flags);
        // Each case expects exactly two recorded characters, so resize is relied on to empty the
        // record left by the previous case.
        surface.resize(120, 60);
        RECT r{10, 5, 80, 35};
        EXPECT_EQ(DrawTextA(dc, "AB", 2, &r, c.flags), c.result);
        ASSERT_EQ(surface.chars.size(), 2u);
        EXPECT_EQ(surface.chars[0].cell.left, c.left);
        EXPECT_EQ(surface.chars[0].cell.top, c.top);
    }
}

TEST_F(DrawTextFixture, WrapsWordsOntoLinesOfTheFontHeight) {
    RECT r{0, 0, 50, 60};
    EXPECT_EQ(DrawTextA(dc, "one two three", -1, &r, DT_WORDBREAK), 28);
    EXPECT_EQ(rowText(0), "one two");
    EXPECT_EQ(rowText(14), "three");
}

TEST_F(DrawTextFixture, TabsExpandToTheirStops) {
    struct Case {
        UINT flags;
        LONG bLeft;
    };
    // The tab size in characters sits in the second byte of the flags (it cannot be measured then).
    for (const Case c : {Case{DT_EXPANDTABS, 56}, Case{DT_EXPANDTABS | DT_TABSTOP | (4 << 8), 28}}) {
        surface.resize(120, 60);
        RECT r{0, 0, 120, 20};
        DrawTextA(dc, "a\tb", -1, &r, c.flags);
        ASSERT_EQ(surface.chars.size(), 2u);
        EXPECT_EQ(surface.chars[1].cell.left, c.bLeft);
        // The pixel just left of "b" lies in the tab gap on row 1. It must be background black,
        // not paper.
        EXPECT_EQ(surface.pixel(c.bLeft - 1, 1), 0u);  // the opaque background fills the gap
    }
}

TEST_F(DrawTextFixture, MnemonicIsUnderlinedAndPrefixesRemoved) {
    RECT r{0, 0, 100, 20};
    DrawTextA(dc, "&File", -1, &r, DT_SINGLELINE);
    EXPECT_EQ(rowText(0), "File");
    // Row 11 sits one row below the 10-pixel ascent.
    const int underline = 11;  // just below the baseline
    // Only the 7 columns of "F" carry the white underline. The remaining three letters, up to x =
    // 28, do not.
    for (int x = 0; x < 7; ++x) EXPECT_EQ(surface.pixel(x, underline), 0xFFFFFFu) << x;
    for (int x = 7; x < 28; ++x) EXPECT_NE(surface.pixel(x, underline), 0xFFFFFFu) << x;

    struct Case {
        const char* text;
        UINT flags;
        const char* shown;
    };
    for (const Case c :
         {Case{"&File", DT_SINGLELINE | DT_NOPREFIX, "&File"}, Case{"&File", DT_SINGLELINE | DT_HIDEPREFIX, "File"},
          Case{"Save && Quit", DT_SINGLELINE, "Save & Quit"}}) {
        SCOPED_TRACE(c.text);
        surface.resize(120, 60);
        DrawTextA(dc, c.text, -1, &r, c.flags);
        EXPECT_EQ(rowText(0), c.shown);
        // None of these cases may draw an underline anywhere along the row.
        for (int x = 0; x < 120; ++x) ASSERT_NE(surface.pixel(x, underline), 0xFFFFFFu) << x;
    }
}

TEST_F(DrawTextFixture, ClipsToTheRectangleUnlessToldNotTo) {
    RECT r{0, 0, 20, 14};
    // The rectangle is 20 pixels wide, so the third character would be cut. No pixel from x = 20
    // on may change, on any row.
    DrawTextA(dc, "clipped text", -1, &r, DT_SINGLELINE);
    for (int y = 0; y < 60; ++y)
        for (int x = 20; x < 120; ++x) ASSERT_EQ(surface.pixel(x, y), kPaper) << x << "," << y;

    DrawTextA(dc, "unclipped text", -1, &r, DT_SINGLELINE | DT_NOCLIP);
    EXPECT_EQ(rowText(0), "unclipped text");
    // Fourteen 7-pixel characters reach x = 98, so (90, 2) lies inside the drawn run, far past the
    // 20-pixel rectangle.
    EXPECT_EQ(surface.pixel(90, 2), 0u);  // the opaque background reaches past the rectangle
}

TEST_F(DrawTextFixture, EllipsisShortensWhatDoesNotFit) {
    // The 49-pixel width holds 7 cells. "abcdefghij" needs 10, so it becomes four letters and
    // three dots. "abcdefg" fills exactly 49 and is left whole.
    RECT r{0, 0, 49, 14};
    DrawTextA(dc, "abcdefghij", -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_EQ(rowText(0), "abcd...");
    surface.resize(120, 60);
    DrawTextA(dc, "abcdefg", -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_EQ(rowText(0), "abcdefg");
}

TEST_F(DrawTextFixture, RefusesWhatItCannotUse) {
    RECT r{0, 0, 10, 10};
    EXPECT_EQ(DrawTextA(dc, nullptr, 3, &r, 0), 0);
    EXPECT_EQ(DrawTextA(dc, "x", 1, nullptr, 0), 0);
    // A handle that createDC never returned.
    EXPECT_EQ(DrawTextA(reinterpret_cast<HDC>(0x1234), "x", 1, &r, 0), 0);
}

}  // namespace
