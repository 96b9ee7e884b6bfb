// The menu bar and its drop-downs, built by code: the program has no menu resource.
#include <windows.h>

#include "model/editor.h"
#include "resources/commands.h"
#include "shell/menus.h"

// Each call creates new menu handles into the four editor fields. WM_CREATE checks Hex in
// viewMenu, so this must run before the main window is created.
void buildMenuBar() {
    editor.menuBar = CreateMenu();
    editor.fileMenu = CreatePopupMenu();
    editor.editMenu = CreatePopupMenu();
    editor.viewMenu = CreatePopupMenu();

    // Each id is a CommandId value that runCommand dispatches from WM_COMMAND. The & makes the
    // next letter the item's keyboard mnemonic.
    AppendMenuA(editor.fileMenu, MF_STRING, commandOpen, "&Open");
    AppendMenuA(editor.fileMenu, MF_STRING, commandSaveAs, "&Save As");
    AppendMenuA(editor.fileMenu, MF_STRING, commandExit, "E&xit");

    // Copy comes before Cut here although its id is the larger.
    AppendMenuA(editor.editMenu, MF_STRING, commandCopy, "&Copy");
    AppendMenuA(editor.editMenu, MF_STRING, commandCut, "Cu&t");
    AppendMenuA(editor.editMenu, MF_STRING, commandPaste, "&Paste");
    AppendMenuA(editor.editMenu, MF_STRING, commandInsertChars, "&Insert chars");

    AppendMenuA(editor.viewMenu, MF_STRING, commandHexView, "&Hex");
    AppendMenuA(editor.viewMenu, MF_STRING, commandOctalView, "&Octal");
    // A separator has no id and no text, so it sends no command.
    AppendMenuA(editor.viewMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(editor.viewMenu, MF_STRING, commandChangeFont, "Change &Font");
    AppendMenuA(editor.viewMenu, MF_STRING, commandChangeColors, "Change &Colors");

    // With MF_POPUP the id argument carries the drop-down's handle, hence the cast.
    AppendMenuA(editor.menuBar, MF_POPUP, reinterpret_cast<UINT_PTR>(editor.fileMenu), "&File");
    AppendMenuA(editor.menuBar, MF_POPUP, reinterpret_cast<UINT_PTR>(editor.editMenu), "&Edit");
    // Find and About are plain items on the bar itself, so one click sends their command without
    // any drop-down.
    AppendMenuA(editor.menuBar, MF_STRING, commandFind, "F&ind");
    AppendMenuA(editor.menuBar, MF_POPUP, reinterpret_cast<UINT_PTR>(editor.viewMenu), "&View");
    AppendMenuA(editor.menuBar, MF_STRING, commandAbout, "&About");
}
