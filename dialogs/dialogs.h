// The modal dialogs the main window runs, and the platform choosers behind them.
#ifndef NIBWISE_DIALOGS_DIALOGS_H
#define NIBWISE_DIALOGS_DIALOGS_H

#include <windows.h>

INT_PTR CALLBACK findDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Looks for searchText from the cursor's row on, as the Find dialog's Ok does: moves
// the cursor and the page to the hit, or says why there is none.
void searchAgain(HWND mainWindow);
// Asks for a hexadecimal offset and moves the cursor there, or says why it cannot.
INT_PTR CALLBACK goToDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Ends with the number of zero bytes to insert.
INT_PTR CALLBACK insertCharsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK colorsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// 1 when a font was chosen: fontOut, the face name (32 bytes with its zero) and the
// LOGFONT height are set. 0 when cancelled or failed: nothing changes.
int pickFont(HFONT& fontOut, char* faceNameOut, int& heightOut);
// The chosen colour, or -1 when the chooser was cancelled.
int pickColor(HWND owner, COLORREF initialColour);

#endif
