// Command ids: the WM_COMMAND vocabulary shared by the menu bar, the context
// menu, the panes' requests and the main window that runs them.
#ifndef NIBWISE_RESOURCES_COMMANDS_H
#define NIBWISE_RESOURCES_COMMANDS_H

#include <windows.h>

enum CommandId {
    commandOpen = 1,
    commandSaveAs = 2,
    commandExit = 3,
    commandFind = 4,
    commandAbout = 5,
    commandCut = 6,
    commandCopy = 7,
    commandPaste = 8,
    commandInsertChars = 9,
    commandHexView = 10,
    commandOctalView = 11,
    commandChangeFont = 12,
    commandChangeColors = 13,
    commandCloseEditor = 2000,
};

// The panes' requests for the keys no menu offers. They travel as a message of the
// program's own rather than as WM_COMMAND, whose ids beyond the menus' stay ignored.
const UINT editorRequestMessage = WM_APP + 1;  // wParam: an EditorRequest

enum EditorRequest {
    requestDeleteSelection = 1,  // Delete
    requestSave = 2,             // Ctrl+S
    requestFindNext = 3,         // F3
    requestUndo = 4,             // Ctrl+Z
    requestRedo = 5,             // Ctrl+Y, Ctrl+Shift+Z
    requestGoToOffset = 6,       // Ctrl+G
};

#endif
