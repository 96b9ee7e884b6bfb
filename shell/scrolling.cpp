// The main window's vertical scroll bar: moving the page by line, page, thumb, top and bottom.
#include <windows.h>

#include "model/editor.h"
#include "panes/panes.h"
#include "shell/scroll_bar.h"
#include "shell/shell.h"

namespace {

// Cuts a page that would run past the document back to its last page.
void keepPageInDocument() {
    const int rowCount = editor.document.rowCount;
    editor.bottomRow = editor.topRow + editor.visibleRows;
    if (editor.bottomRow > rowCount) {
        editor.bottomRow = rowCount;
        editor.topRow = rowCount - editor.visibleRows;
        if (editor.topRow < 0) editor.topRow = 0;
    }
}

void moveCursorToStart() {
    editor.topRow = 0;
    editor.bottomRow = editor.document.rowCount < editor.visibleRows ? editor.document.rowCount : editor.visibleRows;
    editor.cursorRow = 0;
    editor.cursorOffset = 0;
    editor.cursorScreenRow = 0;
    editor.cursorColumn = 0;
    editor.cursorDigit = 0;
}

void moveCursorToEnd() {
    const int rowCount = editor.document.rowCount;
    const int size = editor.document.size;
    editor.bottomRow = rowCount;
    editor.topRow = rowCount - editor.visibleRows;
    if (editor.topRow < 0) editor.topRow = 0;
    editor.cursorDigit = 0;
    if (size <= 0) {
        // An empty document has no last row: its end position is offset 0.
        editor.cursorRow = 0;
        editor.cursorOffset = 0;
        editor.cursorScreenRow = 0;
        editor.cursorColumn = 0;
        return;
    }
    editor.cursorRow = editor.bottomRow - 1;
    editor.cursorOffset = size;
    editor.cursorScreenRow = editor.cursorRow - editor.topRow;
    editor.cursorColumn = size - editor.cursorRow * editor.bytesPerRow;
}

}  // namespace

LRESULT scrollView(HWND mainWindow, WPARAM wParam) {
    const int rowCount = editor.document.rowCount;
    int position = GetScrollPos(mainWindow, SB_VERT);
    switch (LOWORD(wParam)) {
    case SB_LINEUP:
        if (editor.topRow <= 0) return 0;
        editor.topRow -= 1;
        editor.bottomRow -= 1;
        position = scrollPosForRow(editor.topRow, rowCount);
        break;
    case SB_LINEDOWN:
        // A page already reaching past the end (placed by repositionPage) does not scroll on into blank rows.
        if (editor.bottomRow >= rowCount) return 0;
        editor.topRow += 1;
        editor.bottomRow += 1;
        position = scrollPosForRow(editor.topRow, rowCount);
        break;
    case SB_PAGEUP:
        // Only whole pages: more than a page must lie above the view.
        if (editor.topRow - editor.visibleRows <= 0) return 0;
        editor.topRow -= editor.visibleRows;
        editor.bottomRow -= editor.visibleRows;
        position = scrollPosForRow(editor.topRow, rowCount);
        break;
    case SB_PAGEDOWN:
        if (editor.bottomRow + editor.visibleRows >= rowCount) return 0;
        editor.topRow += editor.visibleRows;
        editor.bottomRow += editor.visibleRows;
        position = scrollPosForRow(editor.topRow, rowCount);
        break;
    case SB_THUMBTRACK:
        position = HIWORD(wParam);
        editor.topRow = rowForScrollPos(position, rowCount);
        keepPageInDocument();
        break;
    case SB_TOP:
        moveCursorToStart();
        position = 0;
        break;
    case SB_BOTTOM:
        moveCursorToEnd();
        position = scrollPosForRow(rowCount, rowCount);
        break;
    default:  // SB_THUMBPOSITION, SB_ENDSCROLL and the rest keep the position
        break;
    }
    // The cursor keeps its byte: its screen row follows the page, on it or off it.
    editor.cursorScreenRow = editor.cursorRow - editor.topRow;
    SetScrollPos(mainWindow, SB_VERT, position, TRUE);
    // The main window does not clip its children, so this repaints the panes as well.
    InvalidateRect(mainWindow, nullptr, TRUE);
    focusActivePane();
    return 0;
}
