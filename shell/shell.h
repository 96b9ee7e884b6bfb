// What the application shell offers: start-up, layout, the main window and its
// file commands.
#ifndef NIBWISE_SHELL_SHELL_H
#define NIBWISE_SHELL_SHELL_H

#include <windows.h>

#include <string>

#include "resources/commands.h"

// 0: the main window already exists; 2: the editor closed during start-up (hosted); 1: running.
int createMainWindow(HWND parent, DWORD style, int x, int y, HINSTANCE instance, const char* path);
void computeLayout();

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// 1 when the user chose a file, -1 when the Open dialog was cancelled or failed,
// 0 when the chosen file could not be loaded and the document shown was kept.
int openDocument(HWND owner);
int saveDocumentAs(HWND owner);  // a SaveResult
void runOpenCommand(HWND mainWindow);
void runSaveAsCommand(HWND mainWindow);

// "Attempt to open "<path>" for binary read failed.", with no owner.
void reportLoadFailure(const char* path);

// "Nibwise - <fileName>", the main window's title.
std::string mainWindowTitle();
void showFileNameInTitle(HWND mainWindow);

// Re-applies the layout of the hexadecimal (octal 0) or octal (octal 1) view.
void switchView(HWND mainWindow, int octal);
// Takes the window's place on the screen into windowX and windowY.
void storeWindowPosition(HWND mainWindow);
// Keeps the window at its computed size wherever the user moved it.
void applySizing(HWND mainWindow);
// Applies the layout again when the document's length changed the offset pane's width.
void fitLayoutToDocument();
LRESULT scrollView(HWND mainWindow, WPARAM wParam);

// Brings the view up to date after Delete, Cut or Insert changed the document
// (result is the model's EditResult), and invalidates the main window so that the
// panes repaint with it.
void documentEdited(int result);
// The Delete command: the selected bytes go, never the byte under the cursor alone.
void deleteSelectedBytes();
// The model's deleteSelection and insertZeros, with the change kept for undo.
int deleteSelectionUndoably();  // an EditResult
void insertZerosUndoably(int count);

void runSaveCommand(HWND mainWindow);
// Undo and redo: the document goes one step back or forward and the cursor to the
// first byte the step changed.
void undoCommand();
void redoCommand();

#endif
