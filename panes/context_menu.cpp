// The right-button menu of the data and ASCII panes, built afresh on every press.
#include <windows.h>

#include "model/editor.h"
#include "panes/panes.h"
#include "resources/commands.h"

BOOL showContextMenu(HMENU& menuSlot, HWND owner, int x, int y) {
    // The previous press's menu is never shown again.
    if (menuSlot) DestroyMenu(menuSlot);

    const bool child = (editor.windowStyle & WS_CHILD) != 0;
    HMENU menu = CreatePopupMenu();
    menuSlot = menu;

    AppendMenuA(menu, MF_STRING, commandOpen, "&Open");
    AppendMenuA(menu, MF_STRING, commandSaveAs, "&Save As");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    if (child) {
        // Hosted as a child the window has no menu bar, so its Edit commands come here.
        AppendMenuA(menu, MF_STRING, commandCut, "Cu&t");
        AppendMenuA(menu, MF_STRING, commandCopy, "&Copy");
        if (!editor.hasSelection()) {
            EnableMenuItem(menu, commandCut, MF_BYCOMMAND | MF_GRAYED);
            EnableMenuItem(menu, commandCopy, MF_BYCOMMAND | MF_GRAYED);
        }
        AppendMenuA(menu, MF_STRING, commandPaste, "&Paste");
        if (IsClipboardFormatAvailable(CF_TEXT) != 1) EnableMenuItem(menu, commandPaste, MF_BYCOMMAND | MF_GRAYED);
    }
    AppendMenuA(menu, MF_STRING, commandHexView, "View in &Hex");
    AppendMenuA(menu, MF_STRING, commandOctalView, "View in &Octal");
    if (child) {
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(menu, MF_STRING, commandChangeFont, "Change &Font");
        AppendMenuA(menu, MF_STRING, commandChangeColors, "Change Colo&rs");
    }
    return TrackPopupMenu(menu, TPM_RIGHTBUTTON, x, y, 0, owner, nullptr);
}
