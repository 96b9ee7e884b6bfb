// The Open and Save As commands and the standard dialogs in front of them.
#include <windows.h>
#include <commdlg.h>

#include <cstring>
#include <string>

#include "model/editor.h"
#include "panes/panes.h"
#include "shell/shell.h"

namespace {

const char fileFilter[] = "All Files (*.*)\0*.*\0";  // the literal adds the second closing zero
const DWORD fileNameLimit = 1023;

void fillFileDialog(OPENFILENAMEA& dialog, HWND owner, char* fileTitle, const char* title, DWORD flags)
{
    std::memset(&dialog, 0, sizeof dialog);
    dialog.lStructSize = sizeof(OPENFILENAMEA);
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

void repaintPanesAtOnce()
{
    HWND panes[] = {offsetPane.window, hexPane.window, asciiPane.window};
    for (HWND pane : panes)
        if (pane) InvalidateRect(pane, nullptr, TRUE);
    for (HWND pane : panes)
        if (pane) UpdateWindow(pane);
}

}  // namespace

std::string mainWindowTitle()
{
    return std::string("Nibwise - ") + editor.document.fileName;
}

void showFileNameInTitle(HWND mainWindow)
{
    SetWindowTextA(mainWindow, mainWindowTitle().c_str());
}

int openDocument(HWND owner)
{
    char fileTitle[1024] = "";
    OPENFILENAMEA dialog;
    editor.document.fileName[0] = '\0';
    fillFileDialog(dialog, owner, fileTitle, "Open", OFN_FILEMUSTEXIST);
    if (!GetOpenFileNameA(&dialog)) return -1;
    editor.loadFile(editor.document.fileName);
    return 1;
}

int saveDocumentAs(HWND owner)
{
    char fileTitle[1024] = "";
    OPENFILENAMEA dialog;
    fillFileDialog(dialog, owner, fileTitle, "Save", OFN_OVERWRITEPROMPT);
    if (!GetSaveFileNameA(&dialog)) return saveCancelled;
    const int result = editor.saveFile(editor.document.fileName);
    if (result == -1) return saveCannotCreate;
    if (result == -2) return saveWriteError;
    return saveDone;
}

void runOpenCommand(HWND mainWindow)
{
    if (openDocument(mainWindow) == -1 && editor.document.size == 0) {
        if (!editor.parentWindow) ExitProcess(1);
        SendMessageA(mainWindow, WM_COMMAND, commandCloseEditor, 0);
        editor.document.size = -1;  // tells the host's start-up that the editor closed
        return;
    }
    showFileNameInTitle(mainWindow);
    fitLayoutToDocument();

    editor.goToRow(0);
    editor.cursorScreenRow = 0;
    editor.cursorColumn = 0;
    editor.cursorOffset = 0;
    editor.cursorDigit = 0;
    // A selection made in the previous document means nothing in this one.
    editor.anchorScreenRow = -1;
    editor.anchorColumn = -1;
    repaintPanesAtOnce();

    // Unlike the range kept by the edits, this one shows the bar even for short documents.
    const int rowCount = editor.document.rowCount;
    SetScrollRange(mainWindow, SB_VERT, 0, rowCount > 0xFFFF ? 0xFFFF : rowCount, TRUE);
    SetScrollPos(mainWindow, SB_VERT, 0, TRUE);
    focusActivePane();
}

void runSaveAsCommand(HWND mainWindow)
{
    const int outcome = saveDocumentAs(mainWindow);
    if (outcome == saveCannotCreate)
        MessageBoxA(nullptr, "Could not open file for output.", "Error", MB_OK | MB_ICONERROR);
    else if (outcome == saveWriteError)
        MessageBoxA(nullptr, "Error writing file.  File may be corrupt", "Error", MB_OK | MB_ICONERROR);
    showFileNameInTitle(mainWindow);
    focusActivePane();
}
