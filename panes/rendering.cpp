/*
 * Draws the panes' text. During WM_PAINT the offset, data and ASCII rows are drawn whole. Outside
 * painting, single cells for the cursor and selection are drawn through GetDC. The cursor is one
 * call that reaches all three panes: the row's offset label, the digit (or whole cell) in the data
 * pane and the character in the ASCII pane. Erasing redraws the same cells in the normal colours.
 * The selection spans from the cursor to the anchor, both held as screen row and column, whichever
 * comes first. Positions are in character units, turned into pixels by charWidth and lineHeight. A
 * cell whose offset fails inBuffer draws blank.
 */
#include "panes/rendering.h"

#include <cstdio>
#include <string>

#include "model/buffer.h"
#include "model/codecs.h"
#include "model/editor.h"
#include "panes/panes.h"

namespace {

// Whether the byte at offset can be read; anything else draws as a blank cell.
bool inBuffer(int offset) {
    // The check is against documentBufferCapacity alone; rowBytes adds the document-size check.
    return offset >= 0 && offset < documentBufferCapacity();
}

int cellWidth() {
    // Two hex digits or three octal digits, plus a separating space.
    return editor.octalMode ? 4 : 3;
}

void drawText(HDC context, int screenRow, int position, const char* text, int length) {
    // Character units to pixels: position 4 with charWidth 8 draws at x = 32.
    TextOutA(context, position * editor.charWidth, screenRow * editor.lineHeight, text, length);
}

void useColors(HDC context, COLORREF text, COLORREF background) {
    SelectObject(context, editor.font);
    SetTextColor(context, text);
    SetBkColor(context, background);
}

void useCursorColors(HDC context, bool highlight, COLORREF cursorColor) {
    // The cursor shows as background-coloured text on the cursor colour.
    if (highlight) useColors(context, editor.backgroundColor, cursorColor);
    else useColors(context, editor.textColor, editor.backgroundColor);
}

// How many bytes of the document the row holds, from its first offset on.
int rowBytes(int row, int& first) {
    first = editor.offsetOf(row, 0);
    int count = 0;
    while (count < editor.bytesPerRow && first + count < editor.document.size && inBuffer(first + count)) ++count;
    return count;
}

void drawPaneCursor(int screenRow, int column, int offset, int digit, bool highlight) {
    HWND windows[3] = {offsetPane.window, hexPane.window, asciiPane.window};
    for (int pane = 0; pane < 3; ++pane) {
        if (windows[pane] == nullptr) continue;  // the first paints run before every pane exists
        HDC context = GetDC(windows[pane]);
        // A pane whose device context cannot be had is skipped.
        if (context == nullptr) continue;
        if (pane == 0) drawOffsetCursorCell(context, screenRow, column, offset, highlight);
        else if (pane == 1) drawDataCursorCell(context, screenRow, column, offset, digit, highlight);
        else drawAsciiCursorCell(context, screenRow, column, offset, highlight);
        ReleaseDC(windows[pane], context);
    }
}

void drawSelection(COLORREF text, COLORREF background) {
    if (!editor.hasSelection()) return;
    int startRow = editor.cursorScreenRow;
    int startColumn = editor.cursorColumn;
    int startOffset = editor.cursorOffset;
    int endRow = editor.anchorScreenRow;
    int endColumn = editor.anchorColumn;
    // Puts the earlier cell first. When the cursor comes first, its own offset starts the run.
    // Otherwise the anchor's offset is derived from its page position.
    if (endRow < startRow || (endRow == startRow && endColumn < startColumn)) {
        startRow = editor.anchorScreenRow;
        startColumn = editor.anchorColumn;
        startOffset = editor.offsetOf(editor.topRow + editor.anchorScreenRow, editor.anchorColumn);
        endRow = editor.cursorScreenRow;
        endColumn = editor.cursorColumn;
    }

    HDC dataContext = hexPane.window ? GetDC(hexPane.window) : nullptr;
    HDC asciiContext = asciiPane.window ? GetDC(asciiPane.window) : nullptr;
    if (dataContext) useColors(dataContext, text, background);
    if (asciiContext) useColors(asciiContext, text, background);

    // Rows off the page would be clipped anyway; the one partly shown under it is drawn.
    int firstRow = startRow < 0 ? 0 : startRow;
    // lastRow is inclusive, so screen row visibleRows, the one partly shown, is drawn too.
    int lastRow = endRow > editor.visibleRows ? editor.visibleRows : endRow;
    int radix = editor.octalMode ? 8 : 16;
    for (int row = firstRow; row <= lastRow; ++row) {
        int fromColumn = row == startRow ? startColumn : 0;
        int toColumn = row == endRow ? endColumn : editor.bytesPerRow - 1;
        for (int column = fromColumn; column <= toColumn; ++column) {
            // Counts cells from the start cell across rows. With 16 per row and a start at screen
            // row 1, column 14, the cell at row 2, column 1 is 16 + 1 - 14 = 3 past the start
            // offset.
            long long position = static_cast<long long>(row - startRow) * editor.bytesPerRow + column - startColumn;
            long long offset = startOffset + position;
            // An offset outside the int range becomes -1, which draws as a blank cell.
            int cellOffset = offset < 0 || offset > 0x7FFFFFFF ? -1 : static_cast<int>(offset);
            char cell[8];
            cellText(cellOffset, cell, radix);
            // The last cell of the selection or of a row drops its trailing space, so the
            // highlight does not run into the gap after it.
            bool last = (row == endRow && column == endColumn) || column == editor.bytesPerRow - 1;
            int length = cellWidth() - (last ? 1 : 0);
            // Matches drawDataRow's layout: cell width times column, after the one-character
            // margin.
            if (dataContext) drawText(dataContext, row, cellWidth() * column + 1, cell, length);
            char shown = inBuffer(cellOffset) ? displayChar(editor.document.data[cellOffset]) : ' ';
            if (asciiContext) drawText(asciiContext, row, column + 1, &shown, 1);
        }
    }
    if (dataContext) ReleaseDC(hexPane.window, dataContext);
    if (asciiContext) ReleaseDC(asciiPane.window, asciiContext);
}

}  // namespace

void drawOffsetRow(int row, HDC context, int screenRow, int startPosition) {
    char label[16];
    unsigned offset = static_cast<unsigned>(row) * static_cast<unsigned>(editor.bytesPerRow);
    // Pads to at least four hex digits, as OffsetPane reserves: row 3 at 16 per row draws "  30".
    int length = std::snprintf(label, sizeof label, "%4X", offset);
    drawText(context, screenRow, startPosition, label, length);
}

void drawDataRow(int row, HDC context, int screenRow, int startPosition) {
    int first = 0;
    int count = rowBytes(row, first);
    // One character more than the cells, for the encoder's terminator. For 16 bytes in hex that is
    // 49, of which 48 are drawn after the pop_back.
    std::string text(static_cast<size_t>(cellWidth()) * editor.bytesPerRow + 1, ' ');
    if (count > 0) {
        if (editor.octalMode) octalEncode(&text[0], editor.document.data + first, count);
        else hexEncode(&text[0], editor.document.data + first, count);
        text[static_cast<size_t>(cellWidth()) * count] = ' ';  // blank cells follow the encoder's terminator
    }
    text.pop_back();
    drawText(context, screenRow, startPosition, text.c_str(), static_cast<int>(text.size()));
}

void drawAsciiRow(int row, HDC context, int screenRow, int startPosition) {
    int first = 0;
    int count = rowBytes(row, first);
    // Columns past the row's last byte stay blank.
    std::string text(static_cast<size_t>(editor.bytesPerRow), ' ');
    for (int column = 0; column < count; ++column)
        text[static_cast<size_t>(column)] = displayChar(editor.document.data[first + column]);
    drawText(context, screenRow, startPosition, text.c_str(), static_cast<int>(text.size()));
}

// The whole label of the cursor's row changes colour, whatever the column.
void drawOffsetCursorCell(HDC context, int screenRow, int /*column*/, int offset, bool highlight) {
    useCursorColors(context, highlight, editor.inactiveCursorColor);
    // The label is drawn at position 1 for the cursor's row, as paintPane does, so it covers the
    // painted label.
    drawOffsetRow(editor.rowOf(offset), context, screenRow, 1);
}

void drawDataCursorCell(HDC context, int screenRow, int column, int offset, int digit, bool highlight) {
    // An unfocused data pane shows the whole cell in the inactive colour; a focused one shows only
    // the digit being typed.
    bool focused = editor.activePane == paneKindData;
    useCursorColors(context, highlight, focused ? editor.activeCursorColor : editor.inactiveCursorColor);
    int start = cellWidth() * column + 1;
    int digits = cellWidth() - 1;
    char cell[8];
    cellText(offset, cell, editor.octalMode ? 8 : 16);
    if (!focused) {
        drawText(context, screenRow, start, cell, digits);
        return;
    }
    // While typing, the cursor is the one digit the next keystroke replaces. In the
    // hexadecimal layout every digit but the first is the last (octal can leave a 2).
    if (!editor.octalMode && digit != 0) digit = digits - 1;
    // In the hex cell "4F" with digit 1, only 'F' is drawn, one character to the right of the
    // cell's start.
    if (digit >= 0 && digit < digits) drawText(context, screenRow, start + digit, cell + digit, 1);
}

void drawAsciiCursorCell(HDC context, int screenRow, int column, int offset, bool highlight) {
    useCursorColors(context, highlight,
                    editor.activePane == paneKindAscii ? editor.activeCursorColor : editor.inactiveCursorColor);
    // Drawn at column + 1, after the same margin as drawAsciiRow.
    char shown = inBuffer(offset) ? displayChar(editor.document.data[offset]) : ' ';
    drawText(context, screenRow, column + 1, &shown, 1);
}

void drawCursor(int screenRow, int column, int offset, int digit) {
    drawPaneCursor(screenRow, column, offset, digit, true);
}

void eraseCursor(int screenRow, int column, int offset, int digit) {
    drawPaneCursor(screenRow, column, offset, digit, false);
}

void cellText(int offset, char* out, int radix) {
    bool octal = radix == 8;
    // A blank cell is width spaces and a terminator, so out needs room for 5 characters; the
    // callers here pass 8.
    if (!inBuffer(offset)) {
        int width = octal ? 4 : 3;
        for (int i = 0; i < width; ++i) out[i] = ' ';
        out[width] = '\0';
        return;
    }
    if (octal) octalEncode(out, editor.document.data + offset, 1);
    else hexEncode(out, editor.document.data + offset, 1);
}

void paintSelection() {
    // The selection shows as background-coloured text on the selection colour; unpaintSelection
    // redraws the same cells in the normal colours.
    drawSelection(editor.backgroundColor, editor.selectionColor);
}

void unpaintSelection() {
    drawSelection(editor.textColor, editor.backgroundColor);
}
