// The main window's vertical scroll bar and its mapping to document rows; what
// the dialogs need of the shell.
#ifndef NIBWISE_SHELL_SCROLL_BAR_H
#define NIBWISE_SHELL_SCROLL_BAR_H

#include <windows.h>

void updateScrollRange();
// Brings the cursor's row into view: goToRow with it, the cursor's screen row and
// column to match, and the scroll box of mainWindow on the new page.
void showCursorRow(HWND mainWindow);
int scrollPosForRow(int row, int rowCount);
int rowForScrollPos(int position, int rowCount);  // the inverse, for thumb tracking

// The same mappings for a scroll range of 0..rangeMax, without a window. Up to
// 0xFFFF rows a position is a row; beyond, rows are scaled into 0..rangeMax so
// that rowForScrollPos(scrollPosForRow(p)) lands back on position p.
int scrollPosForRowInRange(int row, int rowCount, int rangeMax);
int rowForScrollPosInRange(int position, int rowCount, int rangeMax);

#endif
