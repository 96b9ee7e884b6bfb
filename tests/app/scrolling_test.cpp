// Scrolling: the page keys, Home and End, the scroll bar's arrows and thumb, and
// documents too long for a 16-bit scroll range.
#include <cstdio>

#include "tests/app/editor_fixture.h"

namespace {

class ScrollingBase : public EditorTest {
protected:
    // A document of whole rows whose last row is partly filled.
    void startRows(int rows) { start(sequence(rows * 16 - 1)); }

    RECT client() const {
        RECT rect;
        GetClientRect(editor.mainWindow, &rect);
        return rect;
    }
    // A point on the scroll bar, which runs down the right of the main window's client area.
    POINT bar(int y) const { return POINT{client().right + GetSystemMetrics(SM_CXVSCROLL) / 2, y}; }
    void clickArrow(bool down) {
        const int arrow = GetSystemMetrics(SM_CYVSCROLL);
        const POINT at = bar(down ? client().bottom - arrow / 2 : arrow / 2);
        h.click(editor.mainWindow, at.x, at.y);
        h.pump();
    }
    void dragThumbToTheBottom() {
        const int arrow = GetSystemMetrics(SM_CYVSCROLL);
        h.drag(editor.mainWindow, bar(arrow + 2), bar(client().bottom + 200));
        h.pump();
    }
    int scrollPosition() const { return GetScrollPos(editor.mainWindow, SB_VERT); }
};

struct PageCase {
    const char* name;
    int rows;
    int pageDowns;
    int pageUps;
    int top;
};

class PageKeys : public ScrollingBase, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageKeys, MoveTheViewOnlyByWholePages) {
    const PageCase& c = GetParam();
    startRows(c.rows);
    for (int i = 0; i < c.pageDowns; ++i) press(VK_NEXT);
    for (int i = 0; i < c.pageUps; ++i) press(VK_PRIOR);
    EXPECT_EQ(editor.topRow, c.top);
    EXPECT_EQ(editor.bottomRow, c.top + 25);
    EXPECT_EQ(scrollPosition(), c.top);
    EXPECT_EQ(editor.cursorOffset, 0);  // the view moves, the cursor stays
    EXPECT_EQ(text(offsetPane.window, 1, 0, 4), c.top == 0 ? "   0" : " 190");
}

const PageCase pageCases[] = {
    {"down_needs_a_whole_page_below", 30, 1, 0, 0},
    {"down", 60, 1, 0, 25},
    {"no_partial_page_at_the_end", 60, 2, 0, 25},
    {"up_needs_more_than_a_page_above", 60, 1, 1, 25},
    {"up", 100, 2, 1, 25},
};
INSTANTIATE_TEST_SUITE_P(Scrolling, PageKeys, ::testing::ValuesIn(pageCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct EndCase {
    const char* name;
    int size;
    int offset, row, column, screenRow, top, bottom;
};

class HomeAndEnd : public ScrollingBase, public ::testing::WithParamInterface<EndCase> {};

TEST_P(HomeAndEnd, PutTheCursorOnTheFirstByteAndTheEndPosition) {
    const EndCase& c = GetParam();
    start(sequence(c.size));
    typeText("1");  // a digit that both keys reset
    press(VK_END);
    EXPECT_EQ(editor.cursorOffset, c.offset);
    EXPECT_EQ(editor.cursorRow, c.row);
    EXPECT_EQ(editor.cursorColumn, c.column);
    EXPECT_EQ(editor.cursorScreenRow, c.screenRow);
    EXPECT_EQ(editor.cursorDigit, 0);
    EXPECT_EQ(editor.topRow, c.top);
    EXPECT_EQ(editor.bottomRow, c.bottom);
    if (c.size > 0) {  // an empty document has no row to draw the cursor on
        EXPECT_EQ(backgroundAt(asciiPane.window, c.column + 1, c.screenRow), inactiveCursor);
    }

    typeText("1");
    press(VK_HOME);
    EXPECT_EQ(editor.cursorOffset, 0);
    EXPECT_EQ(editor.cursorRow, 0);
    EXPECT_EQ(editor.cursorColumn, 0);
    EXPECT_EQ(editor.cursorScreenRow, 0);
    EXPECT_EQ(editor.cursorDigit, 0);
    EXPECT_EQ(editor.topRow, 0);
    EXPECT_EQ(editor.bottomRow, editor.document.rowCount < 25 ? editor.document.rowCount : 25);
    EXPECT_EQ(scrollPosition(), 0);
}

const EndCase endCases[] = {
    {"whole_rows_end_on_a_row_of_their_own", 48, 48, 3, 0, 3, 0, 4},
    {"one_short_row", 10, 10, 0, 10, 0, 0, 1},
    {"empty_document", 0, 0, 0, 0, 0, 0, 0},
    {"longer_than_a_page", 1000, 1000, 62, 8, 24, 38, 63},
};
INSTANTIATE_TEST_SUITE_P(Scrolling, HomeAndEnd, ::testing::ValuesIn(endCases),
                         [](const auto& info) { return std::string(info.param.name); });

using Scrolling = ScrollingBase;

TEST_F(Scrolling, TheArrowsMoveALineUntilTheLastRowIsShown) {
    startRows(30);
    for (int i = 1; i <= 6; ++i) clickArrow(true);  // the sixth finds the last row shown
    EXPECT_EQ(editor.topRow, 5);
    EXPECT_EQ(editor.bottomRow, 30);
    EXPECT_EQ(scrollPosition(), 5);
    clickArrow(false);
    EXPECT_EQ(editor.topRow, 4);
    EXPECT_EQ(scrollPosition(), 4);
    EXPECT_EQ(editor.cursorOffset, 0);
    EXPECT_EQ(text(offsetPane.window, 1, 0, 4), "  40");
}

TEST_F(Scrolling, ThePageReachingPastTheEndDoesNotScrollOn) {
    startRows(30);
    press(VK_END);
    for (int i = 0; i < 5; ++i) clickArrow(false);
    ASSERT_EQ(editor.topRow, 0);
    press(VK_LEFT);  // the cursor's row, 29, becomes the top row
    ASSERT_EQ(editor.topRow, 29);
    clickArrow(true);
    EXPECT_EQ(editor.topRow, 29);
    EXPECT_EQ(editor.bottomRow, 54);
}

TEST_F(Scrolling, TheThumbDraggedToTheBottomShowsTheLastPage) {
    startRows(30);
    dragThumbToTheBottom();
    EXPECT_EQ(editor.topRow, 5);
    EXPECT_EQ(editor.bottomRow, 30);
    EXPECT_EQ(editor.cursorOffset, 0);
}

TEST_F(Scrolling, DocumentsBeyondTheSixteenBitRangeScaleTheirPositions) {
    const int rows = 70000;
    startRows(rows);
    int low = 0, high = 0;
    GetScrollRange(editor.mainWindow, SB_VERT, &low, &high);
    EXPECT_EQ(high, 0xFFFF);

    press(VK_NEXT);
    EXPECT_EQ(editor.topRow, 25);
    EXPECT_EQ(scrollPosition(), static_cast<int>(25LL * 0xFFFF / rows));

    press(VK_END);
    EXPECT_EQ(editor.topRow, rows - 25);
    EXPECT_EQ(editor.cursorOffset, rows * 16 - 1);
    EXPECT_EQ(scrollPosition(), 0xFFFF);

    press(VK_HOME);
    dragThumbToTheBottom();
    EXPECT_EQ(editor.topRow, rows - 25);
    EXPECT_EQ(editor.bottomRow, rows);
}

// After a scroll the cursor keeps its byte: typing changes that byte where the page
// shows it (bringing its row back first when it left the page), never another.
struct TypingCase {
    const char* name;
    bool asciiPane;
    int column, row;   // the byte clicked, on the first page
    int wheelNotches;  // down, or none
    int arrowClicks;   // on the scroll bar's down arrow
    const char* typed;
    unsigned char value;  // the byte after typing
    int top;              // the page's first row after typing
    const char* shown;    // what the byte's cell shows then
};

class TypingAfterScroll : public ScrollingBase, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypingAfterScroll, ChangesTheHighlightedByteWhereItIsShown) {
    const TypingCase& c = GetParam();
    const Bytes original = sequence(479);
    start(original);
    const POINT at = c.asciiPane ? asciiCell(c.column, c.row) : dataCell(c.column, c.row);
    h.click(c.asciiPane ? asciiPane.window : hexPane.window, at.x, at.y);
    h.pump();
    for (int i = 0; i < c.wheelNotches; ++i) {
        h.wheel(hexPane.window, at.x, at.y, -WHEEL_DELTA);
        h.pump();
    }
    for (int i = 0; i < c.arrowClicks; ++i) clickArrow(true);
    typeText(c.typed);

    const int offset = c.row * 16 + c.column;
    Bytes expected = original;
    expected[static_cast<size_t>(offset)] = c.value;
    EXPECT_EQ(documentBytes(), expected);
    const int screenRow = c.row - c.top;
    char label[8];
    std::snprintf(label, sizeof label, "%4X", c.row * 16);
    EXPECT_EQ(text(offsetPane.window, 1, screenRow, 4), label);
    EXPECT_EQ(text(hexPane.window, 3 * c.column + 1, screenRow, 2), c.shown);
    EXPECT_EQ(text(asciiPane.window, c.column + 1, screenRow, 1), c.asciiPane ? c.typed : ".");
    // Where the stale screen row pointed, the bytes are as they were.
    char old[4];
    std::snprintf(old, sizeof old, "%02x", original[static_cast<size_t>((c.row + c.top) * 16 + c.column)]);
    EXPECT_EQ(text(hexPane.window, 3 * c.column + 1, c.row, 2), old);
}

const TypingCase typingCases[] = {
    {"wheel_keeps_the_byte_on_the_page", false, 0, 3, 1, 0, "ee", 0xEE, 3, "ee"},
    {"scroll_bar_took_the_byte_off_the_page", false, 2, 1, 0, 3, "e", 0xE2, 1, "e2"},
    {"ascii_pane_after_the_wheel", true, 2, 3, 1, 0, "A", 'A', 3, "41"},
};
INSTANTIATE_TEST_SUITE_P(Scrolling, TypingAfterScroll, ::testing::ValuesIn(typingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scrolling, ArrowsAfterAScrollMoveFromTheCursorsRow) {
    start(sequence(479));
    const POINT at = dataCell(0, 5);
    h.click(hexPane.window, at.x, at.y);
    h.pump();
    h.wheel(hexPane.window, at.x, at.y, -WHEEL_DELTA);  // three rows down: the byte is now on screen row 2
    h.pump();
    ASSERT_EQ(text(offsetPane.window, 1, 0, 4), "  30");
    press(VK_DOWN);
    EXPECT_EQ(editor.cursorOffset, 0x60);
    // Byte 0x60 is on screen row 3: its character and its row's label carry the cursor, nothing else does.
    EXPECT_EQ(text(offsetPane.window, 1, 3, 4), "  60");
    EXPECT_EQ(backgroundAt(asciiPane.window, 1, 3), inactiveCursor);
    EXPECT_EQ(backgroundAt(offsetPane.window, 1, 3), inactiveCursor);
    for (int screenRow = 0; screenRow < 25; ++screenRow) {
        if (screenRow == 3) continue;
        EXPECT_EQ(backgroundAt(asciiPane.window, 1, screenRow), background) << "screen row " << screenRow;
        EXPECT_EQ(backgroundAt(offsetPane.window, 4, screenRow), background) << "screen row " << screenRow;
    }
    press(VK_UP);
    press(VK_UP);
    EXPECT_EQ(editor.cursorOffset, 0x40);
    EXPECT_EQ(backgroundAt(asciiPane.window, 1, 1), inactiveCursor);
    EXPECT_EQ(backgroundAt(asciiPane.window, 1, 3), background);
}

}  // namespace
