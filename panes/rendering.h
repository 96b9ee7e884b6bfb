// Drawing rows, the cursor cells and the selection on the character grid.
#ifndef NIBWISE_PANES_RENDERING_H
#define NIBWISE_PANES_RENDERING_H

#include <windows.h>

void drawOffsetRow(int row, HDC context, int screenRow, int startPosition);
void drawDataRow(int row, HDC context, int screenRow, int startPosition);
void drawAsciiRow(int row, HDC context, int screenRow, int startPosition);

void drawOffsetCursorCell(HDC context, int screenRow, int column, int offset, bool highlight);
void drawDataCursorCell(HDC context, int screenRow, int column, int offset, int digit, bool highlight);
void drawAsciiCursorCell(HDC context, int screenRow, int column, int offset, bool highlight);
void drawCursor(int screenRow, int column, int offset, int digit);
void eraseCursor(int screenRow, int column, int offset, int digit);
void cellText(int offset, char* out, int radix);  // radix 16 or 8; digits and trailing space

void paintSelection();
void unpaintSelection();

#endif
