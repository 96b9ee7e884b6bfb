// Moving the cursor by byte and by row, keeping the page around it.
#ifndef NIBWISE_PANES_CURSOR_H
#define NIBWISE_PANES_CURSOR_H

void hitTest(int x, int y, int paneKind, int& screenRow, int& column);  // paneKind a PaneKind
void repositionPage();
// Makes the cursor's row the page's first when the page has been scrolled away from it.
void bringPageToCursor();
void cursorUp();
void cursorDown();
void cursorLeft();
void cursorRight();
// Invalidates the offset, data and ASCII panes in that order, then paints them at once.
void repaintPanes();

#endif
