/*
 * Holds what the pane windows share. createPaneWindow registers each pane's class and makes it a
 * child of the main window. paintPane draws a pane's page rows, then the cursor, then the
 * selection if asked. The key, control-character, click and drag handlers of the data and ASCII
 * panes change the editor's cursor and selection directly. Scrolling, clipboard, insertion,
 * deletion, undo, save, search and go-to go to the main window as WM_VSCROLL, WM_COMMAND or
 * editorRequestMessage. The handlers that move the cursor by key or click call endTypingRun first,
 * so that typing after a move starts a new undo step.
 */
#include "panes/pane_window.h"

#include <cstring>

#include "model/editor.h"
#include "model/undo_history.h"
#include "panes/cursor.h"
#include "panes/panes.h"
#include "panes/rendering.h"
#include "resources/commands.h"

namespace {

void requestScroll(WPARAM code) {
    // SendMessageA is synchronous, so the main window has handled the request before this returns.
    SendMessageA(editor.mainWindow, WM_VSCROLL, code, 0);
}

void requestCommand(WPARAM command) {
    SendMessageA(editor.mainWindow, WM_COMMAND, command, 0);
}

void request(EditorRequest what) {
    SendMessageA(editor.mainWindow, editorRequestMessage, what, 0);
}

int pointX(LPARAM position) {
    // The cast to short sign-extends, so a drag left of or above the pane gives negative
    // coordinates, which hitTest clamps to the first cell.
    return static_cast<short>(LOWORD(position));
}

int pointY(LPARAM position) {
    return static_cast<short>(HIWORD(position));
}

}  // namespace

void createPaneWindow(HWND& window, const char* className, const char* title, WNDPROC procedure, HWND parent,
                      HINSTANCE instance, int x, int width) {
    WNDCLASSEXA paneClass;
    // Zeroed so that every field not set below, such as the class and window extra bytes, is 0.
    std::memset(&paneClass, 0, sizeof paneClass);
    paneClass.cbSize = sizeof paneClass;
    paneClass.style = CS_HREDRAW | CS_VREDRAW;
    paneClass.lpfnWndProc = procedure;
    paneClass.hInstance = instance;
    paneClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    paneClass.hIconSm = paneClass.hIcon;
    paneClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    paneClass.hbrBackground = editor.backgroundBrush;
    paneClass.lpszClassName = className;
    RegisterClassExA(&paneClass);

    // The handle is stored before the first paint, whose cursor drawing skips panes without one.
    window = CreateWindowExA(WS_EX_CLIENTEDGE, className, title, WS_CHILD, x, 0, width, editor.paneHeight, parent,
                             nullptr, instance, nullptr);
    // The style has WS_CHILD but not WS_VISIBLE, so the pane must be shown here; UpdateWindow then
    // paints it at once.
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
}

void paintPane(HWND pane, void (*drawRow)(int row, HDC context, int screenRow, int startPosition), bool withSelection) {
    PAINTSTRUCT paint;
    HDC context = BeginPaint(pane, &paint);
    SelectObject(context, editor.font);
    SetTextColor(context, editor.textColor);
    SetBkColor(context, editor.backgroundColor);
    // Screen rows count from 0 at topRow; start position 1 leaves a blank character column at the
    // left.
    for (int row = editor.topRow; row < editor.bottomRow; ++row) drawRow(row, context, row - editor.topRow, 1);
    // drawCursor draws into all three panes through their own device contexts, not only into the
    // one being painted.
    if (editor.topRow <= editor.cursorRow && editor.cursorRow < editor.bottomRow)
        drawCursor(editor.cursorScreenRow, editor.cursorColumn, editor.cursorOffset, editor.cursorDigit);
    if (withSelection && editor.hasSelection()) paintSelection();
    EndPaint(pane, &paint);
}

LRESULT editingPaneKeyDown(HWND pane, WPARAM key, LPARAM lParam, void (*left)(), void (*right)()) {
    // What the keys of the table do comes between typed bytes: a later byte starts a new step.
    if (key >= VK_PRIOR && key <= VK_DELETE) undoHistory.endTypingRun();
    // Paging and arrow keys drop the selection. It is unpainted while the cursor still marks one
    // of its ends, because drawSelection reads the cursor's position.
    if (key >= VK_PRIOR && key <= VK_DOWN && editor.hasSelection()) {
        unpaintSelection();
        editor.clearSelection();
    }
    switch (key) {
    case VK_PRIOR: requestScroll(SB_PAGEUP); break;
    case VK_NEXT: requestScroll(SB_PAGEDOWN); break;
    case VK_END: requestScroll(SB_BOTTOM); break;
    case VK_HOME: requestScroll(SB_TOP); break;
    case VK_LEFT: left(); break;
    case VK_UP: cursorUp(); break;
    case VK_RIGHT: right(); break;
    case VK_DOWN: cursorDown(); break;
    case VK_INSERT: requestCommand(commandInsertChars); break;
    case VK_DELETE: request(requestDeleteSelection); break;
    case VK_F3: request(requestFindNext); break;
    // Keys outside the table, F3 aside, get the default handling.
    default: return DefWindowProcA(pane, WM_KEYDOWN, key, lParam);
    }
    return 0;
}

bool sendControlKeyRequest(WPARAM character) {
    switch (character) {
    // The control characters of Ctrl+X, Ctrl+V and Ctrl+C.
    case 0x18: requestCommand(commandCut); return true;
    case 0x16: requestCommand(commandPaste); return true;
    case 0x03: requestCommand(commandCopy); return true;
    case 0x13:  // Ctrl+S
        request(requestSave);
        return true;
    case 0x1A:  // Ctrl+Z, and with Shift the usual other key for redo
        // GetKeyState is negative while Shift is held down as this character is handled.
        request(GetKeyState(VK_SHIFT) < 0 ? requestRedo : requestUndo);
        return true;
    case 0x19:  // Ctrl+Y
        request(requestRedo);
        return true;
    case 0x07:  // Ctrl+G
        request(requestGoToOffset);
        return true;
    default: return false;
    }
}

void placeCursorAt(LPARAM position, int paneKind) {
    undoHistory.endTypingRun();
    int screenRow = 0;
    int column = 0;
    hitTest(pointX(position), pointY(position), paneKind, screenRow, column);
    // A cell past the last byte clamps to the end position; row, column and screen
    // row then follow that offset so the cursor is drawn where it really is.
    int offset = editor.offsetOf(editor.topRow + screenRow, column);
    // A negative offset from offsetOf becomes 0.
    if (offset < 0) offset = 0;
    editor.cursorOffset = offset;
    // The offset may be clamped away from the clicked cell, so row and column are taken again from
    // the offset and not from the hit test.
    editor.rowColumnOf(offset, editor.cursorRow, editor.cursorColumn);
    editor.cursorScreenRow = editor.cursorRow - editor.topRow;
    // A page left beyond a shortened document would put the end position above it.
    if (editor.cursorRow < editor.topRow) repositionPage();
}

void dragSelectionTo(LPARAM position, int paneKind) {
    // Only a move with the left button held extends the selection.
    if (GetKeyState(VK_LBUTTON) >= 0) return;
    int screenRow = 0;
    int column = 0;
    hitTest(pointX(position), pointY(position), paneKind, screenRow, column);
    // The anchor is already on this cell, so there is nothing to redraw.
    if (screenRow == editor.anchorScreenRow && column == editor.anchorColumn) return;
    // The old selection is unpainted before the anchor moves, since drawSelection reads the
    // anchor.
    if (editor.hasSelection()) unpaintSelection();
    editor.anchorScreenRow = screenRow;
    editor.anchorColumn = column;
    paintSelection();
}

void focusActivePane() {
    // Only the data and ASCII panes take the keyboard; a pane whose window does not exist yet is
    // skipped.
    HWND pane = editor.activePane == paneKindData ? hexPane.window : asciiPane.window;
    if (pane) SetFocus(pane);
}

void openContextMenu(HWND pane, LPARAM position) {
    POINT point;
    point.x = pointX(position);
    point.y = pointY(position);
    // TrackPopupMenu takes screen coordinates. The main window owns the menu, so the chosen
    // command reaches it as WM_COMMAND.
    ClientToScreen(pane, &point);
    showContextMenu(contextMenu, editor.mainWindow, point.x, point.y);
}

int dataPaneKind() {
    // The data pane's hit test and drag use the cell width of the current radix.
    return editor.octalMode ? paneKindOctal : paneKindHex;
}
