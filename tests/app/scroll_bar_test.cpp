// The mapping between top rows and scroll-bar positions, up to and past 16 bits of range.
#include <gtest/gtest.h>

#include "shell/scroll_bar.h"
#include "shell/shell.h"
#include "testing/harness.h"
#include "unit/document_fixture.h"

namespace {

// The 16-bit ceiling: updateScrollRange never sets a higher range maximum, as the test at the
// bottom checks with 65536 and 130000000 rows.
const int fullRange = 0xFFFF;
// Rows on one page; rowCount - visibleRows is the top row of the last page.
const int visibleRows = 25;

}  // namespace

// A range maximum that is not below the row count, or a zero one, leaves positions equal to rows,
// even for 70000 rows when the range is zero.
TEST(ScrollMapping, UncappedRangesUseTheRowItself) {
    const struct {
        int rowCount, rangeMax;
    } cases[] = {
        {30, 30}, {1000, 1000}, {65535, fullRange}, {20, 0}, {70000, 0},  // 0: no bar, or no window
    };
    for (const auto& c : cases) {
        // For 20 rows the last-page row is 20 - 25 = -5, so in an uncapped range even a negative
        // row passes through unchanged both ways.
        for (int row : {0, 1, c.rowCount / 2, c.rowCount - visibleRows, c.rowCount}) {
            EXPECT_EQ(scrollPosForRowInRange(row, c.rowCount, c.rangeMax), row) << c.rowCount;
            EXPECT_EQ(rowForScrollPosInRange(row, c.rowCount, c.rangeMax), row) << c.rowCount;
        }
    }
}

// The parameter is the row count; every instantiated value is above fullRange, so the range is
// always capped.
class CappedScrollMapping : public ::testing::TestWithParam<int> {};

TEST_P(CappedScrollMapping, StaysInRangeAndRoundTripsEveryPosition) {
    int rowCount = GetParam();
    EXPECT_EQ(scrollPosForRowInRange(0, rowCount, fullRange), 0);
    EXPECT_EQ(scrollPosForRowInRange(rowCount, rowCount, fullRange), fullRange);
    EXPECT_EQ(scrollPosForRowInRange(rowCount + 500, rowCount, fullRange), fullRange);
    // Rows outside 0..rowCount clamp to the ends of the bar.
    EXPECT_EQ(scrollPosForRowInRange(-3, rowCount, fullRange), 0);

    // Dragging the thumb to the bottom asks for the last row: the view cuts it to the last page.
    EXPECT_EQ(rowForScrollPosInRange(fullRange, rowCount, fullRange), rowCount);
    // With 65536 rows the last page starts at row 65511, which maps to 65511 * 65535 / 65536 =
    // 65510, short of 65535.
    EXPECT_LT(scrollPosForRowInRange(rowCount - visibleRows, rowCount, fullRange), fullRange)
        << "the thumb reaches the end only with the end";

    // Each of the 65536 positions must give a larger row than the one before, stay within rowCount
    // and map back to itself, so rowForScrollPosInRange returns a row whose own position is
    // exactly the one asked for.
    int previousRow = -1;
    for (int position = 0; position <= fullRange; ++position) {
        int row = rowForScrollPosInRange(position, rowCount, fullRange);
        ASSERT_GT(row, previousRow) << "position " << position;
        ASSERT_LE(row, rowCount);
        ASSERT_EQ(scrollPosForRowInRange(row, rowCount, fullRange), position) << "row " << row;
        previousRow = row;
    }
}

TEST_P(CappedScrollMapping, LineAndPageStepsMoveTheThumbProportionally) {
    int rowCount = GetParam();
    // Rows per position, rounded up: a step of that many rows always moves the thumb.
    int stride = (rowCount + fullRange - 1) / fullRange;
    // The step rowCount / 997 + 1 samples roughly a thousand rows whatever the count.
    for (int row = 0; row + stride <= rowCount; row += rowCount / 997 + 1) {
        int position = scrollPosForRowInRange(row, rowCount, fullRange);
        ASSERT_GE(position, 0);
        ASSERT_LE(position, fullRange);
        ASSERT_GT(scrollPosForRowInRange(row + stride, rowCount, fullRange), position) << "row " << row;
        // One row adds fullRange / rowCount, less than 1, so a single row never moves the thumb
        // two positions.
        ASSERT_LE(scrollPosForRowInRange(row + 1, rowCount, fullRange), position + 1) << "row " << row;
        // Positions are floor(row * fullRange / rowCount), computed in 64 bits because the product
        // overflows int; 100000 of 200000 rows gives 32767.
        long long proportional = static_cast<long long>(row) * fullRange / rowCount;
        ASSERT_EQ(position, proportional);
    }
    // Just past the cap nearly every row has a position of its own.
    if (rowCount == fullRange + 1) {
        // Positions climb from 0 to 65535 over 65536 single-row steps of at most one each, so
        // exactly one step leaves the thumb where it was.
        int moves = 0;
        for (int row = 0; row < rowCount; ++row)
            moves +=
                scrollPosForRowInRange(row + 1, rowCount, fullRange) > scrollPosForRowInRange(row, rowCount, fullRange);
        EXPECT_EQ(moves, fullRange);
    }
}

// The counts run from one row past the cap to 0x7FFFFFFF / 16 + 1, which is 134217728 rows.
INSTANTIATE_TEST_SUITE_P(RowCounts, CappedScrollMapping,
                         ::testing::Values(fullRange + 1, 200000, 130000000, 0x7FFFFFFF / 16 + 1));

namespace {

// The window has a bare vertical bar and no behaviour of its own, so only the shell functions
// under test change it.
LRESULT CALLBACK plainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

class MainWindowScrollBar : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = plainWindowProc;
        windowClass.lpszClassName = "ScrollBarTestMain";
        RegisterClassExA(&windowClass);
        window = CreateWindowExA(0, "ScrollBarTestMain", "Scroll", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, 0, 0,
                                 600, 400, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
    }

    // Each case starts from a default Editor with just the test window and the row count set.
    void withRows(int rowCount) {
        editor = Editor();
        editor.mainWindow = window;
        editor.document.rowCount = rowCount;
    }

    // low and high start at -1 so that a call that fills nothing shows up.
    int rangeMax() {
        int low = -1, high = -1;
        GetScrollRange(window, SB_VERT, &low, &high);
        EXPECT_EQ(low, 0);
        return high;
    }

    nw::testing::Harness h;
    HWND window = nullptr;
};

}  // namespace

TEST_F(MainWindowScrollBar, RangeFollowsTheRowCountUpToSixteenBits) {
    const struct {
        int rowCount, high;
    } cases[] = {
        {0, 0}, {25, 0}, {26, 26}, {1000, 1000}, {65535, 65535}, {65536, 65535}, {130000000, 65535},
    };
    for (const auto& c : cases) {
        withRows(c.rowCount);
        updateScrollRange();
        EXPECT_EQ(rangeMax(), c.high) << c.rowCount << " rows";
    }
}

TEST_F(MainWindowScrollBar, PositionsAreScaledOnlyInACappedRange) {
    const struct {
        int rowCount, row, position;
    } cases[] = {
        {1000, 400, 400},
        {65535, 65000, 65000},
        {65536, 65536, 65535},
        {130000000, 65000000, 32767},
        {130000000, 129999975, 65534},
        {130000000, 130000000, 65535},
    };
    // With 130000000 rows, row 65000000 maps to floor(32767.5) = 32767 and the last page's top row
    // 129999975 to 65534; the second check needs the mapping back to land on a row with the same
    // position.
    for (const auto& c : cases) {
        withRows(c.rowCount);
        updateScrollRange();
        EXPECT_EQ(scrollPosForRow(c.row, c.rowCount), c.position) << c.rowCount << " rows";
        EXPECT_EQ(scrollPosForRow(rowForScrollPos(c.position, c.rowCount), c.rowCount), c.position);
    }
}

TEST_F(MainWindowScrollBar, BothEditsLeaveTheBarOnTheCursorRow) {
    loadDocument(countingBytes(1600));  // 101 rows
    editor.mainWindow = window;
    editor.cursorOffset = 800;
    // Offset 800 is row 50, column 0, which is screen row 10 of the page 40..65.
    editor.rowColumnOf(800, editor.cursorRow, editor.cursorColumn);
    editor.topRow = 40;
    editor.bottomRow = 65;
    editor.cursorScreenRow = editor.cursorRow - editor.topRow;

    // 3200 bytes make 201 rows, still below the cap, and the bar shows the cursor's row 50 rather
    // than the top row 40.
    documentEdited(editor.insertZeros(1600));
    EXPECT_EQ(rangeMax(), 201);
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 50);

    editor.anchorScreenRow = 0;  // offsets 640..800 go; the cursor steps back to 799
    editor.anchorColumn = 0;
    documentEdited(editor.deleteSelection());
    // 3200 - 161 = 3039 bytes end on row 189, so 190 rows; the bar again follows the cursor, now
    // on row 49.
    EXPECT_EQ(rangeMax(), 190);
    EXPECT_EQ(editor.cursorRow, 49);
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 49);
}
