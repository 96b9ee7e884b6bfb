// Command ids: the WM_COMMAND vocabulary shared by the menu bar, the context
// menu, the panes' requests and the main window that runs them.
#ifndef NIBWISE_RESOURCES_COMMANDS_H
#define NIBWISE_RESOURCES_COMMANDS_H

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
    commandDeleteSelection = 14,  // the Delete key's request from the panes; on no menu
    // The panes' requests for the keys beyond the menus: on no menu either.
    commandSave = 15,       // Ctrl+S
    commandFindNext = 16,   // F3
    commandUndo = 17,       // Ctrl+Z
    commandRedo = 18,       // Ctrl+Y, Ctrl+Shift+Z
    commandGoToOffset = 19, // Ctrl+G
    commandCloseEditor = 2000,
};

#endif
