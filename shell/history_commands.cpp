// Undo and redo: the model takes the document a step back or forward; the cursor
// goes to the first byte the step changed and the view follows as after any edit.
#include <windows.h>

#include "model/editor.h"
#include "model/undo_history.h"
#include "panes/panes.h"
#include "shell/scroll_bar.h"
#include "shell/shell.h"

namespace {

void showChangeAt(int offset) {
    if (offset < 0) return;  // nothing to take back or make again
    // The selection is kept relative to the page, which moves.
    editor.clearSelection();
    editor.cursorOffset = offset;
    editor.cursorDigit = 0;
    // The view follows the new length as after any edit, then shows the change as Find shows a hit.
    documentEdited(editChanged);
    showCursorRow(editor.mainWindow);
}

}  // namespace

void undoCommand() {
    showChangeAt(undoHistory.undo(editor));
    focusActivePane();
}

void redoCommand() {
    showChangeAt(undoHistory.redo(editor));
    focusActivePane();
}
