// Commands that the main window runs around a dialog: Insert chars from the
// pane's Insert key, and Find, which drops the selection first.
#include "tests/app/editor_fixture.h"

namespace {

// Fixture for the command tests; it only adds a way to press a dialog's controls by their ids.
class Commands : public EditorTest {
protected:
    // Clicks three pixels in from the top-left corner of the control with this id, so the click
    // lands inside even a small button.
    void clickControl(HWND dialog, int id) { h.click(GetDlgItem(dialog, id), 3, 3); }
};

// One row of the Insert table: name becomes the test's suffix, count is the text typed into the
// dialog, and expected is the whole document afterwards.
struct InsertCase {
    const char* name;
    const char* count;
    Bytes expected;
};

class InsertChars : public Commands, public ::testing::WithParamInterface<InsertCase> {};

// Starts on "ABC", moves to the ASCII pane and then to offset 1. The dialog answer clicks control
// 700, types the count and clicks 701. For "3" that gives 41 00 00 00 42 43. Zero and negative
// counts leave the bytes as they were, and the cursor stays at offset 1 in every case.
TEST_P(InsertChars, FromThePaneAddsZeroBytesAtTheCursorOnlyForAPositiveCount) {
    const InsertCase& c = GetParam();
    start(Bytes{0x41, 0x42, 0x43});
    press(VK_TAB);
    press(VK_RIGHT);  // offset 1, in the ASCII pane
    answerModals({[&](HWND dialog) {
        clickControl(dialog, 700);
        h.type(c.count);
        clickControl(dialog, 701);
    }});
    press(VK_INSERT);
    EXPECT_EQ(documentBytes(), c.expected);
    EXPECT_EQ(editor.document.rowCount, 1);
    EXPECT_EQ(editor.cursorOffset, 1);
    // Only the "three" case grows to six bytes, and its zero bytes show as '.'. Padding to six
    // characters checks that the cells past the document's end read blank.
    const std::string shown = c.expected.size() == 6 ? "A...BC" : "ABC";
    EXPECT_EQ(text(asciiPane.window, 1, 0, 6), shown + std::string(6 - shown.size(), ' '));
}

const InsertCase insertCases[] = {
    {"three", "3", Bytes{0x41, 0x00, 0x00, 0x00, 0x42, 0x43}},
    {"none", "0", Bytes{0x41, 0x42, 0x43}},
    {"negative", "-2", Bytes{0x41, 0x42, 0x43}},
};
// Names each instance after its case, for example InsertChars.three.
INSTANTIATE_TEST_SUITE_P(Commands, InsertChars, ::testing::ValuesIn(insertCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The drag selects columns 2 to 5, so ASCII position 5 (column 4) must show the selection colour
// before Find runs.
TEST_F(Commands, FindDropsTheSelectionBeforeItsDialogOpens) {
    start(sequence(40));
    h.drag(hexPane.window, dataCell(2, 0), dataCell(5, 0));
    h.pump();
    ASSERT_EQ(backgroundAt(asciiPane.window, 5, 0), selection);
    HWND findDialog = nullptr;
    answerModals({[&](HWND dialog) {
        findDialog = dialog;
        // The check runs inside the dialog, which proves the anchor was cleared before the dialog
        // was shown rather than after it closed.
        EXPECT_EQ(editor.anchorScreenRow, -1);
        EXPECT_EQ(editor.anchorColumn, -1);
        clickControl(dialog, 321);  // Cancel
    }});
    h.key('I', 0, be::ModAlt);  // "F&ind" on the menu bar
    h.pump();
    ASSERT_NE(findDialog, nullptr);
    EXPECT_EQ(backgroundAt(asciiPane.window, 5, 0), background);
    // Hex cells are three characters wide after a one-character margin, so 3*2+1 = 7 is the first
    // digit of column 2, where the drag started.
    EXPECT_EQ(backgroundAt(hexPane.window, 3 * 2 + 1, 0), activeCursor);  // the cursor is drawn again
    EXPECT_EQ(GetFocus(), hexPane.window);
    // With the selection gone, Delete leaves all forty bytes in place.
    press(VK_DELETE);
    EXPECT_EQ(documentBytes(), sequence(40));
}

// The first pass cancels with Escape and leaves the size at 14. The second pass picks a smaller
// size, and the line height, pane height and window width are all derived from it again.
TEST_F(Commands, ChangeFontStoresTheChoiceAndLaysTheWindowOutAgain) {
    start(sequence(40));
    answerModals({[&](HWND) { h.key(VK_ESCAPE, 27); }});
    menu('V', 'F');
    EXPECT_EQ(editor.lineHeight, 14);
    char stored[64] = "";
    ASSERT_TRUE(readSetting("FontSize", stored, sizeof stored));
    EXPECT_STREQ(stored, "14");  // cancelled: nothing changes
    EXPECT_EQ(GetFocus(), hexPane.window);

    answerModals({[&](HWND chooser) {
        clickControl(chooser, 1304);  // the first of the sizes offered, smaller than the preset one
        h.key(VK_RETURN, 13);
    }});
    menu('V', 'F');
    ASSERT_TRUE(readSetting("FontSize", stored, sizeof stored));
    EXPECT_LT(std::atoi(stored), 0);  // a character height, as the chooser reports it
    EXPECT_LT(editor.lineHeight, 14);
    // For example, a line height of 12 gives 25.8*12 = 309.6, which truncates to 309.
    EXPECT_EQ(editor.paneHeight, static_cast<int>(25.8 * editor.lineHeight));
    RECT window;
    GetWindowRect(editor.mainWindow, &window);
    EXPECT_EQ(window.right - window.left, editor.windowWidth);
    EXPECT_EQ(editor.windowWidth,
              75 * editor.charWidth + 3 * GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CYVSCROLL) + 1);
    RECT ascii;
    GetWindowRect(asciiPane.window, &ascii);
    POINT asciiLeft{ascii.left, ascii.top};
    ScreenToClient(editor.mainWindow, &asciiLeft);
    EXPECT_EQ(asciiLeft.x, 56 * editor.charWidth);
    EXPECT_EQ(ascii.bottom - ascii.top, editor.paneHeight);
    // Row 1 starts at offset 16, shown as "10 11 ": sixteen bytes to a row.
    EXPECT_EQ(text(hexPane.window, 1, 1, 6), "10 11 ");
}

// Copy from the ASCII pane gives "BC". Cut from the hex pane takes D and E (0x44, 0x45) as "44 45
// " and leaves ABCF. Pasting at offset 0 writes the clipboard text as characters but stops at the
// four-byte end, so only "44 4" lands.
TEST_F(Commands, ControlKeysInBothPanesAskForTheClipboardCommands) {
    start(Bytes{'A', 'B', 'C', 'D', 'E', 'F'});
    std::string clipboard;
    press(VK_TAB);
    h.drag(asciiPane.window, asciiCell(1, 0), asciiCell(2, 0));
    h.pump();
    press('C', be::ModCtrl);  // Ctrl+C copies the characters
    ASSERT_TRUE(h.backend().getClipboardText(clipboard));
    EXPECT_EQ(clipboard, "BC");

    h.drag(hexPane.window, dataCell(3, 0), dataCell(4, 0));
    h.pump();
    press('X', be::ModCtrl);  // Ctrl+X cuts them as digits
    ASSERT_TRUE(h.backend().getClipboardText(clipboard));
    EXPECT_EQ(clipboard, "44 45 ");
    EXPECT_EQ(documentBytes(), (Bytes{'A', 'B', 'C', 'F'}));

    h.click(asciiPane.window, asciiCell(0, 0).x, asciiCell(0, 0).y);
    h.pump();
    press('V', be::ModCtrl);  // Ctrl+V overwrites from the cursor
    EXPECT_EQ(documentBytes(), (Bytes{'4', '4', ' ', '4'}));
}

}  // namespace
