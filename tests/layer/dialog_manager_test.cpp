// The dialog manager's keys: Tab order, arrows in a group of radio buttons,
// Enter and the default button, Esc and the close box, mnemonics.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "testing/dialog_driver.h"
#include "testing/harness.h"

using namespace nw::testing;
using nw::backend::ModAlt;
using nw::backend::ModShift;

namespace {

std::vector<int> clicked;  // ids of the BN_CLICKED commands the dialog received

INT_PTR CALLBACK recordingProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        clicked.push_back(LOWORD(wParam));
        if (LOWORD(wParam) == 4242) EndDialog(dialog, 0);
        return TRUE;
    }
    return FALSE;
}

// Adds a group of three automatic radio buttons, a labelled edit field after
// them, to the Change Colors template.
INT_PTR CALLBACK groupProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        const HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
        struct Extra {
            const char* cls;
            const char* text;
            DWORD style;
            int id;
        };
        const Extra extras[] = {
            {"BUTTON", "&Red", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 801},
            {"BUTTON", "&Green", BS_AUTORADIOBUTTON, 802},
            {"BUTTON", "&Blue", BS_AUTORADIOBUTTON, 803},
            {"STATIC", "&Name", SS_LEFT | WS_GROUP, 804},
            {"EDIT", "", WS_BORDER | WS_TABSTOP, 805},
        };
        int y = 0;
        for (const Extra& e : extras) {
            HWND c = CreateWindowExA(0, e.cls, e.text, WS_CHILD | WS_VISIBLE | e.style, 0, y, 60, 14, dialog,
                                     reinterpret_cast<HMENU>(static_cast<uintptr_t>(e.id)), nullptr, nullptr);
            SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
            y += 14;
        }
        CheckDlgButton(dialog, 801, BST_CHECKED);
        SetFocus(GetDlgItem(dialog, 801));
        return FALSE;
    }
    return recordingProc(dialog, msg, wParam, lParam);
}

class DialogManager : public ::testing::Test {
protected:
    void SetUp() override { clicked.clear(); }

    // Runs a dialog and plays the steps in order: when a step leaves input to
    // handle, the next one waits until the dialog's loop is idle again. One key
    // per step: keys queued together all go to the focus of the moment they were queued.
    template <typename... Steps>
    void run(const char* name, Steps... steps) {
        runWith(name, recordingProc, {std::function<void(HWND)>(steps)...});
    }
    void runWith(const char* name, DLGPROC proc, std::vector<std::function<void(HWND)>> steps) {
        size_t next = 0;
        h.onModalIdle([&](HWND dialog) {
            MSG pending;
            while (next < steps.size()) {
                steps[next++](dialog);
                if (PeekMessageA(&pending, nullptr, 0, 0, PM_NOREMOVE)) return;
            }
            EndDialog(dialog, 0);
        });
        DialogBoxParamA(nullptr, name, nullptr, proc, 0);
        EXPECT_EQ(next, steps.size()) << "the dialog closed before its script ended";
    }
    int focusId() { return GetDlgCtrlID(GetFocus()); }
    // The colour of the default button's frame, as the harness reads pixels (0xRRGGBB).
    static uint32_t frameColor() {
        const COLORREF c = GetSysColor(COLOR_3DDKSHADOW);
        return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
    Harness h;
};

TEST_F(DialogManager, TabAndShiftTabVisitTheEnabledTabStopsInOrderAndWrap) {
    struct Case {
        const char* dialog;
        std::vector<int> forward;  // focus after each Tab from the initial focus
        int backFromFirst;         // focus after Shift+Tab from the initial focus
    };
    const Case cases[] = {
        {"FindDlg", {320, 321, 300}, 321},  // the ASCII button is no tab stop
        {"AboutDlg", {400, 400}, 400},      // the disabled fields are passed over
        {"HexInsertDlg", {701, 702, 700}, 702},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        std::vector<std::function<void(HWND)>> steps;
        for (int expected : c.forward) {
            steps.push_back([&](HWND) { h.key(VK_TAB, 9); });
            steps.push_back([&, expected](HWND) { EXPECT_EQ(focusId(), expected); });
        }
        steps.push_back([&](HWND) { h.key(VK_TAB, 9, ModShift); });  // the forward round ended where it began
        steps.push_back([&](HWND) { EXPECT_EQ(focusId(), c.backFromFirst); });
        runWith(c.dialog, recordingProc, steps);
    }
}

// How the focus reached the control before the key: the dialog's own initial
// focus, the program's SetFocus, the user's Tab from another control, or the
// user's press on it (released outside, so the press alone clicks nothing).
enum class Reached { Initially, BySetFocus, ByTab, ByPress };

TEST_F(DialogManager, EnterPressesTheFocusedPushButtonOnlyWhenTheUserMovedThereElseTheDefaultElseIdok) {
    struct Case {
        const char* dialog;
        Reached how;
        int from;  // ByTab: the control the Tab starts from
        int focus;
        int vk;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"FindDlg", Reached::Initially, 0, 300, VK_RETURN, {320}},        // the default push button
        {"FindDlg", Reached::BySetFocus, 0, 321, VK_RETURN, {320}},       // focus alone does not make a default
        {"FindDlg", Reached::ByTab, 320, 321, VK_RETURN, {321}},          // the user's Tab does
        {"FindDlg", Reached::ByPress, 0, 321, VK_RETURN, {321}},          // and so does a press
        {"FindDlg", Reached::ByTab, 321, 300, VK_RETURN, {320}},          // leaving it gives the default back
        {"FindDlg", Reached::BySetFocus, 0, 321, VK_SPACE, {321}},        // Space clicks the focused button
        {"HexInsertDlg", Reached::Initially, 0, 700, VK_RETURN, {IDOK}},  // no default button at all
        {"HexInsertDlg", Reached::BySetFocus, 0, 702, VK_RETURN, {IDOK}},
        {"HexInsertDlg", Reached::ByTab, 701, 702, VK_RETURN, {702}},
        {"HexInsertDlg", Reached::Initially, 0, 700, VK_SPACE, {}},   // the field takes the blank
        {"AboutDlg", Reached::Initially, 0, 400, VK_RETURN, {IDOK}},  // its only button, focused by the dialog
        {"AboutDlg", Reached::ByTab, 400, 400, VK_RETURN, {400}},     // Tab wraps round to it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + std::to_string(static_cast<int>(c.how)) + " " +
                     std::to_string(c.focus) + " " + std::to_string(c.vk));
        clicked.clear();
        std::vector<std::function<void(HWND)>> steps;
        const auto press = [&](HWND d, bool down) {
            const HWND button = GetDlgItem(d, c.focus);
            RECT r;
            GetClientRect(button, &r);
            if (down) h.mouseDown(button, r.right / 2, r.bottom / 2);
            else h.mouseUp(button, r.right + 40, r.bottom / 2);
        };
        switch (c.how) {
        case Reached::Initially: break;
        case Reached::BySetFocus: steps.push_back([&](HWND d) { SetFocus(GetDlgItem(d, c.focus)); }); break;
        case Reached::ByTab:
            steps.push_back([&](HWND d) {
                SetFocus(GetDlgItem(d, c.from));
                h.key(VK_TAB, 9);
            });
            break;
        case Reached::ByPress:  // released once the button holds the capture
            steps.push_back([&](HWND d) { press(d, true); });
            steps.push_back([&](HWND d) { press(d, false); });
            break;
        }
        steps.push_back([&](HWND) {
            ASSERT_EQ(focusId(), c.focus);
            EXPECT_TRUE(clicked.empty());
            h.key(c.vk, c.vk == VK_RETURN ? 13 : ' ');
        });
        steps.push_back([&](HWND) { EXPECT_EQ(clicked, c.expected); });
        runWith(c.dialog, recordingProc, steps);
    }
}

TEST_F(DialogManager, TheDefaultFrameFollowsTheFocusTheUserMoves) {
    auto isDefault = [](HWND d, int id) {
        return (GetWindowLongA(GetDlgItem(d, id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    };
    run(
        "FindDlg",
        [&](HWND d) {
            EXPECT_TRUE(isDefault(d, 320));
            EXPECT_EQ(h.pixel(GetDlgItem(d, 320), 0, 0), frameColor());  // the heavier frame
            SetFocus(GetDlgItem(d, 321));  // the program's SetFocus leaves the frame alone
            EXPECT_TRUE(isDefault(d, 320));
            EXPECT_FALSE(isDefault(d, 321));
            SetFocus(GetDlgItem(d, 320));
            h.key(VK_TAB, 9);
        },
        [&](HWND d) {
            ASSERT_EQ(focusId(), 321);
            EXPECT_TRUE(isDefault(d, 321));
            EXPECT_FALSE(isDefault(d, 320));
            EXPECT_NE(h.pixel(GetDlgItem(d, 320), 0, 0), frameColor());
            EXPECT_EQ(h.pixel(GetDlgItem(d, 321), 0, 0), frameColor());
            h.key(VK_TAB, 9);
        },
        [&](HWND d) {
            ASSERT_EQ(focusId(), 300);
            EXPECT_TRUE(isDefault(d, 320));
            EXPECT_FALSE(isDefault(d, 321));
            const HWND cancel = GetDlgItem(d, 321);
            h.mouseDown(cancel, 2, 2);  // a press moves the frame, as Tab does
        },
        [&](HWND d) { h.mouseUp(GetDlgItem(d, 321), -30, 2); },
        [&](HWND d) {
            ASSERT_EQ(focusId(), 321);
            EXPECT_TRUE(isDefault(d, 321));
            EXPECT_FALSE(isDefault(d, 320));
            clickControl(h, GetDlgItem(d, 300));  // and a click in the field gives it back
        },
        [&](HWND d) {
            ASSERT_EQ(focusId(), 300);
            EXPECT_TRUE(isDefault(d, 320));
            EXPECT_FALSE(isDefault(d, 321));
        });
    // A push button the dialog focuses first is not framed: About has no default.
    run(
        "AboutDlg",
        [&](HWND d) {
            ASSERT_EQ(focusId(), 400);
            EXPECT_FALSE(isDefault(d, 400));
            h.key(VK_TAB, 9);
        },
        [&](HWND d) {
            ASSERT_EQ(focusId(), 400);
            EXPECT_TRUE(isDefault(d, 400));
        });
}

TEST_F(DialogManager, EscAndTheCloseBoxSendIdcancelWhichADialogMayIgnore) {
    HWND dialog = nullptr;
    run(
        "FindDlg",
        [&](HWND d) {
            dialog = d;
            h.key(VK_ESCAPE, 27);
            h.closeBox(d);
        },
        [&](HWND d) {
            EXPECT_EQ(clicked, (std::vector<int>{IDCANCEL, IDCANCEL}));
            EXPECT_TRUE(IsWindowVisible(d));
            EXPECT_EQ(GetDlgItem(d, 300), GetFocus());  // the field lost nothing either
            EXPECT_EQ(GetWindowTextLengthA(GetDlgItem(d, 300)), 0);
        });
    EXPECT_FALSE(IsWindow(dialog));

    struct Closing {
        static INT_PTR CALLBACK proc(HWND d, UINT msg, WPARAM wParam, LPARAM) {
            if (msg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) EndDialog(d, 55);
            return msg == WM_INITDIALOG || msg == WM_COMMAND;
        }
    };
    h.onModalIdle([&](HWND d) { h.closeBox(d); });
    EXPECT_EQ(DialogBoxParamA(nullptr, "HexColorsDlg", nullptr, Closing::proc, 0), 55);
}

TEST_F(DialogManager, MnemonicsReachTheControlTheyLabel) {
    struct Case {
        int focus;
        int vk;
        char ch;
        unsigned mods;
        std::vector<int> expected;
        int focusAfter;
        const char* fieldText;
    };
    const Case cases[] = {
        {320, 'C', 'c', ModAlt, {321}, 320, ""},  // Alt+letter presses a push button where it is
        {320, 'C', 'c', 0, {321}, 320, ""},       // a bare letter too, where the focus takes no characters
        {300, 'C', 'c', 0, {}, 300, "c"},         // but an edit field takes it as text
        {300, 'A', 'a', ModAlt, {313}, 313, ""},  // a radio button takes the focus and is clicked
        {320, 'Q', 'q', ModAlt, {}, 320, ""},     // no control has the letter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.ch) + (c.mods ? " with Alt" : ""));
        clicked.clear();
        run(
            "FindDlg",
            [&](HWND d) {
                SetFocus(GetDlgItem(d, c.focus));
                h.key(c.vk, static_cast<uint32_t>(c.ch), c.mods);
            },
            [&](HWND d) {
                EXPECT_EQ(clicked, c.expected);
                EXPECT_EQ(focusId(), c.focusAfter);
                EXPECT_EQ(textOf(GetDlgItem(d, 300)), c.fieldText);
            });
    }
}

TEST_F(DialogManager, ArrowsMoveWithinARadioGroupAndCheckAsTheyGo) {
    auto checkedIds = [](HWND d) {
        std::vector<int> ids;
        for (int id : {801, 802, 803})
            if (IsDlgButtonChecked(d, id) == BST_CHECKED) ids.push_back(id);
        return ids;
    };
    const std::vector<std::function<void(HWND)>> steps = {
        [&](HWND d) {
            ASSERT_EQ(focusId(), 801);
            EXPECT_EQ(checkedIds(d), std::vector<int>{801});
            h.key(VK_DOWN);
        },
        [&](HWND d) {
            EXPECT_EQ(focusId(), 802);
            EXPECT_EQ(checkedIds(d), std::vector<int>{802});
            EXPECT_EQ(clicked, std::vector<int>{802});
            h.key(VK_UP);
        },
        [&](HWND) { h.key(VK_UP); },  // wraps within the group, never to the static after it
        [&](HWND d) {
            EXPECT_EQ(focusId(), 803);
            EXPECT_EQ(checkedIds(d), std::vector<int>{803});
            h.key(VK_TAB, 9);  // out of the group: the next tab stop is the field
        },
        [&](HWND) {
            EXPECT_EQ(focusId(), 805);
            h.key(VK_TAB, 9, ModShift);  // back into the group lands on its checked button
        },
        [&](HWND) {
            EXPECT_EQ(focusId(), 803);
            h.key('N', 'n', ModAlt);  // a static's mnemonic focuses the control after it
        },
        [&](HWND) { EXPECT_EQ(focusId(), 805); },
    };
    runWith("HexColorsDlg", groupProc, steps);
}

TEST_F(DialogManager, IsDialogMessageAppliesTheSameKeysToAModelessLoop) {
    run("FindDlg", [&](HWND d) {
        MSG tab{};
        tab.hwnd = GetDlgItem(d, 300);
        tab.message = WM_KEYDOWN;
        tab.wParam = VK_TAB;
        EXPECT_TRUE(IsDialogMessageA(d, &tab));
        EXPECT_EQ(focusId(), 320);
        // What the dialog manager leaves alone reaches the control once.
        MSG typed = tab;
        typed.message = WM_CHAR;
        typed.wParam = 'x';
        EXPECT_TRUE(IsDialogMessageA(d, &typed));
        EXPECT_EQ(textOf(GetDlgItem(d, 300)), "x");
        MSG elsewhere = tab;
        elsewhere.hwnd = nullptr;
        EXPECT_FALSE(IsDialogMessageA(d, &elsewhere));
        EXPECT_EQ(GetNextDlgTabItem(d, GetDlgItem(d, 321), FALSE), GetDlgItem(d, 300));
        EXPECT_EQ(GetNextDlgTabItem(d, GetDlgItem(d, 300), TRUE), GetDlgItem(d, 321));
    });
}

}  // namespace
