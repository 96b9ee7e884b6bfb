// What the three pane windows share: their class, their painting, and the keys,
// clicks, drags and requests common to the data and ASCII panes.
#ifndef NIBWISE_PANES_PANE_WINDOW_H
#define NIBWISE_PANES_PANE_WINDOW_H

#include <windows.h>

// Creates, shows and paints a pane; window holds the handle from creation on.
void createPaneWindow(HWND& window, const char* className, const char* title, WNDPROC procedure, HWND parent,
                      HINSTANCE instance, int x, int width);

// Paints the page's rows with drawRow, then the cursor, then the selection if asked.
void paintPane(HWND pane, void (*drawRow)(int row, HDC context, int screenRow, int startPosition), bool withSelection);

// The key table of the editing panes; Left and Right are the pane's own.
LRESULT editingPaneKeyDown(HWND pane, WPARAM key, LPARAM lParam, void (*left)(), void (*right)());
// Ctrl+X, Ctrl+V, Ctrl+C, Ctrl+S, Ctrl+Z, Ctrl+Y and Ctrl+G as requests to the main
// window; false for any other character.
bool sendControlKeyRequest(WPARAM character);

// Puts the cursor on the clicked cell, or on the end position for a cell past the last byte.
void placeCursorAt(LPARAM position, int paneKind);
void dragSelectionTo(LPARAM position, int paneKind);
void openContextMenu(HWND pane, LPARAM position);

int dataPaneKind();

#endif
