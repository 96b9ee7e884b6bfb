// The data pane: digit entry in both layouts, the digit rules of Left and Right,
// the end position, Up and Down, and Tab to the ASCII pane.
#include "tests/app/editor_fixture.h"

namespace {

// Byte 0 starts as before and should hold after once keys are typed; offset and digit are where
// the cursor should end up.
struct DigitCase {
    const char* name;
    bool octal;
    unsigned char before;
    const char* keys;
    unsigned char after;
    int offset;
    int digit;
};

class DigitEntry : public EditorTest, public ::testing::WithParamInterface<DigitCase> {};

// A first octal digit above 3 is stored as 3. So "4" gives 0xC0, and "751" gives 3*64+5*8+1 =
// 0xE9, after which the cursor moves to offset 1.
TEST_P(DigitEntry, ReplacesTheCurrentDigitAndMovesOnAfterTheLast) {
    const DigitCase& c = GetParam();
    start(Bytes{c.before, 0x11, 0x22});
    if (c.octal) menu('V', 'O');
    typeText(c.keys);
    EXPECT_EQ(editor.document.data[0], c.after);
    EXPECT_EQ(editor.document.data[1], 0x11);  // digits never carry into the next byte
    EXPECT_EQ(editor.cursorOffset, c.offset);
    // The cursor column matches the offset because every case stays inside row 0.
    EXPECT_EQ(editor.cursorColumn, c.offset);
    EXPECT_EQ(editor.cursorDigit, c.digit);
    EXPECT_EQ(editor.document.size, 3);
}

const DigitCase digitCases[] = {
    {"hex_high_digit", false, 0x5A, "c", 0xCA, 0, 1},
    {"hex_both_digits", false, 0x5A, "c3", 0xC3, 1, 0},
    {"hex_upper_case", false, 0x00, "Bf", 0xBF, 1, 0},
    {"hex_ignores_other_letters", false, 0x5A, "gz ", 0x5A, 0, 0},
    {"octal_three_digits", true, 0x00, "751", 0xE9, 1, 0},
    {"octal_first_digit_stops_at_3", true, 0x00, "4", 0xC0, 0, 1},
    {"octal_middle_digit", true, 0xFF, "00", 0x07, 0, 2},
    {"octal_ignores_8_9_and_letters", true, 0x00, "89a", 0x00, 0, 0},
};
// Each instance is named after its case, for example DigitEntry.octal_three_digits.
INSTANTIATE_TEST_SUITE_P(Layouts, DigitEntry, ::testing::ValuesIn(digitCases),
                         [](const auto& info) { return std::string(info.param.name); });

using DataPane = EditorTest;

// Typing "c" over 0x5A redraws the hex pane at once as "ca 3c".
TEST_F(DataPane, TypedDigitsShowAtOnceWithTheNextDigitHighlighted) {
    start(Bytes{0x5A, 0x3C});
    typeText("c");
    EXPECT_EQ(text(hexPane.window, 1, 0, 5), "ca 3c");
    EXPECT_EQ(backgroundAt(hexPane.window, 1, 0), background);
    EXPECT_EQ(backgroundAt(hexPane.window, 2, 0), activeCursor);  // only the digit typed next
    // The panes without the keyboard mark the cursor's byte in the inactive colour.
    EXPECT_EQ(backgroundAt(asciiPane.window, 1, 0), inactiveCursor);
    EXPECT_EQ(backgroundAt(offsetPane.window, 1, 0), inactiveCursor);
}

// Right goes from digit 0 to digit 1 of the same byte, then to digit 0 of the next byte. Left
// walks the same path back.
TEST_F(DataPane, LeftAndRightStepThroughTheDigits) {
    start(sequence(4));
    struct Step {
        int key;
        int offset;
        int digit;
    };
    const Step steps[] = {
        {VK_RIGHT, 0, 1}, {VK_RIGHT, 1, 0}, {VK_RIGHT, 1, 1}, {VK_LEFT, 1, 0},
        {VK_LEFT, 0, 1},  {VK_LEFT, 0, 0},  {VK_LEFT, 0, 0},  // at offset 0 the cursor stays
    };
    for (const Step& step : steps) {
        press(step.key);
        EXPECT_EQ(editor.cursorOffset, step.offset);
        EXPECT_EQ(editor.cursorDigit, step.digit);
    }
}

// The octal layout needs three Rights to leave a byte, and Left from offset 1 lands on digit 2 of
// offset 0.
TEST_F(DataPane, TheOctalLayoutHasThreeDigitsABytesWorth) {
    start(sequence(4));
    menu('V', 'O');
    for (int digit : {1, 2}) {
        press(VK_RIGHT);
        EXPECT_EQ(editor.cursorDigit, digit);
        EXPECT_EQ(editor.cursorOffset, 0);
    }
    press(VK_RIGHT);
    EXPECT_EQ(editor.cursorOffset, 1);
    press(VK_LEFT);
    EXPECT_EQ(editor.cursorOffset, 0);
    EXPECT_EQ(editor.cursorDigit, 2);
}

// With sixteen bytes to a row, offset 20 is row 1, column 4: the end position just past the last
// byte. Typing there changes nothing and does not move the cursor.
TEST_F(DataPane, TheEndPositionTakesDigitsWithoutGrowingTheDocument) {
    start(sequence(20));
    press(VK_END);
    EXPECT_EQ(editor.cursorOffset, 20);
    EXPECT_EQ(editor.cursorRow, 1);
    EXPECT_EQ(editor.cursorColumn, 4);
    EXPECT_EQ(editor.cursorDigit, 0);
    press(VK_RIGHT);
    EXPECT_EQ(editor.cursorOffset, 20);
    EXPECT_EQ(editor.cursorDigit, 1);  // stays on the last digit
    typeText("7f");
    EXPECT_EQ(editor.document.size, 20);
    EXPECT_EQ(editor.cursorOffset, 20);
    EXPECT_EQ(documentBytes(), sequence(20));
}

// Eight Rights step through two digits per byte to reach column 4. From there Down finds offset
// 20, and a second Down stays put because there is no row 2.
TEST_F(DataPane, UpAndDownRefuseToLeaveTheDocument) {
    start(sequence(20));  // row 1 holds offsets 16 to 19 and the end position 20
    struct Step {
        int key;
        int offset;
    };
    const Step steps[] = {
        {VK_UP, 0},  // row 0
        {VK_RIGHT, 0}, {VK_RIGHT, 1}, {VK_RIGHT, 1}, {VK_RIGHT, 2}, {VK_RIGHT, 2},
        {VK_RIGHT, 3}, {VK_RIGHT, 3}, {VK_RIGHT, 4}, {VK_DOWN, 20},  // column 4 reaches the end position
        {VK_DOWN, 20},                                               // the last row
        {VK_UP, 4},
    };
    for (const Step& step : steps) {
        press(step.key);
        EXPECT_EQ(editor.cursorOffset, step.offset);
    }
    // Twelve more digit steps from offset 4 cover six bytes, which ends on offset 10.
    for (int i = 0; i < 12; ++i) press(VK_RIGHT);  // column 10 of row 0
    ASSERT_EQ(editor.cursorOffset, 10);
    press(VK_DOWN);
    // Down would need offset 26, which is past the end at 20, so the cursor does not move.
    EXPECT_EQ(editor.cursorOffset, 10);  // row 1 ends before column 10
}

// 640 bytes fill forty rows, and the first page shows rows 0 to 24. Offset 399 = 24*16+15.
TEST_F(DataPane, TheLastDigitOnThePagesLastCellScrollsOneRow) {
    start(sequence(40 * 16));
    // Offset 399 is column 15 of row 24, the last cell of the first page.
    h.click(hexPane.window, dataCell(15, 24).x, dataCell(15, 24).y);
    h.pump();
    ASSERT_EQ(editor.cursorOffset, 399);
    // The second digit moves the cursor to offset 400 on row 25, which scrolls the view by one row
    // and keeps the cursor on the last screen row.
    typeText("ab");
    EXPECT_EQ(editor.document.data[399], 0xAB);
    EXPECT_EQ(editor.cursorOffset, 400);
    EXPECT_EQ(editor.topRow, 1);
    EXPECT_EQ(editor.bottomRow, 26);
    EXPECT_EQ(editor.cursorScreenRow, 24);
    // The top row now starts at offset 16, which the offset pane shows in hex.
    EXPECT_EQ(text(offsetPane.window, 1, 0, 4), "  10");
    EXPECT_EQ(backgroundAt(hexPane.window, 1, 24), activeCursor);
}

// Active pane 2 is the ASCII pane and 0 is the hex pane.
TEST_F(DataPane, TabHandsTheKeyboardBetweenThePanes) {
    start(Bytes{0x3C, 0x00});
    press(VK_TAB);
    EXPECT_EQ(editor.activePane, 2);
    EXPECT_EQ(GetFocus(), asciiPane.window);
    EXPECT_EQ(backgroundAt(asciiPane.window, 1, 0), activeCursor);
    EXPECT_EQ(backgroundAt(hexPane.window, 1, 0), inactiveCursor);
    EXPECT_EQ(backgroundAt(hexPane.window, 2, 0), inactiveCursor);  // the whole cell

    typeText("A");
    EXPECT_EQ(editor.document.data[0], 'A');
    EXPECT_EQ(editor.cursorOffset, 1);
    EXPECT_EQ(text(hexPane.window, 1, 0, 2), "41");
    h.key(0xDE, 0xE9);  // a character beyond 0x7E is not stored
    h.pump();
    EXPECT_EQ(editor.document.data[1], 0x00);
    EXPECT_EQ(editor.cursorOffset, 1);

    // Back in the hex pane the cursor is on digit 0 of offset 1, so "f" makes 0x00 into 0xF0.
    press(VK_TAB);
    EXPECT_EQ(editor.activePane, 0);
    EXPECT_EQ(GetFocus(), hexPane.window);
    typeText("f");
    EXPECT_EQ(editor.document.data[1], 0xF0);
}

// Giving the offset pane the focus passes it on: to the hex pane at first, and to the ASCII pane
// after Tab.
TEST_F(DataPane, FocusOnTheOffsetPaneGoesToTheActivePane) {
    start(sequence(4));
    for (int pane : {0, 2}) {
        if (pane == 2) press(VK_TAB);
        SetFocus(offsetPane.window);
        EXPECT_EQ(GetFocus(), pane == 0 ? hexPane.window : asciiPane.window);
    }
}

}  // namespace
