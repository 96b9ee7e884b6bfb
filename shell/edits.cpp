// What follows an edit of the document: the model has changed the bytes and the
// cursor; the view catches up here.
#include <windows.h>

#include "model/editor.h"
#include "panes/cursor.h"
#include "panes/rendering.h"
#include "shell/scroll_bar.h"
#include "shell/shell.h"

void documentEdited(int result)
{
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

void deleteSelectedBytes()
{
    if (!editor.hasSelection()) return;
    unpaintSelection();
    documentEdited(editor.deleteSelection());
    editor.clearSelection();
}
