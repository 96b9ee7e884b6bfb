// Insert Characters from the menu bar: how the count is read, Cancel, and the
// keys that must not close the dialog.
#include "tests/app/editor_fixture.h"
#include "testing/dialog_driver.h"

namespace {

namespace nt = nw::testing;

// One Insert Characters run: the text typed into the count field, the button pressed, and how many
// zero bytes must appear.
struct CountCase {
    const char* name;
    const char* typed;
    int button;  // 701 Ok, 702 Cancel
    int inserted;
};

class InsertCount : public EditorTest, public ::testing::WithParamInterface<CountCase> {};

// Two right arrows cover both digits of byte 0, so the insert happens at offset 1, before 0x42.
TEST_P(InsertCount, InsertsZeroBytesBeforeTheByteUnderTheCursor) {
    const CountCase& c = GetParam();
    start(Bytes{0x41, 0x42, 0x43});
    press(VK_RIGHT);
    press(VK_RIGHT);  // offset 1
    answerModals({[&](HWND dialog) {
        nt::typeInto(h, GetDlgItem(dialog, 700), c.typed);
        nt::clickButton(h, dialog, c.button);
    }});
    menu('E', 'I');
    Bytes expected{0x41, 0x42, 0x43};
    expected.insert(expected.begin() + 1, static_cast<size_t>(c.inserted), 0);
    EXPECT_EQ(documentBytes(), expected);
    EXPECT_EQ(editor.cursorOffset, 1);
    // With anything inserted, hex column 4 of row 0 shows a zero byte; otherwise 0x42 is still
    // there.
    EXPECT_EQ(text(hexPane.window, 4, 0, 3), c.inserted ? "00 " : "42 ");
    // Whatever the count, the keyboard is back with the data pane.
    typeText("ee");
    // Typing two digits overwrites byte 1 only if the hex pane has the keyboard and the cursor is
    // back on the first digit.
    EXPECT_EQ(documentBytes()[1], 0xEE);
    EXPECT_EQ(text(hexPane.window, 4, 0, 2), "ee");
}

// The count is read as a leading decimal number: blanks before it are skipped, text after it is
// ignored, and no digits, zero, a minus sign or Cancel all insert nothing.
const CountCase countCases[] = {
    {"Number", "12", 701, 12},
    {"LeadingBlanks", "  7", 701, 7},
    {"TrailingLetters", "12abc", 701, 12},
    {"LettersOnly", "abc", 701, 0},
    {"Empty", "", 701, 0},
    {"Zero", "0", 701, 0},
    {"Negative", "-5", 701, 0},
    {"Cancel", "5", 702, 0},
};
INSTANTIATE_TEST_SUITE_P(Insert, InsertCount, ::testing::ValuesIn(countCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, InsertAtTheLastByteGrowsTheRowCount) {
    // Fifteen bytes plus the end position fill exactly one row; 28 right arrows, two per byte,
    // reach offset 14.
    start(sequence(15));                           // one row, the end position in it
    for (int i = 0; i < 28; ++i) press(VK_RIGHT);  // offset 14
    ASSERT_EQ(editor.cursorOffset, 14);
    const int rows = editor.document.rowCount;
    answerModals({[&](HWND dialog) {
        nt::typeInto(h, GetDlgItem(dialog, 700), "3");
        nt::clickButton(h, dialog, 701);
    }});
    menu('E', 'I');
    // Three zeros before offset 14 push its byte, value 14, to 17, and the end position moves to
    // 18, onto a second row.
    EXPECT_EQ(editor.document.size, 18);
    EXPECT_EQ(documentBytes()[17], 14);
    EXPECT_EQ(editor.document.rowCount, rows + 1);
}

// A page cut at the end of a short document takes in the rows the insert adds.
TEST_F(EditorTest, InsertedRowsOfAShortDocumentAreShown) {
    // Inserting 40 zeros makes 60 bytes over rows 0 to 3, so rows 2 and 3 must now be painted; row
    // 3 starts with the old bytes 8 to 11, now at 48 to 51.
    start(sequence(20));  // two rows, the page cut after them
    answerModals({[&](HWND dialog) {
        nt::typeInto(h, GetDlgItem(dialog, 700), "40");
        nt::clickButton(h, dialog, 701);
    }});
    menu('E', 'I');
    EXPECT_EQ(text(offsetPane.window, 1, 2, 4), "  20");
    EXPECT_EQ(text(offsetPane.window, 1, 3, 4), "  30");
    EXPECT_EQ(text(hexPane.window, 1, 3, 12), "08 09 0a 0b ");
    EXPECT_EQ(text(asciiPane.window, 1, 4, 1), " ");  // no fifth row
    // Row 3 is inside the 25-row page, so moving there leaves the top row at offset 0 while the
    // other panes mark the cursor's row.
    for (int i = 0; i < 3; ++i) press(VK_DOWN);       // within the page: it does not scroll
    EXPECT_EQ(text(offsetPane.window, 1, 0, 4), "   0");
    EXPECT_EQ(backgroundAt(offsetPane.window, 1, 3), inactiveCursor);
    EXPECT_EQ(backgroundAt(asciiPane.window, 1, 3), inactiveCursor);
}

TEST_F(EditorTest, InsertIntoAnEmptyDocumentShowsTheBytesAndTheCursor) {
    start(Bytes{});
    answerModals({[&](HWND dialog) {
        nt::typeInto(h, GetDlgItem(dialog, 700), "5");
        nt::clickButton(h, dialog, 701);
    }});
    menu('E', 'I');
    EXPECT_EQ(text(offsetPane.window, 1, 0, 4), "   0");
    EXPECT_EQ(text(hexPane.window, 1, 0, 15), "00 00 00 00 00 ");
    // Zero bytes show as dots in the ascii pane, and the cursor stays on offset 0 in the hex pane.
    EXPECT_EQ(text(asciiPane.window, 1, 0, 6), "..... ");
    EXPECT_EQ(backgroundAt(hexPane.window, 1, 0), activeCursor);
    EXPECT_EQ(backgroundAt(asciiPane.window, 1, 0), inactiveCursor);
}

TEST_F(EditorTest, InsertDialogStaysOpenOnEnterEscAndTheCloseBox) {
    start(Bytes{0x41, 0x42, 0x43});
    HWND insertDialog = nullptr;
    // Enter, Esc and the close box must each leave the same dialog open with the typed count kept;
    // only Ok inserts, taking the size from 3 to 7.
    answerModals({[&](HWND dialog) {
                      insertDialog = dialog;
                      EXPECT_EQ(windowText(dialog), "Insert Characters");
                      nt::typeInto(h, GetDlgItem(dialog, 700), "4");
                      h.key(VK_RETURN, 13);
                  },
                  [&](HWND dialog) {
                      EXPECT_EQ(dialog, insertDialog);
                      h.key(VK_ESCAPE, 27);
                  },
                  [&](HWND dialog) {
                      EXPECT_EQ(dialog, insertDialog);
                      h.closeBox(dialog);
                  },
                  [&](HWND dialog) {
                      EXPECT_EQ(dialog, insertDialog);
                      EXPECT_EQ(windowText(GetDlgItem(dialog, 700)), "4");
                      nt::clickButton(h, dialog, 701);
                  }});
    menu('E', 'I');
    EXPECT_EQ(editor.document.size, 7);
}

}  // namespace
