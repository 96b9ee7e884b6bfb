// The offset pane: the offset of each row's first byte. It takes no input and
// passes the keyboard on to the active editing pane.
#include <windows.h>

#include "model/editor.h"
#include "panes/pane_window.h"
#include "panes/panes.h"
#include "panes/rendering.h"

OffsetPane::OffsetPane() : window(nullptr) {}

void OffsetPane::create(HWND parent, HINSTANCE instance) {
    createPaneWindow(window, "__offset", "Offset", offsetPaneProc, parent, instance, 0, hexLayoutWidth());
}

// A blank column, the digits of the document's largest row offset (at least four), a spare column.
int OffsetPane::hexLayoutWidth() const {
    const int rowCount = editor.document.rowCount;
    unsigned largest =
        rowCount > 0 ? static_cast<unsigned>(rowCount - 1) * static_cast<unsigned>(editor.bytesPerRow) : 0;
    int digits = 1;
    while (largest >= 16) {
        largest /= 16;
        ++digits;
    }
    return ((digits < 4 ? 4 : digits) + 2) * editor.charWidth;
}

int OffsetPane::octalLayoutWidth() const {
    return hexLayoutWidth();
}

LRESULT CALLBACK offsetPaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETFOCUS: focusActivePane(); return 0;
    case WM_PAINT: paintPane(window, drawOffsetRow, false); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}
