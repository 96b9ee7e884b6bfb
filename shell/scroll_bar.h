// The main window's vertical scroll bar and its mapping to document rows.
#ifndef NIBWISE_SHELL_SCROLL_BAR_H
#define NIBWISE_SHELL_SCROLL_BAR_H

void updateScrollRange();
int scrollPosForRow(int row, int rowCount);
int rowForScrollPos(int position, int rowCount);  // the inverse, for thumb tracking

#endif
