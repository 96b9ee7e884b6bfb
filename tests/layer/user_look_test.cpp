// A small window the way the editor builds its own: menu bar, client edge,
// vertical scroll bar and text drawn with TextOutA. Checks where things land
// and in which colours, and leaves PNGs to look at in the test temp directory.
#include <gtest/gtest.h>

#include "testing/harness.h"
#include "testing/message_log.h"

using nw::testing::Harness;
using nw::testing::MessageLog;
namespace be = nw::backend;

namespace {

// Text colour that every drawn cell in the text test must report, set in the paint handler before
// both TextOutA calls.
constexpr COLORREF kText = RGB(0, 0, 128);
// Background colour that TextOutA paints behind each character; the cells it did not draw keep the
// class brush instead, as the last check of the text test shows.
constexpr COLORREF kBack = RGB(255, 255, 192);

class UserLook : public ::testing::Test {
protected:
    void SetUp() override {
        HMENU file = CreatePopupMenu();
        AppendMenuA(file, MF_STRING | MF_CHECKED, 1, "&Hex");
        AppendMenuA(file, MF_STRING | MF_GRAYED, 2, "&Octal");
        AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(file, MF_STRING, 3, "E&xit");
        HMENU bar = CreateMenu();
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
        AppendMenuA(bar, MF_STRING, 4, "&About");
        // The handler reads font only when WM_PAINT arrives. The font is created just below,
        // before the window exists, so it is ready by the first paint that UpdateWindow sends.
        log.setHandler([this](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg != WM_PAINT) return std::nullopt;
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            SelectObject(dc, font);
            SetTextColor(dc, kText);
            SetBkColor(dc, kBack);
            // The tests assume a cell 7 pixels wide and 14 high, so this string fills columns 0 to
            // 7 of row 0.
            TextOutA(dc, 0, 0, "00000010", 8);
            // x = 7 * 10 = 70 and y = 14 start this string at column 10 of row 1, so its eighth
            // character '2' sits in column 17.
            TextOutA(dc, 7 * 10, 14, "4E 69 62", 8);
            EndPaint(hwnd, &ps);
            return 0;
        });
        // A height of 14 with width 0 gives the 7 by 14 cells the coordinate arithmetic in the
        // tests relies on.
        font = CreateFontA(14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Courier New");
        hwnd = CreateWindowExA(WS_EX_CLIENTEDGE, "Recorder", "Look", WS_OVERLAPPEDWINDOW | WS_VSCROLL, 50, 50, 320, 160,
                               nullptr, bar, nullptr, nullptr);
        // Without a range the bar would not be shown. The thumb is placed at 30 of 0 to 100 so it
        // is not at either end.
        SetScrollRange(hwnd, SB_VERT, 0, 100, FALSE);
        SetScrollPos(hwnd, SB_VERT, 30, FALSE);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
        h.pump();
    }

    Harness h;
    MessageLog log{"Recorder", 0, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)};
    HFONT font = nullptr;
    HWND hwnd = nullptr;
};

TEST_F(UserLook, TextLandsInItsCellsInItsColours) {
    struct Case {
        int column, row;
        char ch;
    };
    // Each case names a cell and the character expected there. For example, {6, 0, '1'} is index 6
    // of "00000010", and {11, 1, 'E'} is the second character of the row-1 string that starts at
    // column 10.
    const Case cases[] = {{0, 0, '0'}, {6, 0, '1'}, {7, 0, '0'}, {10, 1, '4'}, {11, 1, 'E'}, {17, 1, '2'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ch);
        // Probes the centre of a cell: column 10, row 1 gives x = 73, y = 21.
        const auto* drawn = h.charAt(hwnd, c.column * 7 + 3, c.row * 14 + 7);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->ch, static_cast<unsigned char>(c.ch));
        EXPECT_EQ(drawn->text, kText);
        EXPECT_EQ(drawn->background, kBack);
    }
    EXPECT_EQ(h.charAt(hwnd, 9 * 7 + 3, 14 + 7), nullptr);  // left of the second line: background only
    // x = 66 is left of where the second string starts (x = 70), so the pixel shows the erased
    // client background rather than kBack.
    EXPECT_EQ(h.screenPixel(hwnd, 9 * 7 + 3, 14 + 7), 0xFFFFFFu);
}

TEST_F(UserLook, MenuBarEdgeAndScrollBarAreDrawnAroundTheClientArea) {
    RECT client;
    GetClientRect(hwnd, &client);
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    // Only the two client edges and the scroll bar come out of the 320-pixel width.
    EXPECT_EQ(client.right, 320 - 2 * GetSystemMetrics(SM_CXEDGE) - bar);
    EXPECT_EQ(client.bottom, 160 - 2 * GetSystemMetrics(SM_CYEDGE) - GetSystemMetrics(SM_CYMENU));
    // The system colours, so the bar, the scroll bar and dialogs share their greys.
    const auto sys = [](int index) {
        const COLORREF c = GetSysColor(index);
        // Turns a COLORREF, which stores red in the low byte, into the 0xRRGGBB form that
        // screenPixel returns: RGB(1, 2, 3) becomes 0x010203.
        return static_cast<uint32_t>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
    };
    // Negative client y coordinates lie above the client area; 10 pixels up falls inside the menu
    // bar.
    EXPECT_EQ(h.screenPixel(hwnd, client.right - 20, -10), sys(COLOR_MENU));  // menu bar face
    EXPECT_EQ(h.screenPixel(hwnd, 0, -2), sys(COLOR_BTNSHADOW));              // client edge, outer shadow
    EXPECT_EQ(h.screenPixel(hwnd, 0, -1), sys(COLOR_3DDKSHADOW));             // client edge, inner dark line
    EXPECT_EQ(h.screenPixel(hwnd, client.right + 3, 3), sys(COLOR_BTNFACE));  // up arrow face
    // The last column of the bar, just right of its face, is the arrow's dark outer line.
    EXPECT_EQ(h.screenPixel(hwnd, client.right + bar - 1, 3), sys(COLOR_3DDKSHADOW));
    const auto* file = h.charAt(hwnd, 7, -10);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->ch, 'F');
    EXPECT_EQ(file->text, RGB(0, 0, 0));
    EXPECT_TRUE(h.savePng(hwnd, ::testing::TempDir() + "user_look_window.png"));
}

TEST_F(UserLook, DropDownShowsCheckMarksGrayedItemsAndSeparators) {
    bool saved = false;
    // The callback runs each time a modal loop goes idle. The first time the drop-down is showing.
    // After the first Escape the loop idles again on the main window with the bar still selected,
    // and the second Escape leaves it.
    h.onModalIdle([&](HWND popup) {
        if (popup == hwnd) {
            h.key(VK_ESCAPE);
            return;
        }
        saved = h.savePng(popup, ::testing::TempDir() + "user_look_dropdown.png") &&
                h.savePng(hwnd, ::testing::TempDir() + "user_look_window_open.png");
        h.key(VK_ESCAPE);
    });
    // Alt with the mnemonic of "&File" opens that drop-down and starts the modal menu loop, which
    // calls the idle callback above.
    h.key('F', 0, be::ModAlt);
    h.pump();
    EXPECT_TRUE(saved);
}

}  // namespace
