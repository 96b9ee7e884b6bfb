// The data pane: byte values as hexadecimal or octal digits, overtyped digit by digit.
#include <windows.h>

#include "model/editor.h"
#include "model/undo_history.h"
#include "panes/cursor.h"
#include "panes/pane_window.h"
#include "panes/panes.h"
#include "panes/rendering.h"

namespace {

void eraseCursorHere() {
    eraseCursor(editor.cursorScreenRow, editor.cursorColumn, editor.cursorOffset, editor.cursorDigit);
}

void drawCursorHere() {
    drawCursor(editor.cursorScreenRow, editor.cursorColumn, editor.cursorOffset, editor.cursorDigit);
}

int lastDigit() {
    return editor.octalMode ? 2 : 1;
}

void digitLeft() {
    if (editor.cursorDigit > 0) {
        eraseCursorHere();
        editor.cursorDigit -= 1;
        drawCursorHere();
        return;
    }
    eraseCursorHere();
    editor.cursorDigit = lastDigit();
    cursorLeft();
}

void digitRight() {
    // In the hexadecimal layout any digit but the first counts as the last, also a 2 left by octal.
    if (editor.cursorDigit < lastDigit()) {
        eraseCursorHere();
        editor.cursorDigit += 1;
        drawCursorHere();
        return;
    }
    eraseCursorHere();
    editor.cursorDigit = 0;
    cursorRight();
}

// The value of a digit of the current layout, or -1 for any other character.
int digitValue(WPARAM character) {
    if (character >= '0' && character <= '7') return static_cast<int>(character - '0');
    if (editor.octalMode) return -1;
    if (character == '8' || character == '9') return static_cast<int>(character - '0');
    if (character >= 'a' && character <= 'f') return static_cast<int>(character - 'a' + 10);
    if (character >= 'A' && character <= 'F') return static_cast<int>(character - 'A' + 10);
    return -1;
}

// Replaces the bits of the current digit and leaves the others; the last digit moves on to the next byte.
void enterDigit(int value) {
    unsigned char byte = editor.document.data[editor.cursorOffset];
    bool byteDone = false;
    if (!editor.octalMode) {
        if (editor.cursorDigit == 0) {
            byte = static_cast<unsigned char>((byte & 0x0F) | (value << 4));
        } else {
            byte = static_cast<unsigned char>((byte & 0xF0) | value);
            byteDone = true;
        }
    } else if (editor.cursorDigit == 0) {
        // The first octal digit holds bits 7-6 only, so it stops at 3.
        byte = static_cast<unsigned char>((byte & 0x3F) | ((value < 3 ? value : 3) << 6));
    } else if (editor.cursorDigit == 1) {
        byte = static_cast<unsigned char>((byte & 0xC7) | (value << 3));
    } else {
        byte = static_cast<unsigned char>((byte & 0xF8) | value);
        byteDone = true;
    }
    undoHistory.recordTyping(editor.document, editor.cursorOffset, byte);
    editor.document.data[editor.cursorOffset] = byte;
    eraseCursorHere();
    if (byteDone) {
        editor.cursorDigit = 0;
        cursorRight();
    } else {
        editor.cursorDigit += 1;
    }
    drawCursorHere();
}

void typeCharacter(WPARAM character) {
    if (character == '\t') {
        undoHistory.endTypingRun();
        eraseCursorHere();
        editor.activePane = paneKindAscii;
        drawCursorHere();
        SetFocus(asciiPane.window);
        return;
    }
    if (sendControlKeyRequest(character)) return;
    const int value = digitValue(character);
    if (value < 0) return;
    // The byte that changes must be on the page, where the user sees it change.
    bringPageToCursor();
    enterDigit(value);
}

void click(LPARAM position) {
    editor.clearSelection();
    placeCursorAt(position, dataPaneKind());
    SetFocus(hexPane.window);
    repaintPanes();
}

}  // namespace

HexPane::HexPane() : window(nullptr) {}

void HexPane::create(HWND parent, HINSTANCE instance) {
    createPaneWindow(window, "__hex", "Hex", hexPaneProc, parent, instance, offsetPane.hexLayoutWidth(),
                     hexLayoutWidth());
}

int HexPane::hexLayoutWidth() const {
    return (3 * editor.bytesPerRow + 2) * editor.charWidth;
}

int HexPane::octalLayoutWidth() const {
    return (4 * editor.bytesPerRow + 2) * editor.charWidth;
}

LRESULT CALLBACK hexPaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETFOCUS: editor.activePane = paneKindData; return 0;
    case WM_PAINT: paintPane(window, drawDataRow, true); return 0;
    case WM_KEYDOWN: return editingPaneKeyDown(window, wParam, lParam, digitLeft, digitRight);
    case WM_CHAR: typeCharacter(wParam); return 0;
    case WM_MOUSEMOVE: dragSelectionTo(lParam, dataPaneKind()); return 0;
    case WM_LBUTTONDOWN: click(lParam); return 0;
    case WM_RBUTTONDOWN: openContextMenu(window, lParam); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}
