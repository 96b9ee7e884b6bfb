// The offset pane: the offset of each row's first byte. It takes no input and
// passes the keyboard on to the active editing pane.
#include <windows.h>

#include "model/editor.h"
#include "panes/pane_window.h"
#include "panes/panes.h"
#include "panes/rendering.h"
#include "shell/shell.h"

OffsetPane::OffsetPane() : window(nullptr) {}

void OffsetPane::create(HWND parent, HINSTANCE instance)
{
    window = createPaneWindow("__offset", "Offset", offsetPaneProc, parent, instance, 0, hexLayoutWidth());
}

int OffsetPane::hexLayoutWidth() const
{
    return 6 * editor.charWidth;
}

int OffsetPane::octalLayoutWidth() const
{
    return 6 * editor.charWidth;
}

LRESULT CALLBACK offsetPaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFOCUS:
        focusActivePane();
        return 0;
    case WM_PAINT:
        paintPane(window, drawOffsetRow, false);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
