// The main window procedure: the command dispatcher, the scroll bar, the fixed size, the end.
#include <windows.h>

#include <cstdio>

#include "dialogs/dialogs.h"
#include "model/editor.h"
#include "model/settings.h"
#include "model/undo_history.h"
#include "panes/panes.h"
#include "panes/rendering.h"
#include "shell/clipboard.h"
#include "shell/scroll_bar.h"
#include "shell/shell.h"

namespace {

INT_PTR runDialog(HWND owner, const char* templateName, DLGPROC procedure) {
    return DialogBoxParamA(editor.instance, templateName, owner, procedure, 0);
}

void drawCursorHere() {
    drawCursor(editor.cursorScreenRow, editor.cursorColumn, editor.cursorOffset, editor.cursorDigit);
}

void dropSelection() {
    if (editor.hasSelection()) unpaintSelection();
    editor.clearSelection();
}

void find(HWND window) {
    dropSelection();
    runDialog(window, "FindDlg", findDialogProc);
    drawCursorHere();
    focusActivePane();
}

// Repeats the last search without the dialog, as its Ok would; with nothing to repeat
// it opens the dialog.
void findNext(HWND window) {
    if (editor.document.searchText[0] == '\0') {
        find(window);
        return;
    }
    dropSelection();
    searchAgain(window);
    drawCursorHere();
    focusActivePane();
}

// The page is placed anew, so a selection (kept relative to the page) would cover other bytes.
void goToOffset(HWND window) {
    dropSelection();
    runDialog(window, "GoToDlg", goToDialogProc);
    drawCursorHere();
    focusActivePane();
}

void insertChars() {
    const INT_PTR count = runDialog(editor.mainWindow, "HexInsertDlg", insertCharsDialogProc);
    if (count > 0) insertZerosUndoably(count > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(count));
    // The dialog leaves the keyboard with the main window, where keys do nothing.
    focusActivePane();
}

LRESULT changeFont(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    char faceName[32] = "";
    int height = 0;
    if (!pickFont(editor.font, faceName, height)) {
        // The chooser has no owner, so nothing gives the keyboard back to the panes when it closes.
        focusActivePane();
        return DefWindowProcA(window, message, wParam, lParam);
    }
    char heightText[16];
    std::snprintf(heightText, sizeof heightText, "%d", height);
    writeSetting("FontName", faceName);
    writeSetting("FontSize", heightText);
    computeLayout();
    SendMessageA(window, WM_EXITSIZEMOVE, 0, 0);
    InvalidateRect(window, nullptr, TRUE);
    return 0;
}

LRESULT runCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A command comes between typed bytes: a later byte starts a new step of undo. Not
    // so the view's own commands, which the window also sends itself whenever it is
    // moved or sized (a window manager may do so at any time) and which change no byte.
    const WORD command = LOWORD(wParam);
    if (command != commandHexView && command != commandOctalView) undoHistory.endTypingRun();
    switch (command) {
    case commandOpen: runOpenCommand(window); break;
    case commandSaveAs: runSaveAsCommand(window); break;
    case commandExit: PostQuitMessage(0); break;
    case commandFind: find(window); break;
    case commandAbout:
        runDialog(window, "AboutDlg", aboutDialogProc);
        focusActivePane();
        break;
    case commandCut: cutSelection(); break;
    case commandCopy: copySelection(); break;
    case commandPaste: pasteClipboard(); break;
    case commandInsertChars: insertChars(); break;
    case commandHexView: switchView(window, 0); break;
    case commandOctalView: switchView(window, 1); break;
    case commandChangeFont: return changeFont(window, message, wParam, lParam);
    case commandChangeColors: runDialog(window, "HexColorsDlg", colorsDialogProc); break;
    case commandCloseEditor:
        DestroyWindow(editor.mainWindow);
        editor.mainWindow = nullptr;
        break;
    default: break;
    }
    return 0;
}

LRESULT runRequest(HWND window, WPARAM what) {
    // Like a command, a request comes between typed bytes: a later byte starts a new step.
    undoHistory.endTypingRun();
    switch (what) {
    case requestDeleteSelection: deleteSelectedBytes(); break;
    case requestSave: runSaveCommand(window); break;
    case requestFindNext: findNext(window); break;
    case requestUndo: undoCommand(); break;
    case requestRedo: redoCommand(); break;
    case requestGoToOffset: goToOffset(window); break;
    default: break;
    }
    return 0;
}

}  // namespace

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        // The scroll bar helpers work on editor.mainWindow, which CreateWindowExA has not returned yet.
        editor.mainWindow = window;
        updateScrollRange();
        SetScrollPos(window, SB_VERT, 0, TRUE);
        CheckMenuItem(editor.viewMenu, commandHexView, MF_BYCOMMAND | MF_CHECKED);
        CheckMenuItem(editor.viewMenu, commandOctalView, MF_BYCOMMAND | MF_UNCHECKED);
        return 0;
    case WM_DESTROY:
        if (editor.parentWindow) editor.mainWindow = nullptr;
        else PostQuitMessage(0);
        return 0;
    case WM_SIZE:
    case WM_EXITSIZEMOVE: applySizing(window); return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        focusActivePane();
        return 0;
    }
    case WM_COMMAND: return runCommand(window, message, wParam, lParam);
    case WM_VSCROLL: return scrollView(window, wParam);
    case editorRequestMessage: return runRequest(window, wParam);
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}
