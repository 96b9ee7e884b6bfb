// Dialog boxes from the compiled templates: layout in dialog units of the
// template font, controls, the modal run over the owner, and the results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/dialog_driver.h"
#include "testing/harness.h"
#include "testing/message_log.h"

using namespace nw::testing;

namespace {

// What the dialog procedure of these tests saw.
struct Seen {
    // Set when WM_INITDIALOG reaches recordingProc; SetUp resets all of seen before each test.
    bool initialised = false;
    // The wParam of WM_INITDIALOG, which one test expects to be the handle of control 300.
    WPARAM initFocus = 0;
    LPARAM initParam = 0;
    std::vector<int> commands;
    // What recordingProc returns for WM_INITDIALOG.
    bool answerInitWith = true;
} seen;

// Records the initialisation and the low word of each command, answering every command TRUE.
// Command 4242 ends the run with 77, which tests check to know the run ended here.
INT_PTR CALLBACK recordingProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG:
        seen.initialised = true;
        seen.initFocus = wParam;
        seen.initParam = lParam;
        return seen.answerInitWith;
    case WM_COMMAND:
        seen.commands.push_back(LOWORD(wParam));
        if (LOWORD(wParam) == 4242) EndDialog(dialog, 77);
        return TRUE;
    default: return FALSE;
    }
}

class DialogTemplates : public ::testing::Test {
protected:
    void SetUp() override { seen = Seen{}; }
    // Makes a new visible top-level window on each call; the fixture does not destroy it.
    HWND owner() {
        return CreateWindowExA(0, "Owner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 500, 400, nullptr,
                               nullptr, nullptr, nullptr);
    }
    // Gives the control's window rectangle, borders included, in the dialog's client coordinates,
    // converted corner by corner.
    static RECT inDialog(HWND dialog, HWND control) {
        RECT r;
        GetWindowRect(control, &r);
        POINT a{r.left, r.top}, b{r.right, r.bottom};
        ScreenToClient(dialog, &a);
        ScreenToClient(dialog, &b);
        return RECT{a.x, a.y, b.x, b.y};
    }
    Harness h;
    MessageLog log{"Owner"};
};

struct ControlCase {
    int id;
    const char* className;
    const char* text;
    int x, y, cx, cy;  // dialog units, from the template
};

struct TemplateCase {
    const char* name;
    const char* caption;
    int cx, cy;
    std::vector<ControlCase> controls;  // those with an id of their own
};

// "MS Sans Serif" 8 resolves to Liberation Sans at 11 pixels: the average width
// of its letters rounds to 6 and its cell height is 12, so x pixels = x * 6 / 4
// and y pixels = y * 12 / 8, rounded.
constexpr int kBaseX = 6, kBaseY = 12;

// Converts dialog units across to pixels as du * 6 / 4, rounded half up: 27 gives 328 / 8 = 41,
// where the exact value is 40.5.
int px(int du) {
    return (du * kBaseX * 2 + 4) / 8;
}
// Converts dialog units down to pixels as du * 12 / 8, rounded half up: 15 gives 368 / 16 = 23,
// where the exact value is 22.5.
int py(int du) {
    return (du * kBaseY * 2 + 8) / 16;
}

TEST_F(DialogTemplates, EachTemplateIsLaidOutInDialogUnitsOfItsFont) {
    const std::vector<TemplateCase> cases = {
        {"FindDlg",
         "Find ascii text for dates",
         220,
         75,
         {{300, "EDIT", "", 54, 30, 156, 12},
          {313, "BUTTON", "&ASCII", 10, 27, 30, 15},
          {320, "BUTTON", "&Ok", 81, 55, 40, 15},
          {321, "BUTTON", "&Cancel", 169, 56, 40, 15}}},
        {"HexInsertDlg",
         "Insert Characters",
         113,
         97,
         {{700, "EDIT", "", 47, 42, 27, 15},
          {701, "BUTTON", "&Ok", 21, 77, 30, 14},
          {702, "BUTTON", "&Cancel", 62, 77, 30, 14}}},
        {"HexColorsDlg",
         "Change Colors",
         125,
         79,
         {{602, "BUTTON", "&Change", 75, 10, 40, 15}, {601, "BUTTON", "&Done", 75, 30, 40, 15}}},
        {"AboutDlg",
         "About Nibwise",
         165,
         197,
         {{400, "BUTTON", "&Ok", 69, 177, 30, 17},
          {401, "EDIT", "Example.  Use Find", 4, 52, 156, 33},
          {402, "EDIT", "This will change", 4, 84, 156, 37}}},
    };
    // Each template runs modally. Its idle callback checks the layout, caption and controls, then
    // posts command 4242 so recordingProc ends the run with 77; checked shows the callback ran at
    // all.
    for (const TemplateCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool checked = false;
        h.onModalIdle([&](HWND dialog) {
            checked = true;
            const SIZE base = nw::user::dialogBaseUnitsOf(nw::user::dialogFont(dialog));
            EXPECT_EQ(base.cx, kBaseX);
            EXPECT_EQ(base.cy, kBaseY);
            RECT client;
            GetClientRect(dialog, &client);
            EXPECT_EQ(client.right, px(c.cx));
            EXPECT_EQ(client.bottom, py(c.cy));
            EXPECT_EQ(textOf(dialog), c.caption);
            for (const ControlCase& k : c.controls) {
                SCOPED_TRACE(k.id);
                const HWND control = GetDlgItem(dialog, k.id);
                ASSERT_NE(control, nullptr);
                EXPECT_EQ(GetParent(control), dialog);
                EXPECT_TRUE(nw::user::isDialogWindow(dialog));
                // The control's text must start with the template's, which for the About fields is
                // only a prefix.
                EXPECT_EQ(textOf(control).rfind(k.text, 0), 0u) << textOf(control);
                const RECT r = inDialog(dialog, control);
                EXPECT_EQ(r.left, px(k.x));
                EXPECT_EQ(r.top, py(k.y));
                // Position and size are converted separately, so the right edge is not px(x + cx):
                // for control 700 it is 71 + 41 = 112, where px(74) is 111.
                EXPECT_EQ(r.right, px(k.x) + px(k.cx));
                EXPECT_EQ(r.bottom, py(k.y) + py(k.cy));
                EXPECT_EQ(SendMessageA(control, WM_GETFONT, 0, 0),
                          reinterpret_cast<LRESULT>(nw::user::dialogFont(dialog)));
            }
            // Posted rather than calling EndDialog, so the ending goes through the procedure's
            // WM_COMMAND handling; a wParam of 4242 carries a zero high word.
            PostMessageA(dialog, WM_COMMAND, 4242, 0);
        });
        EXPECT_EQ(DialogBoxParamA(nullptr, c.name, nullptr, recordingProc, 0), 77);
        EXPECT_TRUE(checked);
    }
}

TEST_F(DialogTemplates, ControlsWithoutAnIdOfTheirOwnCarry65535AndTheirTemplateStyles) {
    h.onModalIdle([&](HWND dialog) {
        const HWND icon = controlByText(dialog, "ProgramIcon");
        ASSERT_NE(icon, nullptr);
        // The untitled controls share id 65535, so GetDlgItem cannot single one out, and
        // controlByText finds them by their text instead.
        EXPECT_EQ(GetDlgCtrlID(icon), 65535);
        // An icon static takes the size of its icon.
        RECT r;
        GetClientRect(icon, &r);
        EXPECT_EQ(r.right, 32);
        EXPECT_EQ(r.bottom, 32);
        const HWND banner = controlByText(dialog, "Change CW 2.X date formats without recompiling");
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(GetDlgCtrlID(banner), 65535);
        EXPECT_EQ(GetWindowLongA(banner, GWL_STYLE) & SS_TYPEMASK, SS_CENTER);
        // The About text field 401 is expected to be disabled and read-only, as its template says.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 401)));
        EXPECT_TRUE(GetWindowLongA(GetDlgItem(dialog, 401), GWL_STYLE) & ES_READONLY);
        PostMessageA(dialog, WM_COMMAND, 4242, 0);
    });
    EXPECT_EQ(DialogBoxParamA(nullptr, "AboutDlg", nullptr, recordingProc, 0), 77);
}

TEST_F(DialogTemplates, RunsModallyOverItsOwnerAndHandsItBackAfterwards) {
    const HWND main = owner();
    h.pump();
    HWND running = nullptr;
    // While the run lasts, the owner is disabled and the dialog is active with focus on control
    // 300; a click on the owner must log no WM_LBUTTONDOWN.
    h.onModalIdle([&](HWND dialog) {
        running = dialog;
        EXPECT_FALSE(IsWindowEnabled(main));
        EXPECT_EQ(GetParent(dialog), main);
        EXPECT_TRUE(IsWindowVisible(dialog));
        EXPECT_EQ(GetActiveWindow(), dialog);
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 300));  // the first tab stop
        // Input to the disabled owner goes nowhere.
        log.clear();
        h.click(main, 20, 20);
        h.pump();
        EXPECT_TRUE(log.ids({WM_LBUTTONDOWN}).empty());
        EndDialog(dialog, 5);
    });
    // The last argument arrives as the lParam of WM_INITDIALOG. Afterwards the dialog is gone and
    // the owner is enabled and active again.
    EXPECT_EQ(DialogBoxParamA(nullptr, "FindDlg", main, recordingProc, 1234), 5);
    EXPECT_TRUE(seen.initialised);
    EXPECT_EQ(seen.initParam, 1234);
    ASSERT_NE(running, nullptr);
    EXPECT_FALSE(IsWindow(running));
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(GetActiveWindow(), main);
}

TEST_F(DialogTemplates, InitialisationReturningTrueFocusesTheFirstTabStopAndFalseKeepsTheProceduresChoice) {
    struct Case {
        bool answer;
        int focusedByProcedure;  // 0: the procedure leaves the focus alone
        int expected;
    };
    // Static because Local::proc is a plain function pointer and cannot capture the case; each
    // iteration stores its case here before the run.
    static Case current;
    struct Local {
        static INT_PTR CALLBACK proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
            if (msg != WM_INITDIALOG) return FALSE;
            seen.initFocus = wParam;
            if (current.focusedByProcedure) SetFocus(GetDlgItem(dialog, current.focusedByProcedure));
            return current.answer;
        }
    };
    // TRUE puts the focus on the first tab stop, 300, even over the procedure's own SetFocus to
    // 321; FALSE keeps that SetFocus.
    for (const Case& c : {Case{true, 0, 300}, Case{false, 321, 321}, Case{true, 321, 300}}) {
        SCOPED_TRACE(c.expected);
        current = c;
        h.onModalIdle([&](HWND dialog) {
            EXPECT_EQ(seen.initFocus, reinterpret_cast<WPARAM>(GetDlgItem(dialog, 300)));
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, c.expected));
            EndDialog(dialog, 0);
        });
        DialogBoxParamA(nullptr, "FindDlg", nullptr, Local::proc, 0);
    }
}

TEST_F(DialogTemplates, ADialogThatCannotBeCreatedReturnsMinusOne) {
    const HWND gone = owner();
    DestroyWindow(gone);
    // An unknown name, an unknown numeric id and a destroyed owner each give -1, and WM_INITDIALOG
    // never reaches the procedure.
    EXPECT_EQ(DialogBoxParamA(nullptr, "NoSuchDlg", nullptr, recordingProc, 0), -1);
    EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(999), nullptr, recordingProc, 0), -1);
    EXPECT_EQ(DialogBoxParamA(nullptr, "FindDlg", gone, recordingProc, 0), -1);
    EXPECT_FALSE(seen.initialised);
}

TEST_F(DialogTemplates, EndDialogDuringInitialisationEndsWithoutALoop) {
    struct Local {
        static INT_PTR CALLBACK proc(HWND dialog, UINT msg, WPARAM, LPARAM) {
            if (msg == WM_INITDIALOG) EndDialog(dialog, 9);
            return FALSE;
        }
    };
    // No onModalIdle: a loop that started would fail the test.
    EXPECT_EQ(DialogBoxParamA(nullptr, "HexInsertDlg", nullptr, Local::proc, 0), 9);
    // With a null window, EndDialog is expected to fail.
    EXPECT_FALSE(EndDialog(nullptr, 1));
}

TEST_F(DialogTemplates, EndDialogHidesTheDialogAtOnceSoAMessageBoxAfterItStandsAlone) {
    struct Local {
        static INT_PTR CALLBACK proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
            if (msg == WM_COMMAND && LOWORD(wParam) == 320) {
                EndDialog(dialog, 1);
                MessageBoxA(nullptr, "Search string not found.", "String Not Found", MB_OK);
                return TRUE;
            }
            return msg == WM_INITDIALOG;
        }
    };
    const HWND main = owner();
    HWND dialog = nullptr;
    bool boxSeen = false;
    // Called twice. First it gets the dialog, where Enter presses the default button 320. Then it
    // gets the message box the procedure opens after EndDialog, while the dialog still exists but
    // is hidden. The second Enter closes the box, and only then does the run return 1.
    h.onModalIdle([&](HWND modal) {
        if (!dialog) {
            dialog = modal;
            h.key(VK_RETURN, 13);
            return;
        }
        boxSeen = true;
        EXPECT_TRUE(isMessageBox(modal));
        EXPECT_TRUE(IsWindow(dialog));
        EXPECT_FALSE(IsWindowVisible(dialog));
        EXPECT_TRUE(IsWindowEnabled(main));  // the box has no owner: nothing is disabled for it
        h.key(VK_RETURN, 13);
    });
    EXPECT_EQ(DialogBoxParamA(nullptr, "FindDlg", main, Local::proc, 0), 1);
    EXPECT_TRUE(boxSeen);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(GetActiveWindow(), main);
}

TEST_F(DialogTemplates, ADialogDestroyedWithItsOwnerEndsItsRun) {
    const HWND main = owner();
    int idle = 0;
    // On the first idle the owner is destroyed, taking the dialog with it. The posted WM_NULL
    // would give a still-running loop a second idle, so idle staying at 1 shows the run ended,
    // returning 0.
    h.onModalIdle([&](HWND) {
        if (++idle > 1) {
            ADD_FAILURE() << "the modal run went on without its dialog";
            return;
        }
        DestroyWindow(main);
        PostMessageA(nullptr, WM_NULL, 0, 0);  // work for a run that failed to end
    });
    EXPECT_EQ(DialogBoxParamA(nullptr, "HexInsertDlg", main, recordingProc, 0), 0);
    EXPECT_EQ(idle, 1);
}

TEST_F(DialogTemplates, HandledMessagesAnswerWithTheMessageResultAndOthersGetDefaultProcessing) {
    struct Local {
        static INT_PTR CALLBACK proc(HWND dialog, UINT msg, WPARAM, LPARAM) {
            if (msg == WM_USER + 50) {
                // A handled message answers with the value stored in DWL_MSGRESULT, not with the
                // TRUE returned.
                SetWindowLongPtrA(dialog, DWL_MSGRESULT, 31);
                return TRUE;
            }
            return FALSE;
        }
    };
    h.onModalIdle([&](HWND dialog) {
        EXPECT_EQ(SendMessageA(dialog, WM_USER + 50, 0, 0), 31);
        // The default id 320 sits in the low word and DC_HASDEFID in the high word; DM_SETDEFID
        // with 321 then changes it.
        EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELONG(320, DC_HASDEFID));
        SendMessageA(dialog, DM_SETDEFID, 321, 0);
        EXPECT_EQ(SendMessageA(dialog, DM_GETDEFID, 0, 0), MAKELONG(321, DC_HASDEFID));
        // {4, 8, 8, 16} maps to 4 * 6 / 4 = 6, 8 * 12 / 8 = 12, then 12 and 24.
        RECT r{4, 8, 8, 16};
        EXPECT_TRUE(MapDialogRect(dialog, &r));
        EXPECT_EQ(r.left, kBaseX);
        EXPECT_EQ(r.top, kBaseY);
        EXPECT_EQ(r.right, 2 * kBaseX);
        EXPECT_EQ(r.bottom, 2 * kBaseY);
        EndDialog(dialog, 0);
    });
    DialogBoxParamA(nullptr, "FindDlg", nullptr, Local::proc, 0);
}

TEST_F(DialogTemplates, ItemHelpersReachControlsById) {
    h.onModalIdle([&](HWND dialog) {
        EXPECT_TRUE(SetDlgItemTextA(dialog, 300, "d17"));
        char text[8];
        EXPECT_EQ(GetDlgItemTextA(dialog, 300, text, sizeof text), 3u);
        EXPECT_STREQ(text, "d17");
        EXPECT_EQ(SendDlgItemMessageA(dialog, 300, WM_GETTEXTLENGTH, 0, 0), 3);
        // Checks 313 within the range 311 to 313; CheckDlgButton then clears it again.
        EXPECT_TRUE(CheckRadioButton(dialog, 311, 313, 313));
        EXPECT_EQ(IsDlgButtonChecked(dialog, 313), static_cast<UINT>(BST_CHECKED));
        EXPECT_TRUE(CheckDlgButton(dialog, 313, BST_UNCHECKED));
        EXPECT_EQ(IsDlgButtonChecked(dialog, 313), static_cast<UINT>(BST_UNCHECKED));
        // -12 is passed as a UINT and read back signed, with ok TRUE; "12ab" is not a whole
        // number, so ok comes back FALSE.
        EXPECT_TRUE(SetDlgItemInt(dialog, 300, static_cast<UINT>(-12), TRUE));
        BOOL ok = FALSE;
        EXPECT_EQ(static_cast<int>(GetDlgItemInt(dialog, 300, &ok, TRUE)), -12);
        EXPECT_TRUE(ok);
        SetDlgItemTextA(dialog, 300, "12ab");
        GetDlgItemInt(dialog, 300, &ok, TRUE);
        EXPECT_FALSE(ok);
        // Ids the dialog does not have.
        EXPECT_EQ(GetDlgItem(dialog, 999), nullptr);
        // For id 999 the text calls fail, and the read returns 0 and leaves an empty string in the
        // buffer.
        EXPECT_FALSE(SetDlgItemTextA(dialog, 999, "x"));
        EXPECT_EQ(GetDlgItemTextA(dialog, 999, text, sizeof text), 0u);
        EXPECT_STREQ(text, "");
        EndDialog(dialog, 0);
    });
    DialogBoxParamA(nullptr, "FindDlg", nullptr, recordingProc, 0);
}

}  // namespace
