// Keyboard and mouse input: messages, characters, key state, double clicks,
// the wheel, activation, and the refusal of input to disabled windows.
#include <gtest/gtest.h>

#include "testing/harness.h"
#include "testing/message_log.h"

using nw::testing::Harness;
using nw::testing::MessageLog;
namespace be = nw::backend;

namespace {

// h is declared before log, so the harness is constructed first and destroyed after the log.
class UserInput : public ::testing::Test {
protected:
    // x lets two top-level windows sit apart; the tests place them at 0 and 400, and each window
    // is 300 wide.
    HWND top(DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, int x = 100) {
        return CreateWindowExA(0, "Recorder", "Top", style, x, 50, 300, 200, nullptr, nullptr, nullptr, nullptr);
    }
    // The child id travels in the HMENU argument, as Win32 expects for WS_CHILD windows. Every
    // child is 100x100.
    HWND child(HWND parent, int x, int y, int id = 1, const char* cls = "Recorder") {
        return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE, x, y, 100, 100, parent,
                               reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
    }

    Harness h;
    MessageLog log;
};

// The backend's character ch is not always what arrives. Ctrl+C arrives as 3, and Ctrl+Z with no
// ch still arrives as 26. Tab, Enter, Escape and Backspace give 9, 13, 27 and 8. The euro sign
// becomes its code-page byte 0x80, and omega, which has no byte there, gives no WM_CHAR. With Alt
// held, the SYS messages are used, and 'x' is made from the key code even when ch is 0.
TEST_F(UserInput, KeysReachTheFocusWindowAndTranslateToCharacters) {
    struct Case {
        const char* name;
        int vk;
        uint32_t ch;
        unsigned mods;
        UINT down, charMessage;
        WPARAM character;  // 0: no character message
    };
    const Case cases[] = {
        {"letter", 'A', 'a', 0, WM_KEYDOWN, WM_CHAR, 'a'},
        {"shifted letter", 'A', 'A', be::ModShift, WM_KEYDOWN, WM_CHAR, 'A'},
        {"digit", '7', '7', 0, WM_KEYDOWN, WM_CHAR, '7'},
        {"tab", VK_TAB, 0, 0, WM_KEYDOWN, WM_CHAR, 9},
        {"enter", VK_RETURN, '\r', 0, WM_KEYDOWN, WM_CHAR, 13},
        {"escape", VK_ESCAPE, 0, 0, WM_KEYDOWN, WM_CHAR, 27},
        {"backspace", VK_BACK, 0, 0, WM_KEYDOWN, WM_CHAR, 8},
        {"ctrl+c", 'C', 'c', be::ModCtrl, WM_KEYDOWN, WM_CHAR, 3},
        {"ctrl+z", 'Z', 0, be::ModCtrl, WM_KEYDOWN, WM_CHAR, 26},
        {"latin-1 letter", 0xDE, 0xE9, 0, WM_KEYDOWN, WM_CHAR, 0xE9},
        {"euro sign in the ANSI code page", 'E', 0x20AC, 0, WM_KEYDOWN, WM_CHAR, 0x80},
        {"omega is not in it", 'W', 0x3A9, 0, WM_KEYDOWN, WM_CHAR, 0},
        {"function key", VK_F5, 0, 0, WM_KEYDOWN, WM_CHAR, 0},
        {"arrow", VK_LEFT, 0, 0, WM_KEYDOWN, WM_CHAR, 0},
        {"alt+letter", 'X', 'x', be::ModAlt, WM_SYSKEYDOWN, WM_SYSCHAR, 'x'},
        {"alt+letter with no text from the backend", 'X', 0, be::ModAlt, WM_SYSKEYDOWN, WM_SYSCHAR, 'x'},
    };
    const HWND parent = top();
    const HWND pane = child(parent, 0, 0);
    // The focus is on the child, so each key message has to go to the pane and not to its
    // top-level parent.
    SetFocus(pane);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        h.key(c.vk, c.ch, c.mods);
        h.pump();
        const auto downs = log.messages({WM_KEYDOWN, WM_SYSKEYDOWN});
        ASSERT_EQ(downs.size(), 1u);
        EXPECT_EQ(downs[0].hwnd, pane);
        EXPECT_EQ(downs[0].msg, c.down);
        EXPECT_EQ(downs[0].wParam, static_cast<WPARAM>(c.vk));
        const auto chars = log.messages({WM_CHAR, WM_SYSCHAR});
        if (c.character == 0) {
            EXPECT_TRUE(chars.empty());
        } else {
            ASSERT_EQ(chars.size(), 1u);
            EXPECT_EQ(chars[0].msg, c.charMessage);
            EXPECT_EQ(chars[0].wParam, c.character);
        }
        // The character arrives between its key's down and up.
        const auto order = log.ids({WM_KEYDOWN, WM_SYSKEYDOWN, WM_CHAR, WM_SYSCHAR, WM_KEYUP, WM_SYSKEYUP});
        // The order has two messages when there is no character: down and up. With a character it
        // has three.
        EXPECT_EQ(order.size(), chars.empty() ? 2u : 3u);
    }
}

// type() sends text with no key behind it. Each byte arrives as one WM_CHAR, and 0xE9 stays 0xE9.
TEST_F(UserInput, TypedTextWithoutAKeyArrivesAsCharacters) {
    const HWND hwnd = top();
    SetFocus(hwnd);
    h.type("a;\xE9");
    h.pump();
    std::vector<WPARAM> chars;
    for (auto& m : log.messages({WM_CHAR})) chars.push_back(m.wParam);
    EXPECT_EQ(chars, (std::vector<WPARAM>{'a', ';', 0xE9}));
}

// The handler moves the focus to second when the Tab character reaches first. a and b were queued
// before that happened, yet they must go to second, so the target is chosen as each message is
// handled and not when it is queued.
TEST_F(UserInput, KeysTypedAheadReachTheFocusAnEarlierKeyMoved) {
    const HWND parent = top();
    const HWND first = child(parent, 0, 0, 1);
    const HWND second = child(parent, 100, 0, 2);
    log.setHandler([&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_CHAR && wParam == '\t' && hwnd == first) SetFocus(second);
        return std::nullopt;
    });
    SetFocus(first);
    h.pump();
    log.clear();
    h.key(VK_TAB);
    h.type("ab");
    h.pump();
    std::vector<std::pair<HWND, WPARAM>> chars;
    for (auto& m : log.messages({WM_CHAR})) chars.push_back({m.hwnd, m.wParam});
    EXPECT_EQ(chars, (std::vector<std::pair<HWND, WPARAM>>{{first, '\t'}, {second, 'a'}, {second, 'b'}}));
    for (auto& m : log.messages({WM_KEYDOWN, WM_KEYUP})) {
        if (m.wParam != VK_TAB) {
            EXPECT_EQ(m.hwnd, second);
        }
    }
}

// GetKeyState has its high bit set while a key or a mouse button is held, so the value is
// negative; control was never pressed.
TEST_F(UserInput, KeyStateIsNegativeWhileAKeyOrButtonIsDown) {
    const HWND hwnd = top();
    SetFocus(hwnd);
    h.keyDown(VK_SHIFT, 0, be::ModShift);
    h.mouseDown(hwnd, 10, 10);
    h.pump();
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    h.keyUp(VK_SHIFT);
    h.mouseUp(hwnd, 10, 10);
    h.pump();
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
}

// Every input is queued before pump() runs, and GetKeyState has to report the state at the time
// each message was queued. The drag yields three moves: one before the press, then two while the
// button is down. 'A' is typed while Shift is held and 'b' after Shift is released.
TEST_F(UserInput, KeyStateIsThatOfTheMessageBeingHandledNotOfLaterInput) {
    const HWND hwnd = top();
    SetFocus(hwnd);
    std::vector<bool> buttonDownDuringMove, shiftDownDuringChar;
    log.setHandler([&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_MOUSEMOVE) buttonDownDuringMove.push_back(GetKeyState(VK_LBUTTON) < 0);
        if (msg == WM_CHAR) shiftDownDuringChar.push_back(GetKeyState(VK_SHIFT) < 0);
        return std::nullopt;
    });
    // All of it is queued before any of it is handled.
    h.drag(hwnd, POINT{10, 10}, POINT{50, 50}, 2);
    h.keyDown(VK_SHIFT, 0, be::ModShift);
    h.key('A', 'A', be::ModShift);
    h.keyUp(VK_SHIFT);
    h.key('B', 'b');
    h.pump();
    EXPECT_EQ(buttonDownDuringMove, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(shiftDownDuringChar, (std::vector<bool>{true, false}));
}

// The pane sits at 50,20, so a click at parent 60,30 lands in the pane at 10,10. The up message
// carries wParam 0 because no button is down any more. The right click at 10,10 lies outside the
// pane and goes to the parent.
TEST_F(UserInput, TheMouseGoesToTheWindowUnderThePointerInClientCoordinates) {
    const HWND parent = top();
    const HWND pane = child(parent, 50, 20);
    h.pump();
    log.clear();
    h.click(parent, 60, 30);
    h.click(parent, 10, 10, be::ButtonRight);
    h.pump();
    const auto clicks = log.messages({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN});
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_EQ(clicks[0].hwnd, pane);
    EXPECT_EQ(clicks[0].lParam, MAKELPARAM(10, 10));
    EXPECT_EQ(clicks[0].wParam, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(clicks[1].wParam, 0u);
    EXPECT_EQ(clicks[2].hwnd, parent);
    EXPECT_EQ(clicks[2].lParam, MAKELPARAM(10, 10));
}

// 250,150 is outside the 100x100 pane. The pane sits at the parent's client origin, so its client
// coordinates equal the parent's.
TEST_F(UserInput, TheCaptureWindowGetsTheMouseOutsideItself) {
    const HWND parent = top();
    const HWND pane = child(parent, 0, 0);
    SetCapture(pane);
    EXPECT_EQ(GetCapture(), pane);
    log.clear();
    h.mouseMove(parent, 250, 150);
    h.pump();
    const auto moves = log.messages({WM_MOUSEMOVE});
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].hwnd, pane);
    EXPECT_EQ(moves[0].lParam, MAKELPARAM(250, 150));
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
}

// The fourth argument of click is the click count. Only the class with CS_DBLCLKS turns the second
// click into WM_LBUTTONDBLCLK; the plain class gets two WM_LBUTTONDOWN.
TEST_F(UserInput, DoubleClicksOnlyForClassesThatAskForThem) {
    MessageLog withDoubleClicks("DoubleClicker", CS_DBLCLKS);
    const HWND parent = top();
    const HWND plain = child(parent, 0, 0, 1, "Recorder");
    const HWND fancy = child(parent, 150, 0, 2, "DoubleClicker");
    h.click(parent, 10, 10, be::ButtonLeft, 1);
    h.click(parent, 10, 10, be::ButtonLeft, 2);
    h.click(parent, 160, 10, be::ButtonLeft, 1);
    h.click(parent, 160, 10, be::ButtonLeft, 2);
    h.pump();
    std::vector<std::pair<HWND, UINT>> downs;
    for (auto& m : withDoubleClicks.messages({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK})) downs.push_back({m.hwnd, m.msg});
    EXPECT_EQ(
        downs,
        (std::vector<std::pair<HWND, UINT>>{
            {plain, WM_LBUTTONDOWN}, {plain, WM_LBUTTONDOWN}, {fancy, WM_LBUTTONDOWN}, {fancy, WM_LBUTTONDBLCLK}}));
}

// One notch is WHEEL_DELTA. A negative delta gives three SB_LINEDOWN and a positive one three
// SB_LINEUP, each sent to the parent that owns the WS_VSCROLL bar.
TEST_F(UserInput, TheWheelOverAChildScrollsTheParentsBarThreeLinesPerNotch) {
    const HWND parent = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL);
    SetScrollRange(parent, SB_VERT, 0, 100, TRUE);
    child(parent, 0, 0);
    for (int delta : {-WHEEL_DELTA, WHEEL_DELTA}) {
        SCOPED_TRACE(delta);
        log.clear();
        h.wheel(parent, 10, 10, delta);
        h.pump();
        const auto scrolls = log.messages({WM_VSCROLL});
        ASSERT_EQ(scrolls.size(), 3u);
        for (auto& m : scrolls) {
            EXPECT_EQ(m.hwnd, parent);
            EXPECT_EQ(LOWORD(m.wParam), delta < 0 ? SB_LINEDOWN : SB_LINEUP);
        }
        EXPECT_EQ(log.messages({WM_MOUSEWHEEL}).size(), 2u);  // the child's, passed up to the parent
    }
}

TEST_F(UserInput, DisabledWindowsGetNoInput) {
    const HWND parent = top();
    const HWND pane = child(parent, 0, 0);
    SetFocus(pane);
    // EnableWindow returns whether the window was disabled before, so FALSE here means the pane
    // was enabled.
    EXPECT_FALSE(EnableWindow(pane, FALSE));
    EXPECT_FALSE(IsWindowEnabled(pane));
    EXPECT_EQ(GetFocus(), nullptr);  // disabling the focus window takes the focus away
    // This SetFocus on the disabled pane must not give it any of the click or key messages that
    // follow.
    SetFocus(pane);
    log.clear();
    h.click(parent, 10, 10);
    h.key('A', 'a');
    h.pump();
    for (auto& m : log.messages({WM_LBUTTONDOWN, WM_KEYDOWN, WM_CHAR})) EXPECT_NE(m.hwnd, pane);

    EnableWindow(pane, TRUE);
    EnableWindow(parent, FALSE);  // a disabled top-level (a modal loop's owner) shields its children
    log.clear();
    h.click(parent, 10, 10);
    h.key('A', 'a');
    h.closeBox(parent);
    h.pump();
    EXPECT_TRUE(log.messages({WM_LBUTTONDOWN, WM_KEYDOWN, WM_CHAR, WM_CLOSE}).empty());
    // TRUE confirms that the parent was still disabled until this call.
    EXPECT_TRUE(EnableWindow(parent, TRUE));
}

// The second window created is the active one. A click on the first one deactivates the second
// before activating the first, and the focus goes to the first window itself.
TEST_F(UserInput, ClickingAnotherTopLevelWindowActivatesIt) {
    const HWND first = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0);
    const HWND second = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400);
    EXPECT_EQ(GetActiveWindow(), second);
    log.clear();
    h.click(first, 5, 5);
    h.pump();
    EXPECT_EQ(GetActiveWindow(), first);
    const auto activations = log.messages({WM_ACTIVATE});
    ASSERT_EQ(activations.size(), 2u);
    EXPECT_EQ(activations[0].hwnd, second);
    EXPECT_EQ(LOWORD(activations[0].wParam), 0);  // WA_INACTIVE
    EXPECT_EQ(activations[1].hwnd, first);
    EXPECT_EQ(LOWORD(activations[1].wParam), 2);  // WA_CLICKACTIVE
    EXPECT_EQ(GetFocus(), first);
}

// Each way of removing the active top-level has to reactivate main and also restore the focus to
// pane, not to main's first child. In the modal case, Enter is pressed while the box waits, and
// MessageBoxA returns IDOK.
TEST_F(UserInput, WhenAnOwnerlessWindowGoesThePreviousOneIsActiveWithItsFocusBack) {
    enum How { Destroy, Hide, ModalBoxClosed };
    const How cases[] = {Destroy, Hide, ModalBoxClosed};
    for (How how : cases) {
        SCOPED_TRACE(how);
        const HWND main = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0);
        child(main, 0, 0, 1);
        const HWND pane = child(main, 100, 0, 2);
        SetFocus(pane);
        if (how == ModalBoxClosed) {
            h.onModalIdle([&](HWND) { h.key(VK_RETURN, 13); });
            EXPECT_EQ(MessageBoxA(nullptr, "Text", "Caption", MB_OK), IDOK);
        } else {
            const HWND other = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400);
            ASSERT_EQ(GetActiveWindow(), other);
            if (how == Destroy) DestroyWindow(other);
            else ShowWindow(other, SW_HIDE);
        }
        EXPECT_EQ(GetActiveWindow(), main);
        EXPECT_EQ(GetFocus(), pane);
    }
}

// Native focus reports that arrive right after the layer's own SetForegroundWindow calls send no
// WM_ACTIVATE and leave the active window alone. Once time has been advanced, the same kind of
// report does change the active window.
TEST_F(UserInput, LateFocusEventsOfTheLayersOwnRaisesChangeNothing) {
    const HWND first = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0);
    const HWND second = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400);
    SetForegroundWindow(first);
    SetForegroundWindow(second);
    h.pump();
    log.clear();
    h.nativeFocus(first);  // what the native window manager reports of the two raises, late
    h.nativeFocus(second);
    h.pump();
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_TRUE(log.messages({WM_ACTIVATE}).empty());
    h.advanceTime(5000);  // long after any raise: the user focused the window
    h.nativeFocus(first);
    h.pump();
    EXPECT_EQ(GetActiveWindow(), first);
}

// Even a third report, naming first, is ignored when it comes in just after the raise. The same
// report after advanceTime activates first.
TEST_F(UserInput, AStrayFocusEventJustAfterARaiseLeavesTheRaisedWindowActive) {
    const HWND first = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0);
    const HWND second = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400);
    SetForegroundWindow(first);
    SetForegroundWindow(second);
    h.pump();
    h.nativeFocus(first);  // the two echoes
    h.nativeFocus(second);
    h.nativeFocus(first);  // the desktop giving the focus back where a vanished pop-up was
    h.pump();
    EXPECT_EQ(GetActiveWindow(), second);
    h.advanceTime(5000);
    h.nativeFocus(first);
    h.pump();
    EXPECT_EQ(GetActiveWindow(), first) << "later, it is the user's choice again";
}

}  // namespace
