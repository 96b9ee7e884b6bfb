// Cursor moves, page placement and hit testing, as state: with no pane windows
// nothing is drawn, so these run without a display.
#include <gtest/gtest.h>

#include <string>

#include "panes/cursor.h"
#include "unit/document_fixture.h"

namespace {

// Drives the editor's cursor commands against documents of counting bytes and checks the resulting
// cursor and page state, along with the mapping from pixels to cells. Each case rebuilds the
// global editor through place, runs one command, then compares a single text rendering of every
// cursor field, so a failure shows all of them at once. As the expected values show, rows hold 16
// bytes and a page spans topRow to topRow plus 25. Every move must also keep offset equal to row
// times bytesPerRow plus column.
struct Place {
    int offset, topRow;
};

// The expected cursor fields after a move: topRow and bottomRow bound the page, and digit is the
// digit within the cell.
struct State {
    int offset, row, column, screenRow, topRow, bottomRow, digit;
};

// Loads size counting bytes and puts the cursor on offset, with the page starting at topRow. Row,
// column and screen row are derived from the offset, so they agree with it. The screen row may
// fall outside the page, which is how the scrolled-page cases are built: offset 50 with topRow 40
// gives row 3, column 2 and screen row -37.
void place(int size, Place at, int digit = 0, int activePane = 0, int octalMode = 0) {
    loadDocument(countingBytes(size));
    editor.cursorOffset = at.offset;
    editor.rowColumnOf(at.offset, editor.cursorRow, editor.cursorColumn);
    editor.topRow = at.topRow;
    editor.bottomRow = at.topRow + editor.visibleRows;
    editor.cursorScreenRow = editor.cursorRow - at.topRow;
    editor.cursorDigit = digit;
    editor.activePane = activePane;
    editor.octalMode = octalMode;
}

// Uses the same layout as describe(State), so one string comparison reports every mismatched field
// together.
std::string describe() {
    return "offset " + std::to_string(editor.cursorOffset) + " row " + std::to_string(editor.cursorRow) + " column " +
           std::to_string(editor.cursorColumn) + " screen " + std::to_string(editor.cursorScreenRow) + " page " +
           std::to_string(editor.topRow) + ".." + std::to_string(editor.bottomRow) + " digit " +
           std::to_string(editor.cursorDigit);
}

std::string describe(const State& s) {
    return "offset " + std::to_string(s.offset) + " row " + std::to_string(s.row) + " column " +
           std::to_string(s.column) + " screen " + std::to_string(s.screenRow) + " page " + std::to_string(s.topRow) +
           ".." + std::to_string(s.bottomRow) + " digit " + std::to_string(s.digit);
}

}  // namespace

// At a page edge, a move scrolls by exactly one row: leaving row 24 of page 0..25 moves the page
// to 1..26 with the cursor on screen row 24. On the end position (offset equal to size), right
// cannot advance and moves to the cell's last digit instead: 1 in hex, 2 in octal, and 0 in the
// ASCII pane.
TEST(CursorMoves, StepAndScrollByOneRowAtThePageEdges) {
    const struct {
        const char* name;
        void (*move)();
        int size;
        Place at;
        int digit, activePane, octalMode;
        // A down move whose target lies past the end position leaves every field unchanged. With
        // 20 bytes, offset 10 plus 16 is 26, so the cursor stays, while offset 4 reaches 20
        // exactly and moves.
        State after;
    } cases[] = {
        {"left within a row", cursorLeft, 40, {5, 0}, 1, 0, 0, {4, 0, 4, 0, 0, 25, 1}},
        {"left wraps to the row above", cursorLeft, 40, {32, 0}, 0, 0, 0, {31, 1, 15, 1, 0, 25, 0}},
        {"left at offset 0 resets the digit", cursorLeft, 40, {0, 0}, 1, 0, 0, {0, 0, 0, 0, 0, 25, 0}},
        {"left off the page's first cell", cursorLeft, 1000, {160, 10}, 0, 0, 0, {159, 9, 15, 0, 9, 34, 0}},
        {"right within a row", cursorRight, 40, {5, 0}, 0, 0, 0, {6, 0, 6, 0, 0, 25, 0}},
        {"right wraps to the next row", cursorRight, 40, {31, 0}, 0, 0, 0, {32, 2, 0, 2, 0, 25, 0}},
        {"right onto the end position", cursorRight, 40, {39, 0}, 0, 0, 0, {40, 2, 8, 2, 0, 25, 0}},
        {"right on the end position, hex", cursorRight, 40, {40, 0}, 0, 0, 0, {40, 2, 8, 2, 0, 25, 1}},
        {"right on the end position, octal", cursorRight, 40, {40, 0}, 0, 0, 1, {40, 2, 8, 2, 0, 25, 2}},
        {"right on the end position, ASCII pane", cursorRight, 40, {40, 0}, 0, 2, 0, {40, 2, 8, 2, 0, 25, 0}},
        {"right off the page's last cell", cursorRight, 1000, {399, 0}, 0, 0, 0, {400, 25, 0, 24, 1, 26, 0}},
        {"up within the page", cursorUp, 40, {20, 0}, 1, 0, 0, {4, 0, 4, 0, 0, 25, 1}},
        {"up on row 0", cursorUp, 40, {5, 0}, 0, 0, 0, {5, 0, 5, 0, 0, 25, 0}},
        {"up off the page's first row", cursorUp, 1000, {115, 7}, 0, 0, 0, {99, 6, 3, 0, 6, 31, 0}},
        {"down within the page", cursorDown, 40, {5, 0}, 0, 0, 0, {21, 1, 5, 1, 0, 25, 0}},
        {"down onto the end position", cursorDown, 20, {4, 0}, 0, 0, 0, {20, 1, 4, 1, 0, 25, 0}},
        {"down past the end position", cursorDown, 20, {10, 0}, 0, 0, 0, {10, 0, 10, 0, 0, 25, 0}},
        {"down on the last row", cursorDown, 40, {33, 0}, 0, 0, 0, {33, 2, 1, 2, 0, 25, 0}},
        {"down off the page's last row", cursorDown, 1000, {386, 0}, 0, 0, 0, {402, 25, 2, 24, 1, 26, 0}},
        // The scroll bar moved the page away: the cursor's row first becomes the top row.
        {"page scrolled below the cursor", cursorRight, 1000, {50, 40}, 0, 0, 0, {51, 3, 3, 0, 3, 28, 0}},
        {"page scrolled above the cursor", cursorLeft, 1000, {900, 2}, 0, 0, 0, {899, 56, 3, 0, 56, 81, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        place(c.size, c.at, c.digit, c.activePane, c.octalMode);
        c.move();
        State expected = c.after;
        EXPECT_EQ(describe(), describe(expected));
        // With 16-byte rows, offset 402 is row 25, column 2.
        EXPECT_EQ(editor.cursorOffset, editor.cursorRow * editor.bytesPerRow + editor.cursorColumn);
    }
}

// Row 25 equals bottomRow, so the cursor counts as on the page. Up goes straight to row 24 and the
// page stays 0..25, instead of row 25 first being put on top.
TEST(CursorMoves, ACursorJustBelowThePageIsNotRepositionedFirst) {
    place(1000, {400, 0});  // row 25 = bottomRow
    cursorUp();
    State expected{384, 24, 0, 24, 0, 25, 0};
    EXPECT_EQ(describe(), describe(expected));
}

// The screen row is set wrong on purpose before the call. repositionPage recomputes it as 0 from
// the cursor row and moves the page to 2..27, a full 25 rows, even though 40 bytes fill only rows
// 0 to 2.
TEST(RepositionPage, PutsTheCursorRowOnTopWithoutCuttingThePage) {
    place(40, {37, 0});
    editor.cursorScreenRow = 9;
    repositionPage();
    State expected{37, 2, 5, 0, 2, 27, 0};
    EXPECT_EQ(describe(), describe(expected));
}

// With 8-pixel characters and 16-pixel lines, pane kind 0 changes column every 24 pixels and kind
// 1 every 32. Kind 2 first changes at x = 16, and x = 135 is still column 15. Rows are y divided
// by 16, clamped to columns 0 to 15 and to the page's screen rows: y = 1000 on page 0..3 gives row
// 2, and an empty page gives row 0.
TEST(HitTest, MapsPixelsToCellsClampedToThePage) {
    const struct {
        int x, y, paneKind;
        int topRow, bottomRow;
        int screenRow, column;
    } cases[] = {
        {0, 0, 0, 0, 25, 0, 0},
        {23, 0, 0, 0, 25, 0, 0},
        {24, 0, 0, 0, 25, 0, 1},
        {1000, 0, 0, 0, 25, 0, 15},
        {5, 40, 0, 0, 25, 2, 0},
        {31, 0, 1, 0, 25, 0, 0},
        {32, 0, 1, 0, 25, 0, 1},
        {0, 0, 2, 0, 25, 0, 0},
        {15, 0, 2, 0, 25, 0, 0},
        {16, 0, 2, 0, 25, 0, 1},
        {135, 0, 2, 0, 25, 0, 15},
        {-40, -5, 0, 0, 25, 0, 0},
        {0, 1000, 0, 0, 3, 2, 0},
        {0, 24 * 16 + 3, 0, 40, 65, 24, 0},
        {0, 25 * 16 + 5, 0, 40, 65, 24, 0},
        {0, 100, 0, 0, 0, 0, 0},  // empty document
    };
    for (const auto& c : cases) {
        // Each case starts from a default Editor, so only the metrics and page set here affect the
        // result.
        editor = Editor();
        editor.charWidth = 8;
        editor.lineHeight = 16;
        editor.topRow = c.topRow;
        editor.bottomRow = c.bottomRow;
        // Seeded with -9 so a case fails if hitTest leaves either output unwritten.
        int screenRow = -9, column = -9;
        hitTest(c.x, c.y, c.paneKind, screenRow, column);
        EXPECT_EQ(screenRow, c.screenRow) << c.x << "," << c.y << " pane " << c.paneKind;
        EXPECT_EQ(column, c.column) << c.x << "," << c.y << " pane " << c.paneKind;
    }
}

// With charWidth and lineHeight left as a fresh Editor has them, any point must still land on
// screen row 0, column 0.
TEST(HitTest, WithoutFontMetricsFallsOnTheFirstCell) {
    editor = Editor();
    editor.bottomRow = 25;
    int screenRow = -9, column = -9;
    hitTest(50, 50, 0, screenRow, column);
    EXPECT_EQ(screenRow, 0);
    EXPECT_EQ(column, 0);
}
