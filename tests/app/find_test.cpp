// Find through its dialog: the sequence of hits, the wrap, case, the empty text,
// the messages, the last page, and the ways the dialog closes or does not.
#include "shell/scroll_bar.h"
#include "tests/app/editor_fixture.h"
#include "testing/dialog_driver.h"

namespace {

namespace nt = nw::testing;

// Expected text of the message box shown when the text occurs nowhere in the document; tests
// compare it exactly against what the box said.
const char* const notFound = "Search string not found.";
// Expected text of the message box shown when the only hit left is the one already found, so the
// cursor stays on it.
const char* const noOthers = "Additional occurances of string not found.";

// Each test builds a document with startWith (a size plus texts written at offsets) and drives
// Find through the real dialog, so the checks cover placement, focus and painting as well as the
// offset found.
class Find : public EditorTest {
protected:
    // Opens Find from the menu bar, types the text and presses Ok; answers the
    // message box that may follow and returns its text ("" when none showed).
    std::string find(const std::string& text) {
        nt::MessageBoxRecorder boxes;
        // The handlers answer modals in the order they appear: the Find dialog first (300 is its
        // text field, 320 Ok), then any message box that follows the search.
        answerModals({[&](HWND dialog) {
                          nt::typeInto(h, GetDlgItem(dialog, 300), text);
                          nt::clickButton(h, dialog, 320);
                      },
                      [&](HWND box) {
                          EXPECT_TRUE(nt::isMessageBox(box));
                          nt::clickButton(h, box, IDOK);
                      }});
        h.key('I', 0, be::ModAlt);
        h.pump();
        // Drops the modal handler before returning, because its lambdas captured this call's text
        // and boxes by reference.
        h.onModalIdle(nullptr);
        if (boxes.shown().empty()) return "";
        // At most one box is expected per search, so only the first one recorded is checked.
        const nt::MessageBoxRecord& box = boxes.shown().front();
        EXPECT_EQ(box.caption, "String Not Found");
        EXPECT_EQ(box.type, static_cast<UINT>(MB_OK));
        EXPECT_EQ(box.owner, nullptr);
        return box.text;
    }

    // A hit always lands on the first digit of its byte with 16 bytes per row; for offset 110 that
    // is row 6, column 14, and the painted cursor at hex column 3 * 14 + 1 = 43 of the cursor's
    // screen row.
    void expectCursorAt(int offset) {
        EXPECT_EQ(editor.cursorOffset, offset);
        EXPECT_EQ(editor.cursorRow, offset / 16);
        EXPECT_EQ(editor.cursorColumn, offset % 16);
        EXPECT_EQ(editor.cursorScreenRow, offset / 16 - editor.topRow);
        EXPECT_EQ(editor.cursorDigit, 0);
        EXPECT_EQ(backgroundAt(hexPane.window, 3 * (offset % 16) + 1, editor.cursorScreenRow), activeCursor);
        EXPECT_EQ(GetFocus(), hexPane.window);
    }
};

// The third search starts past the last hit at 110, meets no other hit and does not go back to
// 100, so it reports noOthers and leaves both the cursor and lastFoundOffset where they were.
TEST_F(Find, StepsThroughTheHitsAndDoesNotGoBack) {
    startWith(200, {{100, "d17"}, {110, "d17"}});
    EXPECT_EQ(find("d17"), "");
    expectCursorAt(100);
    EXPECT_EQ(find("d17"), "");
    expectCursorAt(110);
    EXPECT_EQ(find("d17"), noOthers);
    expectCursorAt(110);
    EXPECT_EQ(editor.document.lastFoundOffset, 110);
}

TEST_F(Find, ASingleHitIsFoundOnceThenReportedAsTheOnlyOne) {
    startWith(64, {{40, "d17"}});
    EXPECT_EQ(find("d17"), "");
    expectCursorAt(40);
    EXPECT_EQ(find("d17"), noOthers);
    expectCursorAt(40);
}

// Six rows down puts the cursor at offset 96; nothing matches from there to the end, so the single
// wrap finds the text at 5.
TEST_F(Find, WrapsToTheStartFromALaterRow) {
    startWith(200, {{5, "d17"}});
    for (int i = 0; i < 6; ++i) press(VK_DOWN);
    ASSERT_EQ(editor.cursorRow, 6);
    EXPECT_EQ(find("d17"), "");
    expectCursorAt(5);
}

// After one row down the cursor is at offset 16; a failed search must leave it there and keep
// lastFoundOffset at -1.
TEST_F(Find, ReportsATextThatIsNotThereAndMovesNothing) {
    startWith(64, {{20, "d17"}});
    press(VK_DOWN);
    EXPECT_EQ(find("D17"), notFound);  // case matters
    expectCursorAt(16);
    EXPECT_EQ(editor.document.lastFoundOffset, -1);
    EXPECT_EQ(find("64 31 37"), notFound);  // digits are characters, not bytes
    expectCursorAt(16);
}

// In a 64-byte document the last position a three-byte text can start at is 61.
TEST_F(Find, FindsATextEndingOnTheLastByte) {
    startWith(64, {{61, "d17"}});
    EXPECT_EQ(find("d17"), "");
    expectCursorAt(61);
}

TEST_F(Find, AnEmptyTextGoesToTheStartOfTheCursorsRow) {
    startWith(64, {});
    press(VK_DOWN);
    // Each right arrow moves one hex digit, so five presses from offset 16 end on the second digit
    // of offset 18.
    for (int i = 0; i < 5; ++i) press(VK_RIGHT);  // offset 18, second digit
    ASSERT_EQ(editor.cursorOffset, 18);
    EXPECT_EQ(find(""), "");
    expectCursorAt(16);
    // The empty text is remembered as the search text, just as a non-empty one would be.
    EXPECT_STREQ(editor.document.searchText, "");
}

// With no bytes there is no position to match at, so even the empty text is reported as not found.
TEST_F(Find, AnEmptyTextInAnEmptyDocumentIsNotFound) {
    start(Bytes{});
    EXPECT_EQ(find(""), notFound);
}

// The hit's row, 124, cannot become the top row without running the 25-row page past the end, so
// the top is pinned 25 rows above the row count and the scroll bar follows it.
TEST_F(Find, AHitOnTheLastPageKeepsThePageFull) {
    startWith(2000, {{1990, "d17"}});
    EXPECT_EQ(find("d17"), "");
    EXPECT_EQ(editor.bottomRow, editor.document.rowCount);
    EXPECT_EQ(editor.topRow, editor.document.rowCount - 25);
    expectCursorAt(1990);
    EXPECT_EQ(GetScrollPos(editor.mainWindow, SB_VERT), scrollPosForRow(editor.topRow, editor.document.rowCount));
}

TEST_F(Find, ReopensWithTheLastTextSelectedAndCancelChangesNothing) {
    startWith(64, {{20, "d17"}});
    EXPECT_EQ(find("d17"), "");
    std::string shown;
    DWORD selStart = 0;
    DWORD selEnd = 0;
    // Reopening shows the last text selected from 0 to 3 with focus in the field and the Ascii
    // button (313) checked; typing replaces the selection, and Cancel (321) must keep the old text
    // and the cursor.
    answerModals({[&](HWND dialog) {
        EXPECT_EQ(windowText(dialog), "Find ascii text for dates");
        HWND field = GetDlgItem(dialog, 300);
        shown = windowText(field);
        SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart), reinterpret_cast<LPARAM>(&selEnd));
        EXPECT_EQ(GetFocus(), field);
        EXPECT_EQ(IsDlgButtonChecked(dialog, 313), static_cast<UINT>(BST_CHECKED));
        h.type("xyz");  // replaces the selected text
        nt::clickButton(h, dialog, 321);
    }});
    h.key('I', 0, be::ModAlt);
    h.pump();
    EXPECT_EQ(shown, "d17");
    EXPECT_EQ(selStart, 0u);
    EXPECT_EQ(selEnd, 3u);
    EXPECT_STREQ(editor.document.searchText, "d17");
    expectCursorAt(20);
}

TEST_F(Find, EscTheCloseBoxAndTheAsciiButtonLeaveTheDialogOpen) {
    startWith(64, {{20, "d17"}});
    HWND findDialog = nullptr;
    // The four handlers all get the same dialog: Esc, the close box and the Ascii button each
    // leave it open, and clicking Ascii again leaves it checked; only Enter, which presses Ok,
    // closes it and searches.
    answerModals({[&](HWND dialog) {
                      findDialog = dialog;
                      nt::typeInto(h, GetDlgItem(dialog, 300), "d17");
                      h.key(VK_ESCAPE, 27);
                  },
                  [&](HWND dialog) {
                      EXPECT_EQ(dialog, findDialog);
                      h.closeBox(dialog);
                  },
                  [&](HWND dialog) {
                      EXPECT_EQ(dialog, findDialog);
                      nt::clickButton(h, dialog, 313);
                  },
                  [&](HWND dialog) {
                      EXPECT_EQ(dialog, findDialog);
                      EXPECT_EQ(IsDlgButtonChecked(dialog, 313), static_cast<UINT>(BST_CHECKED));
                      h.key(VK_RETURN, 13);  // the default button, Ok
                  }});
    h.key('I', 0, be::ModAlt);
    h.pump();
    ASSERT_NE(findDialog, nullptr);
    EXPECT_FALSE(IsWindow(findDialog));
    expectCursorAt(20);
}

}  // namespace

namespace {

// The editor repaints and lays itself out again whenever the desktop moves or
// uncovers it, and both give the keyboard to a pane; while Find is open its owner
// is disabled, so the keys typed go on reaching the dialog.
TEST_F(Find, TheKeyboardStaysWithTheDialogWhileTheEditorBehindItRepaints) {
    startWith(200, {{100, "d17"}});
    answerModals({[&](HWND dialog) {
        const HWND field = GetDlgItem(dialog, 300);
        ASSERT_EQ(GetFocus(), field);
        // Forces a synchronous repaint and a relayout of the editor while the dialog is modal, the
        // two paths that hand the keyboard to a pane.
        InvalidateRect(editor.mainWindow, nullptr, TRUE);
        UpdateWindow(editor.mainWindow);
        SendMessageA(editor.mainWindow, WM_SIZE, SIZE_RESTORED, 0);
        EXPECT_EQ(GetFocus(), field);
        EXPECT_EQ(GetActiveWindow(), dialog);
        h.type("d17");
        h.key(VK_RETURN, 13);
    }});
    h.key('I', 0, be::ModAlt);
    h.pump();
    h.onModalIdle(nullptr);
    expectCursorAt(100);
}

}  // namespace
