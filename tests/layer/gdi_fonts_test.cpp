// Fonts: Windows-compatible metrics, face mapping and fallback, measuring.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "gdi/font_catalog.h"
#include "gdi/surface.h"

namespace {

LOGFONTA logFont(const char* face, LONG height, BYTE pitchAndFamily = 0, LONG weight = 0) {
    LOGFONTA log{};
    log.lfHeight = height;
    log.lfWeight = weight;
    log.lfPitchAndFamily = pitchAndFamily;
    // The value-initialised LOGFONTA keeps the last byte zero, so long faces stay terminated. The
    // zero tail also makes the memcmp round trip below byte-exact.
    std::strncpy(log.lfFaceName, face, LF_FACESIZE - 1);
    return log;
}

// A measuring context with one font selected; both released at the end of the test.
struct Measuring {
    // Members initialise in declaration order, so the context exists before the constructor
    // selects the font into it. The null surface makes it a context that can only measure.
    HDC dc = nw::gdi::createDC(nullptr, POINT{0, 0}, RECT{0, 0, 0, 0});
    HFONT font = nullptr;
    explicit Measuring(const LOGFONTA& log) : font(CreateFontIndirectA(&log)) { SelectObject(dc, font); }
    ~Measuring() {
        // The context is destroyed before the font it still has selected is deleted.
        nw::gdi::destroyDC(dc);
        DeleteObject(font);
    }
    TEXTMETRICA metrics() const {
        TEXTMETRICA tm{};
        EXPECT_TRUE(GetTextMetricsA(dc, &tm));
        return tm;
    }
    std::string face() const {
        char name[LF_FACESIZE] = {};
        EXPECT_GT(GetTextFaceA(dc, sizeof name, name), 0);
        return name;
    }
    // GDI sets TMPF_FIXED_PITCH for variable-pitch fonts, so a clear bit means fixed pitch.
    bool fixedPitch() const { return (metrics().tmPitchAndFamily & TMPF_FIXED_PITCH) == 0; }
};

TEST(GdiFonts, CourierNew14HasTheCellTheEditorIsLaidOutFor) {
    const Measuring m(logFont("Courier New", 14));
    const TEXTMETRICA tm = m.metrics();
    EXPECT_EQ(tm.tmHeight, 14);
    EXPECT_EQ(tm.tmAscent, 10);
    EXPECT_EQ(tm.tmDescent, 4);
    EXPECT_EQ(tm.tmAveCharWidth, 7);
    EXPECT_EQ(tm.tmExternalLeading, 0);
    // The em is 14 - 2 = 12.
    EXPECT_EQ(tm.tmInternalLeading, 2);  // em 12
    EXPECT_EQ(m.face(), "Liberation Mono");
    EXPECT_TRUE(m.fixedPitch());
    SIZE extent{};
    ASSERT_TRUE(GetTextExtentPoint32A(m.dc, "0123456789abcdef", 16, &extent));
    // Every character is one 7-pixel cell, so 16 characters measure 112.
    EXPECT_EQ(extent.cx, 16 * 7);
    EXPECT_EQ(extent.cy, 14);
}

TEST(GdiFonts, NegativeHeightIsTheEmAndPositiveTheCell) {
    struct Case {
        const char* face;
        LONG height;
    };
    for (const Case c : {Case{"Liberation Mono", 9}, Case{"Liberation Mono", 20}, Case{"Liberation Sans", 13},
                         Case{"Liberation Sans", 31}, Case{"Liberation Serif", 17}}) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height));
        const TEXTMETRICA cell = Measuring(logFont(c.face, c.height)).metrics();
        EXPECT_EQ(cell.tmHeight, c.height);
        EXPECT_EQ(cell.tmAscent + cell.tmDescent, cell.tmHeight);
        const TEXTMETRICA em = Measuring(logFont(c.face, -c.height)).metrics();
        // A negative height fixes the em, the cell minus internal leading. A positive height fixes
        // the whole cell, so the same number asks for a larger font when negative.
        EXPECT_EQ(em.tmHeight - em.tmInternalLeading, c.height);
        EXPECT_GT(em.tmHeight, cell.tmHeight);  // the em is smaller than the cell
    }
}

TEST(GdiFonts, DialogFontMapsToLiberationSans) {
    // "MS Sans Serif" 8 point at 96 dpi.
    for (const char* face : {"MS Sans Serif", "MS Shell Dlg"}) {
        SCOPED_TRACE(face);
        // 8 points at 96 dpi is 8 x 96 / 72 ≈ 10.7, requested as an em of 11.
        const Measuring m(logFont(face, -11));
        EXPECT_EQ(m.face(), "Liberation Sans");
        EXPECT_FALSE(m.fixedPitch());
        const TEXTMETRICA tm = m.metrics();
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11);
    }
}

TEST(GdiFonts, UnknownFaceFallsBackByPitch) {
    const Measuring fixed(logFont("No Such Face 42", 14, FIXED_PITCH | FF_MODERN));
    EXPECT_TRUE(fixed.fixedPitch());
    EXPECT_FALSE(fixed.face().empty());
    EXPECT_EQ(fixed.metrics().tmHeight, 14);

    // FF_MODERN without a pitch flag still selects fixed pitch.
    const Measuring modern(logFont("No Such Face 42", 14, FF_MODERN));
    EXPECT_TRUE(modern.fixedPitch());

    const Measuring variable(logFont("No Such Face 42", 14, VARIABLE_PITCH | FF_SWISS));
    EXPECT_FALSE(variable.fixedPitch());
    EXPECT_FALSE(variable.face().empty());

    // An empty face with FIXED_PITCH still yields a fixed-pitch font.
    const Measuring unnamed(logFont("", -12, FIXED_PITCH));
    EXPECT_TRUE(unnamed.fixedPitch());
}

TEST(GdiFonts, OutOfRangeHeightsStillGiveAUsableFont) {
    // Height 0 gives the default 16-pixel cell. The extremes below must be brought into the range
    // 1 to 2000 rather than failing.
    EXPECT_EQ(Measuring(logFont("Courier New", 0)).metrics().tmHeight, 16);
    for (LONG height : {LONG{INT_MIN}, LONG{INT_MAX}, LONG{-100000}}) {
        SCOPED_TRACE(height);
        const TEXTMETRICA tm = Measuring(logFont("Courier New", height)).metrics();
        EXPECT_GT(tm.tmHeight, 0);
        EXPECT_LE(tm.tmHeight, 2000);
    }
}

TEST(GdiFonts, BoldAndItalicAreReportedAndChangeTheText) {
    const Measuring bold(logFont("Liberation Sans", 20, 0, FW_BOLD));
    EXPECT_EQ(bold.metrics().tmWeight, FW_BOLD);
    const Measuring regular(logFont("Liberation Sans", 20));
    EXPECT_EQ(regular.metrics().tmWeight, FW_NORMAL);
    SIZE boldExtent{}, regularExtent{};
    GetTextExtentPoint32A(bold.dc, "Nibwise", 7, &boldExtent);
    GetTextExtentPoint32A(regular.dc, "Nibwise", 7, &regularExtent);
    // Bold glyphs are wider, so the same seven characters measure more.
    EXPECT_GT(boldExtent.cx, regularExtent.cx);

    LOGFONTA italic = logFont("Liberation Sans", 20);
    italic.lfItalic = TRUE;
    EXPECT_EQ(Measuring(italic).metrics().tmItalic, 1);
}

TEST(GdiFonts, TextBytesAreUtf8WhereValidElseLatin1) {
    const Measuring m(logFont("Courier New", 14));
    struct Case {
        const char* bytes;
        LONG chars;
    };
    // In Courier New 14 every decoded character measures 7, so the width divided by 7 counts
    // characters. Bytes that are not valid UTF-8 count one character each.
    for (const Case c : {Case{"\xC3\xA9", 1},  // é as UTF-8
                         Case{"\xE9", 1},      // é as Latin-1
                         Case{"\xC3(", 2},     // a lead byte without its continuation
                         Case{"\xE2\x82\xAC"
                              "A",
                              2},                     // € as UTF-8
                         Case{"\xC0\x80", 2},         // an overlong form is not UTF-8
                         Case{"\xED\xA0\x80", 3}}) {  // nor is a surrogate
        SCOPED_TRACE(c.bytes);
        SIZE extent{};
        ASSERT_TRUE(GetTextExtentPoint32A(m.dc, c.bytes, static_cast<int>(std::strlen(c.bytes)), &extent));
        EXPECT_EQ(extent.cx, c.chars * 7);
    }
}

TEST(GdiFonts, FontKeepsItsDescription) {
    LOGFONTA log = logFont("Courier New", -13, FIXED_PITCH | FF_MODERN, FW_BOLD);
    log.lfItalic = TRUE;
    HFONT font = CreateFontIndirectA(&log);
    LOGFONTA back{};
    EXPECT_EQ(GetObjectA(font, sizeof back, &back), static_cast<int>(sizeof back));
    // The font returns its LOGFONTA byte for byte, including the zero bytes after the face name.
    EXPECT_EQ(std::memcmp(&back, &log, sizeof log), 0);
    // A null buffer with size 0 asks only for the size needed.
    EXPECT_EQ(GetObjectA(font, 0, nullptr), static_cast<int>(sizeof(LOGFONTA)));
    EXPECT_TRUE(DeleteObject(font));

    // CreateFontA with the same fields must produce the identical description, as if built through
    // CreateFontIndirectA.
    HFONT made = CreateFontA(-13, 0, 0, 0, FW_BOLD, TRUE, 0, 0, 0, 0, 0, 0, FIXED_PITCH | FF_MODERN, "Courier New");
    EXPECT_EQ(GetObjectA(made, sizeof back, &back), static_cast<int>(sizeof back));
    EXPECT_EQ(std::memcmp(&back, &log, sizeof log), 0);
    DeleteObject(made);
}

TEST(GdiFonts, FamilyListsForTheFontChooser) {
    const auto contains = [](const std::vector<std::string>& list, const char* family) {
        return std::find(list.begin(), list.end(), family) != list.end();
    };
    // true limits the list to fixed-pitch families, so Liberation Sans must be missing from it.
    // The full list must also come back sorted.
    const auto fixed = nw::gdi::installedFamilies(true);
    const auto all = nw::gdi::installedFamilies(false);
    EXPECT_TRUE(contains(fixed, "Liberation Mono"));
    EXPECT_FALSE(contains(fixed, "Liberation Sans"));
    EXPECT_TRUE(contains(all, "Liberation Mono"));
    EXPECT_TRUE(contains(all, "Liberation Sans"));
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    // The lookup ignores case, and a face that is already installed maps to itself.
    EXPECT_EQ(nw::gdi::substituteFaceName("courier new"), "Liberation Mono");
    EXPECT_EQ(nw::gdi::substituteFaceName("Liberation Mono"), "Liberation Mono");
}

}  // namespace
