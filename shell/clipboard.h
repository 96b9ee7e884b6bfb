// The clipboard commands of the main window: text of the selection out, text in at the cursor.
#ifndef NIBWISE_SHELL_CLIPBOARD_H
#define NIBWISE_SHELL_CLIPBOARD_H

void cutSelection();
void copySelection();
void pasteClipboard();

#endif
