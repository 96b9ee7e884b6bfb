// What follows an edit of the document: the model has changed the bytes and the
// cursor; the view catches up here.
#include <windows.h>

#include "model/editor.h"
#include "model/undo_history.h"
#include "panes/cursor.h"
#include "panes/rendering.h"
#include "shell/scroll_bar.h"
#include "shell/shell.h"

void documentEdited(int result) {
    if (result == editPageMoved) repaintPanes();
    if (result != editUnchanged) {
        // The scroll bar follows the document's new length and the cursor's row, and
        // the offset pane the number of digits its offsets now need.
        updateScrollRange();
        SetScrollPos(editor.mainWindow, SB_VERT, scrollPosForRow(editor.cursorRow, editor.document.rowCount), TRUE);
        fitLayoutToDocument();
    }
    // The main window does not clip its children, so this repaints the panes as well.
    InvalidateRect(editor.mainWindow, nullptr, TRUE);
}

int deleteSelectionUndoably() {
    int start = 0;
    int count = 0;
    if (editor.selectedBytes(start, count)) undoHistory.recordDeletion(editor.document, start, count);
    return editor.deleteSelection();
}

void insertZerosUndoably(int count) {
    const int sizeBefore = editor.document.size;
    int at = editor.cursorOffset;
    if (at < 0) at = 0;
    if (at > sizeBefore) at = sizeBefore;
    const int result = editor.insertZeros(count);
    if (result != editUnchanged) undoHistory.recordInsertion(editor.document, at, editor.document.size - sizeBefore);
    documentEdited(result);
}

void deleteSelectedBytes() {
    if (!editor.hasSelection()) return;
    unpaintSelection();
    documentEdited(deleteSelectionUndoably());
    editor.clearSelection();
}
