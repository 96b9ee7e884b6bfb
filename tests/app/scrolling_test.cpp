// Scrolling: the page keys, Home and End, the scroll bar's arrows and thumb, and
// documents too long for a 16-bit scroll range.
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

}  // namespace
