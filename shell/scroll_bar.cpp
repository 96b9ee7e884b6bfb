#include "shell/scroll_bar.h"

#include <windows.h>

#include "model/editor.h"

namespace {

// A scroll range cannot reach past 16 bits: the thumb position of WM_VSCROLL is a WORD.
const int largestRange = 0xFFFF;

bool scaled(int rowCount, int rangeMax) {
    return rangeMax >= largestRange && rowCount > rangeMax;
}

int currentRangeMax() {
    int low = 0;
    int high = 0;
    if (!GetScrollRange(editor.mainWindow, SB_VERT, &low, &high)) return 0;
    return high;
}

}  // namespace

void updateScrollRange() {
    int rows = editor.document.rowCount;
    int high = rows <= editor.visibleRows ? 0 : (rows > largestRange ? largestRange : rows);
    SetScrollRange(editor.mainWindow, SB_VERT, 0, high, TRUE);
}

void showCursorRow(HWND mainWindow) {
    editor.goToRow(editor.rowOf(editor.cursorOffset));
    editor.cursorScreenRow = editor.cursorRow - editor.topRow;
    editor.cursorColumn = editor.cursorOffset - editor.cursorRow * editor.bytesPerRow;
    SetScrollPos(mainWindow, SB_VERT, scrollPosForRow(editor.topRow, editor.document.rowCount), TRUE);
}

int scrollPosForRowInRange(int row, int rowCount, int rangeMax) {
    if (!scaled(rowCount, rangeMax)) return row;
    if (row <= 0) return 0;
    if (row >= rowCount) return rangeMax;
    // Rounded down, so that the last page's rows stay short of the last position.
    return static_cast<int>(static_cast<long long>(row) * rangeMax / rowCount);
}

int rowForScrollPosInRange(int position, int rowCount, int rangeMax) {
    if (!scaled(rowCount, rangeMax)) return position;
    if (position <= 0) return 0;
    if (position >= rangeMax) return rowCount;
    // Rounded up: the first row whose position is this one.
    long long product = static_cast<long long>(position) * rowCount;
    return static_cast<int>((product + rangeMax - 1) / rangeMax);
}

int scrollPosForRow(int row, int rowCount) {
    return scrollPosForRowInRange(row, rowCount, currentRangeMax());
}

int rowForScrollPos(int position, int rowCount) {
    return rowForScrollPosInRange(position, rowCount, currentRangeMax());
}
