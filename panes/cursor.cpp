/*
 * Moves the cursor by byte and by row while keeping the page, topRow up to bottomRow, around it.
 * Each move changes cursorOffset, cursorRow, cursorColumn and cursorScreenRow together, so that
 * the screen row stays the cursor's row less topRow. Each move first brings the page back to the
 * cursor and erases the cursor cell in all three panes. It then moves and draws the cell again.
 * When a move crosses the page's edge, topRow and bottomRow shift by one and repaintPanes redraws
 * everything. hitTest turns a pixel in a pane into a screen row and column on that page.
 */
#include "panes/cursor.h"

#include <windows.h>

#include "model/editor.h"
#include "panes/panes.h"
#include "panes/rendering.h"

namespace {

void eraseCurrentCursor() {
    eraseCursor(editor.cursorScreenRow, editor.cursorColumn, editor.cursorOffset, editor.cursorDigit);
}

void drawCurrentCursor() {
    drawCursor(editor.cursorScreenRow, editor.cursorColumn, editor.cursorOffset, editor.cursorDigit);
}

// High is checked before low, so low wins when the range is empty: clamp(5, 0, -1) gives -1, then
// 0. This keeps hitTest at 0 on an empty page.
int clamp(int value, int low, int high) {
    if (value > high) value = high;
    return value < low ? low : value;
}

}  // namespace

// The scroll bar can move the page away from the cursor; every move starts by bringing it back.
void bringPageToCursor() {
    if (editor.cursorRow < editor.topRow || editor.cursorRow > editor.bottomRow) repositionPage();
}

void repaintPanes() {
    // A null window would mean every window on the desktop to InvalidateRect.
    HWND panes[3] = {offsetPane.window, hexPane.window, asciiPane.window};
    // Every pane is invalidated before any is painted, so each UpdateWindow paints its pane in
    // full at once.
    for (HWND pane : panes)
        if (pane != nullptr) InvalidateRect(pane, nullptr, TRUE);
    for (HWND pane : panes)
        if (pane != nullptr) UpdateWindow(pane);
}

void hitTest(int x, int y, int paneKind, int& screenRow, int& column) {
    int charWidth = editor.charWidth;
    // A zero line height gives row 0 instead of dividing by zero.
    screenRow = editor.lineHeight > 0 ? y / editor.lineHeight : 0;
    // Data cells are 3 characters wide in hex and 4 in octal, and ASCII cells are 1 wide after a
    // one-character margin, hence the -1. With charWidth 8 and x 50, hex gives 50/24 = 2 and ASCII
    // gives 50/8 - 1 = 5.
    if (charWidth <= 0) column = 0;
    else if (paneKind == paneKindHex) column = x / (3 * charWidth);
    else if (paneKind == paneKindOctal) column = x / (4 * charWidth);
    else column = x / charWidth - 1;
    column = clamp(column, 0, editor.bytesPerRow - 1);
    // Keeps the row on the page: with topRow 10 and bottomRow 30 it lies in 0..19.
    screenRow = clamp(screenRow, 0, editor.bottomRow - editor.topRow - 1);
}

void repositionPage() {
    editor.putCursorRowOnTop();
    repaintPanes();
}

void cursorUp() {
    bringPageToCursor();
    // Row 0 has nothing above it.
    if (editor.cursorRow == 0) return;
    eraseCurrentCursor();
    // At the page's top row the page scrolls up one row and the screen row stays where it was.
    if (editor.cursorRow == editor.topRow) {
        editor.topRow -= 1;
        editor.bottomRow -= 1;
        repaintPanes();
    } else {
        editor.cursorScreenRow -= 1;
    }
    editor.cursorRow -= 1;
    // The same column one row up: with 16 bytes per row, offset 0x25 becomes 0x15.
    editor.cursorOffset -= editor.bytesPerRow;
    drawCurrentCursor();
}

void cursorDown() {
    bringPageToCursor();
    // The offset sum is widened so that it cannot overflow. The end position itself (offset equal
    // to size) may be reached, but nothing beyond it. With size 0x30 and 16 per row, offset 0x25
    // stays put because 0x35 > 0x30.
    if (editor.cursorRow >= editor.bottomRow || editor.cursorRow >= editor.document.rowCount - 1 ||
        static_cast<long long>(editor.cursorOffset) + editor.bytesPerRow > editor.document.size)
        return;
    eraseCurrentCursor();
    if (editor.cursorRow + 1 == editor.bottomRow) {
        editor.topRow += 1;
        editor.bottomRow += 1;
        repaintPanes();
    } else {
        editor.cursorScreenRow += 1;
    }
    editor.cursorRow += 1;
    editor.cursorOffset += editor.bytesPerRow;
    drawCurrentCursor();
}

void cursorLeft() {
    bringPageToCursor();
    // At offset 0 the move stays put; the digit goes back to the first, since digitLeft set it to
    // the last before calling.
    if (editor.cursorOffset == 0) {
        editor.cursorDigit = 0;
        drawCurrentCursor();
        return;
    }
    eraseCurrentCursor();
    if (editor.cursorScreenRow == 0 && editor.cursorColumn == 0) {
        // First cell of the page: scroll back one row; the repaint draws the cursor.
        editor.cursorRow -= 1;
        editor.topRow -= 1;
        editor.bottomRow -= 1;
        editor.cursorColumn = editor.bytesPerRow - 1;
        editor.cursorOffset -= 1;
        repaintPanes();
        return;
    }
    // Column 0 wraps to the last column of the row above.
    if (editor.cursorColumn == 0) {
        editor.cursorRow -= 1;
        editor.cursorScreenRow -= 1;
        editor.cursorColumn = editor.bytesPerRow - 1;
    } else {
        editor.cursorColumn -= 1;
    }
    editor.cursorOffset -= 1;
    drawCurrentCursor();
}

void cursorRight() {
    bringPageToCursor();
    // At the end position the cursor stays. In the data pane the digit returns to the last one (2
    // in octal, 1 in hex), since digitRight set it to 0 before calling.
    if (editor.cursorOffset >= editor.document.size) {
        if (editor.activePane == paneKindData) editor.cursorDigit = editor.octalMode == 1 ? 2 : 1;
        drawCurrentCursor();
        return;
    }
    eraseCurrentCursor();
    // bottomRow - 1 is the page's last row.
    if (editor.cursorRow == editor.bottomRow - 1 && editor.cursorColumn == editor.bytesPerRow - 1) {
        // Last cell of the page: scroll on one row; the repaint draws the cursor.
        editor.cursorRow += 1;
        editor.topRow += 1;
        editor.bottomRow += 1;
        editor.cursorColumn = 0;
        editor.cursorOffset += 1;
        repaintPanes();
        return;
    }
    if (editor.cursorColumn == editor.bytesPerRow - 1) {
        editor.cursorRow += 1;
        editor.cursorScreenRow += 1;
        editor.cursorColumn = 0;
    } else {
        editor.cursorColumn += 1;
    }
    editor.cursorOffset += 1;
    drawCurrentCursor();
}
