// Offsets, rows and columns, the row count and the placement of the page.
#include <gtest/gtest.h>

#include "document_fixture.h"

// A nonzero size gets size / 16 + 1 rows, so the end position at offset size has a row: 16 bytes
// take 2. The INT_MAX case checks that the count does not overflow.
TEST(RowArithmetic, RowCountKeepsARowForTheEndPosition) {
    const struct {
        int size, rows;
    } cases[] = {
        {0, 0}, {1, 1}, {15, 1}, {16, 2}, {17, 2}, {32, 3}, {0x7FFFFFFF, 0x7FFFFFFF / 16 + 1},
    };
    for (const auto& c : cases) {
        editor = Editor();
        editor.document.size = c.size;
        editor.recountRows();
        EXPECT_EQ(editor.document.rowCount, c.rows) << "size " << c.size;
    }
}

// offsetOf is row * 16 + column, lowered to size when above it but never raised. (2, 5) gives 37,
// (2, 8) would give 40, and (-2, 3) stays -29.
TEST(RowArithmetic, OffsetOfIsCappedAtSizeOnlyAbove) {
    editor = Editor();
    editor.document.size = 40;
    const struct {
        int row, column, offset;
    } cases[] = {
        {0, 0, 0},     {2, 5, 37},
        {2, 8, 40},    {3, 0, 40},
        {1000, 3, 40}, {-1, 0, -16},
        {-2, 3, -29},  {0x7FFFFFFF / 16 + 30, 0, 40},  // a row past the end beyond INT_MAX bytes
    };
    for (const auto& c : cases) EXPECT_EQ(editor.offsetOf(c.row, c.column), c.offset) << c.row << "," << c.column;
}

TEST(RowArithmetic, RowAndColumnOfAnOffset) {
    editor = Editor();
    editor.document.size = 40;
    const struct {
        int offset, row, column;
    } cases[] = {
        {0, 0, 0}, {15, 0, 15}, {16, 1, 0}, {37, 2, 5}, {40, 2, 8},
    };
    for (const auto& c : cases) {
        int row = -1, column = -1;
        editor.rowColumnOf(c.offset, row, column);
        EXPECT_EQ(row, c.row) << "offset " << c.offset;
        EXPECT_EQ(column, c.column) << "offset " << c.offset;
    }
    EXPECT_EQ(editor.rowOf(-17), -1);  // truncation toward zero
}

// The page is 25 rows. A row with a full page after it goes to the top, so 10 shows 10..35. Row 90
// shows the last page, 75..100, with the cursor kept on 90. A row at or past the end puts the
// cursor on the page's top row. Negative rows clamp to 0.
TEST(GoToRow, ShowsTheRowOrTheLastPage) {
    const struct {
        int rowCount, row, top, bottom, cursor;
    } cases[] = {
        {0, 0, 0, 0, 0},         {100, 90, 75, 100, 90}, {100, 120, 75, 100, 75},
        {100, 100, 75, 100, 75}, {100, 10, 10, 35, 10},  {100, -5, 0, 25, 0},
        {10, 200, 0, 10, 0},     {10, 4, 0, 10, 4},      {25, 0, 0, 25, 0},
    };
    for (const auto& c : cases) {
        editor = Editor();
        editor.document.rowCount = c.rowCount;
        editor.goToRow(c.row);
        EXPECT_EQ(editor.topRow, c.top) << c.rowCount << " rows, row " << c.row;
        EXPECT_EQ(editor.bottomRow, c.bottom) << c.rowCount << " rows, row " << c.row;
        EXPECT_EQ(editor.cursorRow, c.cursor) << c.rowCount << " rows, row " << c.row;
    }
}
