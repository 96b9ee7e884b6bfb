// The Open and Save As commands and the standard dialogs in front of them.
#include <windows.h>
#include <commdlg.h>

#include <cstring>
#include <string>

#include "model/editor.h"
#include "model/file_io.h"
#include "model/undo_history.h"
#include "panes/cursor.h"
#include "panes/panes.h"
#include "shell/scroll_bar.h"
#include "shell/shell.h"

namespace {

const char fileFilter[] = "All Files (*.*)\0*.*\0";  // the literal adds the second closing zero
const DWORD fileNameLimit = 1023;

void fillFileDialog(OPENFILENAMEA& dialog, HWND owner, char* fileTitle, const char* title, DWORD flags) {
    std::memset(&dialog, 0, sizeof dialog);
    // The older 76-byte structure on 32-bit Windows, the same on every build.
    dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = fileFilter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = editor.document.fileName;
    dialog.nMaxFile = fileNameLimit;
    dialog.lpstrFileTitle = fileTitle;
    dialog.nMaxFileTitle = fileNameLimit;
    dialog.lpstrTitle = title;
    dialog.Flags = flags;
}

// The start-up runs Open before it creates the panes: there is no document to keep yet.
bool startingUp() {
    return !IsWindow(hexPane.window);
}

void reportSaveOutcome(int outcome) {
    if (outcome == saveCannotCreate)
        MessageBoxA(nullptr, "Could not open file for output.", "Error", MB_OK | MB_ICONERROR);
    else if (outcome == saveWriteError)
        MessageBoxA(nullptr, "Error writing file.  File may be corrupt", "Error", MB_OK | MB_ICONERROR);
}

}  // namespace

std::string mainWindowTitle() {
    return std::string("Nibwise - ") + editor.document.fileName;
}

void showFileNameInTitle(HWND mainWindow) {
    SetWindowTextA(mainWindow, mainWindowTitle().c_str());
}

void reportLoadFailure(const char* path) {
    std::string text = std::string("Attempt to open \"") + path + "\" for binary read failed.";
    MessageBoxA(nullptr, text.c_str(), "Error", MB_OK | MB_ICONERROR);
}

int openDocument(HWND owner) {
    char fileTitle[1024] = "";
    char shownName[sizeof editor.document.fileName];
    std::memcpy(shownName, editor.document.fileName, sizeof shownName);
    OPENFILENAMEA dialog;
    editor.document.fileName[0] = '\0';
    fillFileDialog(dialog, owner, fileTitle, "Open", OFN_FILEMUSTEXIST);
    if (!GetOpenFileNameA(&dialog)) return -1;
    if (startingUp()) {
        editor.loadFile(editor.document.fileName);
        undoHistory.clear();
        return 1;
    }
    // A file that cannot be read must not cost the user the document being edited.
    if (loadFileKeepingDocument(editor, editor.document.fileName) != 0) {
        reportLoadFailure(editor.document.fileName);
        std::memcpy(editor.document.fileName, shownName, sizeof shownName);
        return 0;
    }
    // The steps of the old document lead nowhere in the new one.
    undoHistory.clear();
    return 1;
}

int saveDocumentAs(HWND owner) {
    char fileTitle[1024] = "";
    OPENFILENAMEA dialog;
    fillFileDialog(dialog, owner, fileTitle, "Save", OFN_OVERWRITEPROMPT);
    if (!GetSaveFileNameA(&dialog)) return saveCancelled;
    return editor.saveFile(editor.document.fileName);
}

void runOpenCommand(HWND mainWindow) {
    const int opened = openDocument(mainWindow);
    if (opened == 0) {
        focusActivePane();
        return;
    }
    if (opened == -1 && editor.document.size == 0) {
        if (!editor.parentWindow) ExitProcess(1);
        SendMessageA(mainWindow, WM_COMMAND, commandCloseEditor, 0);
        editor.document.size = -1;  // tells the host's start-up that the editor closed
        return;
    }
    showFileNameInTitle(mainWindow);
    fitLayoutToDocument();

    editor.cursorOffset = 0;
    editor.cursorDigit = 0;
    showCursorRow(mainWindow);
    // A selection made in the previous document means nothing in this one.
    editor.clearSelection();
    repaintPanes();

    // Unlike the range kept by the edits, this one shows the bar even for short
    // documents; the scroll box stays at the top where showCursorRow put it.
    const int rowCount = editor.document.rowCount;
    SetScrollRange(mainWindow, SB_VERT, 0, rowCount > 0xFFFF ? 0xFFFF : rowCount, TRUE);
    focusActivePane();
}

void runSaveAsCommand(HWND mainWindow) {
    reportSaveOutcome(saveDocumentAs(mainWindow));
    showFileNameInTitle(mainWindow);
    focusActivePane();
}

// Save writes where the document came from; a document without a name asks for one.
void runSaveCommand(HWND mainWindow) {
    if (editor.document.fileName[0] == '\0') {
        runSaveAsCommand(mainWindow);
        return;
    }
    reportSaveOutcome(editor.saveFile(editor.document.fileName));
    showFileNameInTitle(mainWindow);
    focusActivePane();
}
