// The ASCII pane: one character per byte, overtyped with printable characters.
#include <windows.h>

#include "model/editor.h"
#include "model/undo_history.h"
#include "panes/cursor.h"
#include "panes/pane_window.h"
#include "panes/panes.h"
#include "panes/rendering.h"

namespace {

void typeCharacter(WPARAM character) {
    // Only printable ASCII, 0x20 through 0x7E, overtypes a byte: 'A' stores 0x41.
    if (character >= 0x20 && character <= 0x7E) {
        // The byte that changes must be on the page, where the user sees it change.
        bringPageToCursor();
        // Recorded before the write, so the history can still read the byte being replaced.
        undoHistory.recordTyping(editor.document, editor.cursorOffset, static_cast<unsigned char>(character));
        editor.document.data[editor.cursorOffset] = static_cast<unsigned char>(character);
        eraseCursor(editor.cursorScreenRow, editor.cursorColumn, editor.cursorOffset, editor.cursorDigit);
        // Moves on to the next byte. On the page's last cell this scrolls one row and repaints.
        cursorRight();
        return;
    }
    if (character == '\t') {
        // The cursor is erased while the ASCII pane is still active, then drawn after the switch,
        // so each pane's cell takes its new active or inactive colour.
        undoHistory.endTypingRun();
        eraseCursor(editor.cursorScreenRow, editor.cursorColumn, editor.cursorOffset, editor.cursorDigit);
        editor.activePane = paneKindData;
        drawCursor(editor.cursorScreenRow, editor.cursorColumn, editor.cursorOffset, editor.cursorDigit);
        SetFocus(hexPane.window);
        return;
    }
    // Control characters become main-window requests; any other character is dropped.
    sendControlKeyRequest(character);
}

// Unlike the data pane's, this click keeps the selection's far end.
void click(LPARAM position) {
    // There is no clearSelection here, so the anchor stays; placeCursorAt also ends the run of
    // typing.
    placeCursorAt(position, paneKindAscii);
    SetFocus(asciiPane.window);
    // All three panes repaint, so the new cursor and selection show in each.
    repaintPanes();
}

}  // namespace

AsciiPane::AsciiPane() : window(nullptr) {}

void AsciiPane::create(HWND parent, HINSTANCE instance) {
    // The pane sits to the right of the offset and data panes, at their hexadecimal-layout widths.
    createPaneWindow(window, "__ascii", "Ascii", asciiPaneProc, parent, instance,
                     offsetPane.hexLayoutWidth() + hexPane.hexLayoutWidth(), hexLayoutWidth());
}

int AsciiPane::hexLayoutWidth() const {
    // One character per byte plus three spare columns: 16 bytes at charWidth 8 gives 19 × 8 = 152
    // pixels.
    return (editor.bytesPerRow + 3) * editor.charWidth;
}

int AsciiPane::octalLayoutWidth() const {
    // A character per byte whatever the radix, so the octal width is the same.
    return (editor.bytesPerRow + 3) * editor.charWidth;
}

LRESULT CALLBACK asciiPaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // activePane decides which pane's cursor cell is drawn in the active colour.
    case WM_SETFOCUS: editor.activePane = paneKindAscii; return 0;
    case WM_PAINT: paintPane(window, drawAsciiRow, true); return 0;
    case WM_KEYDOWN: return editingPaneKeyDown(window, wParam, lParam, cursorLeft, cursorRight);
    case WM_CHAR: typeCharacter(wParam); return 0;
    case WM_MOUSEMOVE: dragSelectionTo(lParam, paneKindAscii); return 0;
    case WM_LBUTTONDOWN: click(lParam); return 0;
    case WM_RBUTTONDOWN: openContextMenu(window, lParam); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}
