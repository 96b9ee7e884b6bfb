// Switching between the hexadecimal and octal views, which is also how the
// window's computed size and the panes' places are applied again.
#include <windows.h>

#include <cstring>

#include "model/editor.h"
#include "panes/panes.h"
#include "shell/shell.h"

namespace {

// Each pane spans the full pane height from the top of the main window's client area; only its
// left edge and width differ from pane to pane.
void placePane(HWND pane, int x, int width) {
    // During CreateWindowExA the panes do not exist yet.
    if (pane) MoveWindow(pane, x, 0, width, editor.paneHeight, TRUE);
}

}  // namespace

// The order matters: computeLayout runs before the main window is resized and before the panes'
// widths are read, because all of them come from the layout it has just computed.
void switchView(HWND mainWindow, int octal) {
    editor.octalMode = octal;
    CheckMenuItem(editor.viewMenu, commandHexView, MF_BYCOMMAND | (octal ? MF_UNCHECKED : MF_CHECKED));
    CheckMenuItem(editor.viewMenu, commandOctalView, MF_BYCOMMAND | (octal ? MF_CHECKED : MF_UNCHECKED));
    computeLayout();
    MoveWindow(mainWindow, editor.windowX, editor.windowY, editor.windowWidth, editor.windowHeight, TRUE);

    // The panes sit left to right without gaps: with widths of 80, 400 and 130, the data pane
    // starts at 80 and the ASCII pane at 480.
    const int offsetWidth = octal ? offsetPane.octalLayoutWidth() : offsetPane.hexLayoutWidth();
    const int dataWidth = octal ? hexPane.octalLayoutWidth() : hexPane.hexLayoutWidth();
    const int asciiWidth = octal ? asciiPane.octalLayoutWidth() : asciiPane.hexLayoutWidth();
    placePane(offsetPane.window, 0, offsetWidth);
    placePane(hexPane.window, offsetWidth, dataWidth);
    placePane(asciiPane.window, offsetWidth + dataWidth, asciiWidth);

    // A hosted editor's parent gets a bare WM_SIZE, with both parameters zero, so that it can
    // react to the editor's new size.
    if (editor.parentWindow) SendMessageA(editor.parentWindow, WM_SIZE, 0, 0);
    focusActivePane();
}

void storeWindowPosition(HWND mainWindow) {
    WINDOWPLACEMENT placement;
    std::memset(&placement, 0, sizeof placement);
    placement.length = sizeof placement;
    // When the call fails, the previous position stays. The normal position is read so that a
    // minimized or maximized window still yields its restored place.
    if (GetWindowPlacement(mainWindow, &placement)) {
        editor.windowX = placement.rcNormalPosition.left;
        editor.windowY = placement.rcNormalPosition.top;
    }
}

void applySizing(HWND mainWindow) {
    storeWindowPosition(mainWindow);
    // The command for the current mode is sent, so the mode stays as it was while the layout is
    // applied again at the stored place.
    SendMessageA(mainWindow, WM_COMMAND, editor.octalMode ? commandOctalView : commandHexView, 0);
}

// Nothing happens before the main window exists, or when computeLayout yields the same window
// width as before.
void fitLayoutToDocument() {
    if (!editor.mainWindow) return;
    const int width = editor.windowWidth;
    computeLayout();
    if (editor.windowWidth != width) applySizing(editor.mainWindow);
}
