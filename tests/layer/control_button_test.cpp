// The BUTTON control: what counts as a click, the check state of each kind,
// radio groups, BM_ messages, and the pressed, default and disabled looks.
#include <gtest/gtest.h>

#include <vector>

#include "testing/dialog_driver.h"
#include "testing/harness.h"
#include "testing/message_log.h"

using namespace nw::testing;

namespace {

// Creates a visible top-level "Parent" window for each test and logs the messages it receives.
// Harness is declared first, so it is built before the log and the window handle and destroyed
// after them.
class ButtonControl : public ::testing::Test {
protected:
    void SetUp() override {
        parent = CreateWindowExA(0, "Parent", "Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300, nullptr,
                                 nullptr, nullptr, nullptr);
        h.pump();
    }
    // Each button sits at x 10 and is 80 by 24. The id travels in the HMENU argument, as child
    // windows expect; the default 5 is the id the click checks look for.
    HWND button(const char* text, DWORD style, int id = 5, int y = 10) {
        HWND b = CreateWindowExA(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | style, 10, y, 80, 24, parent,
                                 reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
        h.pump();
        return b;
    }
    // The ids of the BN_CLICKED notifications the parent received.
    std::vector<int> clicks() {
        std::vector<int> ids;
        // A WM_COMMAND from a control carries the notification code in the high word of wParam and
        // the control's id in the low word.
        for (const auto& m : log.messages({WM_COMMAND}))
            if (HIWORD(m.wParam) == BN_CLICKED) ids.push_back(LOWORD(m.wParam));
        return ids;
    }
    // A COLORREF keeps red in its low byte. This repacks it as 0xRRGGBB so it compares with the
    // values h.pixel returns.
    static uint32_t rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

    Harness h;
    MessageLog log{"Parent"};
    HWND parent = nullptr;
};

TEST_F(ButtonControl, AClickIsAPressAndAReleaseBothInside) {
    struct Case {
        POINT down, up;
        bool clicked;
    };
    const Case cases[] = {
        {{40, 12}, {40, 12}, true},
        {{40, 12}, {200, 12}, false},  // released outside: the user changed their mind
        {{200, 12}, {40, 12}, false},  // pressed elsewhere
    };
    const HWND b = button("Go", BS_PUSHBUTTON);
    for (const Case& c : cases) {
        log.clear();
        // The pointer is moved before pressing so the press lands where the button believes the
        // mouse is. x 200 is past the button's 80-pixel width.
        h.mouseMove(b, c.down.x, c.down.y);
        h.mouseDown(b, c.down.x, c.down.y);
        h.pump();
        h.mouseMove(b, c.up.x, c.up.y);
        h.mouseUp(b, c.up.x, c.up.y);
        h.pump();
        EXPECT_EQ(clicks(), c.clicked ? std::vector<int>{5} : std::vector<int>{});
    }
    // Space on the focused button clicks it too.
    log.clear();
    SetFocus(b);
    h.key(VK_SPACE, ' ');
    h.pump();
    EXPECT_EQ(clicks(), std::vector<int>{5});
}

// Only the automatic kinds change their own check: the automatic radio stays checked on a second
// click, the automatic check box toggles back. The plain radio and check box wait for their owner.
TEST_F(ButtonControl, EachKindKeepsItsCheckStateAsWindowsDoes) {
    struct Case {
        const char* name;
        DWORD style;
        UINT afterOne, afterTwo;
    };
    const Case cases[] = {
        {"push", BS_PUSHBUTTON, BST_UNCHECKED, BST_UNCHECKED},
        {"radio: checked by its dialog, not by itself", BS_RADIOBUTTON, BST_UNCHECKED, BST_UNCHECKED},
        {"automatic radio", BS_AUTORADIOBUTTON, BST_CHECKED, BST_CHECKED},
        {"check box: checked by its dialog", BS_CHECKBOX, BST_UNCHECKED, BST_UNCHECKED},
        {"automatic check box", BS_AUTOCHECKBOX, BST_CHECKED, BST_UNCHECKED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND b = button("&Item", c.style);
        log.clear();
        clickControl(h, b);
        h.pump();
        EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), static_cast<LRESULT>(c.afterOne));
        clickControl(h, b);
        h.pump();
        EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), static_cast<LRESULT>(c.afterTwo));
        EXPECT_EQ(clicks().size(), 2u);  // every kind tells its parent of each click
        // The program can always set the check of a radio button or check box.
        SendMessageA(b, BM_SETCHECK, BST_CHECKED, 0);
        // A push button ignores BM_SETCHECK and keeps reporting unchecked.
        const bool checkable = c.style != BS_PUSHBUTTON;
        EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), checkable ? BST_CHECKED : BST_UNCHECKED);
        // Destroying each button keeps the next case's button, with the same id and place, from
        // sharing the spot with an old one.
        DestroyWindow(b);
    }
}

TEST_F(ButtonControl, AnAutomaticRadioButtonUnchecksTheOthersOfItsGroupOnly) {
    // The three buttons get distinct ids and y positions 30 apart so their 24-pixel heights never
    // overlap. WS_GROUP on C starts a new group, so clicking B affects only A.
    const HWND a = button("A", BS_AUTORADIOBUTTON | WS_GROUP, 1, 10);
    const HWND b = button("B", BS_AUTORADIOBUTTON, 2, 40);
    const HWND other = button("C", BS_AUTORADIOBUTTON | WS_GROUP, 3, 70);  // the next group
    SendMessageA(a, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(other, BM_SETCHECK, BST_CHECKED, 0);
    clickControl(h, b);
    h.pump();
    EXPECT_EQ(SendMessageA(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(other, BM_GETCHECK, 0, 0), BST_CHECKED);
    // The checked one is its group's tab stop.
    EXPECT_TRUE(GetWindowLongA(b, GWL_STYLE) & WS_TABSTOP);
    EXPECT_FALSE(GetWindowLongA(a, GWL_STYLE) & WS_TABSTOP);
}

TEST_F(ButtonControl, ClickMessageAndDisabledButtons) {
    const HWND b = button("Go", BS_PUSHBUTTON);
    log.clear();
    // BM_CLICK notifies the parent before SendMessageA returns, so no pump is needed before
    // checking.
    SendMessageA(b, BM_CLICK, 0, 0);
    EXPECT_EQ(clicks(), std::vector<int>{5});
    EnableWindow(b, FALSE);
    log.clear();
    // Once disabled, neither BM_CLICK nor a real mouse click reaches the parent.
    SendMessageA(b, BM_CLICK, 0, 0);
    clickControl(h, b);
    h.pump();
    EXPECT_TRUE(clicks().empty());
}

TEST_F(ButtonControl, LooksPressedDefaultAndDisabled) {
    const HWND b = button("Go", BS_PUSHBUTTON);
    // Pixel (0, 0) is the top-left corner of the frame. Its colour tells raised (3D light) apart
    // from pressed or default (dark shadow).
    const uint32_t raised = h.pixel(b, 0, 0);
    EXPECT_EQ(raised, rgb(GetSysColor(COLOR_3DLIGHT)));
    // Pressed: held down, drawn with a flat dark frame until released.
    h.mouseMove(b, 40, 12);
    h.mouseDown(b, 40, 12);
    h.pump();
    EXPECT_TRUE(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    EXPECT_EQ(h.pixel(b, 0, 0), rgb(GetSysColor(COLOR_3DDKSHADOW)));
    h.mouseUp(b, 40, 12);
    h.pump();
    EXPECT_FALSE(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
    EXPECT_EQ(h.pixel(b, 0, 0), raised);
    // The default button has the heavier frame.
    SendMessageA(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    h.pump();
    EXPECT_EQ(h.pixel(b, 0, 0), rgb(GetSysColor(COLOR_3DDKSHADOW)));
    EXPECT_EQ(SendMessageA(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    // Disabled: grayed text.
    EnableWindow(b, FALSE);
    h.pump();
    // The button's 80 by 24 area is scanned for the drawn 'G' of "Go", and the scan stops as soon
    // as that character is found; its text colour decides the result.
    bool grayed = false;
    for (int x = 0; x < 80 && !grayed; ++x)
        for (int y = 0; y < 24 && !grayed; ++y)
            if (const auto* c = h.charAt(b, x, y); c && c->ch == 'G') grayed = c->text == GetSysColor(COLOR_GRAYTEXT);
    EXPECT_TRUE(grayed);
}

}  // namespace
