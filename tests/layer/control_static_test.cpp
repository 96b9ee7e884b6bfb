// The STATIC control: alignment, word wrap, mnemonics and SS_NOPREFIX, icons
// from the module's resources, and frames.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "testing/dialog_driver.h"
#include "testing/harness.h"
#include "testing/message_log.h"

using namespace nw::testing;

namespace {

// The setup matches the list tests: a parent and a font for each test. label() makes the STATIC
// under test, and drawn() reads its text back from what the harness records as drawn.
class StaticControl : public ::testing::Test {
protected:
    void SetUp() override {
        parent = CreateWindowExA(0, "Parent", "Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300, nullptr,
                                 nullptr, nullptr, nullptr);
        font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    }
    // The text is given at creation and the font is set afterwards without a redraw; the pump lets
    // the control paint before tests read its pixels or characters.
    HWND label(const char* text, DWORD style, int width = 200, int height = 40) {
        HWND s = CreateWindowExA(0, "STATIC", text, WS_CHILD | WS_VISIBLE | style, 10, 10, width, height, parent,
                                 reinterpret_cast<HMENU>(0xFFFF), nullptr, nullptr);
        SendMessageA(s, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        h.pump();
        return s;
    }
    // The characters drawn in a window, row by row, and where the first one starts.
    std::string drawn(HWND hwnd, int* firstX = nullptr, int* rows = nullptr) {
        RECT r;
        GetClientRect(hwnd, &r);
        std::string text;
        std::set<const nw::gdi::DrawnChar*> seen;
        std::set<LONG> tops;
        // Scans every client pixel in rows, top to bottom and left to right. A character covering
        // many pixels is counted once, at the first pixel met, and rows is the number of distinct
        // character tops found.
        for (int y = 0; y < r.bottom; ++y) {
            for (int x = 0; x < r.right; ++x) {
                const auto* c = h.charAt(hwnd, x, y);
                if (!c || !seen.insert(c).second) continue;
                // So firstX is the x of the first pixel met of the first character found.
                if (firstX && text.empty()) *firstX = x;
                tops.insert(c->cell.top);
                text += static_cast<char>(c->ch);
            }
        }
        if (rows) *rows = static_cast<int>(tops.size());
        return text;
    }

    Harness h;
    MessageLog log{"Parent"};
    HWND parent = nullptr;
    HFONT font = nullptr;
};

TEST_F(StaticControl, TextIsAlignedAsItsStyleSays) {
    HDC dc = GetDC(parent);
    SelectObject(dc, font);
    SIZE text;
    GetTextExtentPoint32A(dc, "Nibwise", 7, &text);
    ReleaseDC(parent, dc);
    struct Case {
        DWORD style;
        int expectedX;  // where the first character starts, give or take a pixel of rounding
    };
    // Centred text starts half the spare width in, and right-aligned text the whole of it: if
    // "Nibwise" were 40 wide, these would be 80 and 160.
    const Case cases[] = {{SS_LEFT, 0}, {SS_CENTER, (200 - text.cx) / 2}, {SS_RIGHT, 200 - text.cx}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const HWND s = label("Nibwise", c.style);
        int x = -1;
        EXPECT_EQ(drawn(s, &x), "Nibwise");
        EXPECT_NEAR(x, c.expectedX, 1);
        DestroyWindow(s);
    }
}

TEST_F(StaticControl, LongTextWrapsAtWordsAndMnemonicsDependOnSsNoPrefix) {
    // Blanks are dropped on both sides so the comparison holds whichever blanks the wrapped
    // drawing leaves out.
    auto withoutBlanks = [](std::string t) {
        std::erase(t, ' ');
        return t;
    };
    int rows = 0;
    const HWND wrapped = label("WARNING : Use a copy of the exe file to experiment on first.", SS_LEFT, 150, 40);
    EXPECT_EQ(withoutBlanks(drawn(wrapped, nullptr, &rows)),
              withoutBlanks("WARNING : Use a copy of the exe file to experiment on first."));
    EXPECT_EQ(rows, 2);
    DestroyWindow(wrapped);
    const HWND prefixed = label("&Name", SS_LEFT);
    EXPECT_EQ(drawn(prefixed), "Name");
    DestroyWindow(prefixed);
    const HWND literal = label("&Name", SS_LEFT | SS_NOPREFIX);
    EXPECT_EQ(drawn(literal), "&Name");
}

TEST_F(StaticControl, AnIconStaticShowsTheNamedIconAtItsOwnSize) {
    // Made 27 by 30, the control is expected to grow to the icon's 32 by 32. More than half of
    // those 1024 pixels must then differ from the parent's background at (5, 5), left of the
    // control.
    const HWND icon = label("ProgramIcon", SS_ICON, 27, 30);
    RECT r;
    GetClientRect(icon, &r);
    EXPECT_EQ(r.right, 32);
    EXPECT_EQ(r.bottom, 32);
    const uint32_t face = h.pixel(parent, 5, 5);
    int painted = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) painted += h.pixel(icon, x, y) != face ? 1 : 0;
    EXPECT_GT(painted, 32 * 32 / 2);
    // A name with no icon behind it leaves the control as it was made.
    const HWND missing = label("NoSuchIcon", SS_ICON, 27, 30);
    GetClientRect(missing, &r);
    EXPECT_EQ(r.right, 27);
}

TEST_F(StaticControl, ABlackFrameDrawsItsEdgeAndLeavesItsInsideAlone) {
    const HWND frame = label("", SS_BLACKFRAME, 40, 20);
    // The frame sits at (10, 10) in the parent, so its pixel (20, 10) is the parent's (30, 20):
    // the inside must show what lies behind it.
    const uint32_t inside = h.pixel(parent, 30, 20);  // the parent's background below the frame
    EXPECT_EQ(h.pixel(frame, 0, 0), 0x000000u);
    EXPECT_EQ(h.pixel(frame, 39, 19), 0x000000u);
    EXPECT_EQ(h.pixel(frame, 20, 10), inside);
}

}  // namespace
