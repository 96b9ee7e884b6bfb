// The main window's menu bar.
#ifndef NIBWISE_SHELL_MENUS_H
#define NIBWISE_SHELL_MENUS_H

// Creates menuBar, fileMenu, editMenu and viewMenu of the editor and fills them.
void buildMenuBar();

#endif
