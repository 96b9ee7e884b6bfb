// Undo and redo: the model takes the document a step back or forward; the cursor
// goes to the first byte the step changed and the view follows as after any edit.
#include <windows.h>

#include "model/editor.h"
#include "model/undo_history.h"
#include "panes/panes.h"
#include "shell/scroll_bar.h"
#include "shell/shell.h"

namespace {

void showChangeAt(int offset)
{
    if (offset < 0) return;  // nothing to take back or make again
    // The selection is kept relative to the page, which moves.
    editor.anchorScreenRow = -1;
    editor.anchorColumn = -1;
    moveCursorToOffset(offset);
    documentEdited(editChanged);
    // documentEdited follows the cursor's row; the page's top is what Find shows.
    SetScrollPos(editor.mainWindow, SB_VERT, scrollPosForRow(editor.topRow, editor.document.rowCount), TRUE);
}

}  // namespace

void undoCommand()
{
    showChangeAt(undoHistory.undo(editor));
    focusActivePane();
}

void redoCommand()
{
    showChangeAt(undoHistory.redo(editor));
    focusActivePane();
}
