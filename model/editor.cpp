#include "model/editor.h"

#include <climits>
#include <cstring>

#include "model/buffer.h"

Editor editor;

Document::Document() : data(nullptr), size(0), rowCount(0), lastFoundOffset(-1), searchText(), fileName() {}

Editor::Editor()
    : visibleRows(25), bytesPerRow(16), activeCursorColor(0x00FFFFFF), inactiveCursorColor(0x00777777),
      textColor(0x00FFFFFF), backgroundColor(0x00000000), selectionColor(0x00FFFFFF), paneHeight(0), windowHeight(0),
      windowWidth(0), windowX(0), windowY(0), charWidth(0), lineHeight(0), octalMode(0), activePane(paneKindData),
      cursorRow(0), topRow(0), bottomRow(0), cursorOffset(0), cursorScreenRow(0), cursorColumn(0), cursorDigit(0),
      anchorScreenRow(-1), anchorColumn(-1), document(), windowStyle(0), backgroundBrush(nullptr), font(nullptr),
      deviceContext(nullptr), instance(nullptr), parentWindow(nullptr), mainWindow(nullptr), menuBar(nullptr),
      fileMenu(nullptr), editMenu(nullptr), viewMenu(nullptr) {}

int Editor::offsetOf(int row, int column) const {
    // Rows past the end can reach beyond INT_MAX before the cap at size applies.
    long long offset = static_cast<long long>(row) * bytesPerRow + column;
    if (offset > document.size) return document.size;
    return offset < INT_MIN ? INT_MIN : static_cast<int>(offset);
}

int Editor::rowOf(int offset) const {
    return offset / bytesPerRow;
}

void Editor::rowColumnOf(int offset, int& row, int& column) const {
    row = rowOf(offset);
    column = offset - offsetOf(row, 0);
}

void Editor::recountRows() {
    document.rowCount = document.size > 0 ? document.size / bytesPerRow + 1 : 0;
}

bool Editor::hasSelection() const {
    return anchorScreenRow != -1 && anchorColumn != -1;
}

void Editor::clearSelection() {
    anchorScreenRow = -1;
    anchorColumn = -1;
}

void Editor::goToRow(int row) {
    if (row < 0) row = 0;
    if (row >= document.rowCount) {
        row = document.rowCount - visibleRows;
        if (row < 0) row = 0;
    }
    topRow = row;
    bottomRow = row + visibleRows;
    if (bottomRow > document.rowCount) {
        bottomRow = document.rowCount;
        topRow = document.rowCount - visibleRows;
        if (topRow < 0) topRow = 0;
    }
    cursorRow = row;
}

void Editor::putCursorRowOnTop() {
    rowColumnOf(cursorOffset, cursorRow, cursorColumn);
    topRow = cursorRow;
    bottomRow = topRow + visibleRows;
    cursorScreenRow = 0;
}

bool Editor::selectedBytes(int& start, int& count) const {
    if (!hasSelection()) return false;
    int first = cursorOffset;
    int last = offsetOf(topRow + anchorScreenRow, anchorColumn);
    if (last < first) {
        int swapped = first;
        first = last;
        last = swapped;
    }
    if (first < 0) first = 0;
    if (last >= document.size) last = document.size - 1;
    if (first > last) return false;
    start = first;
    count = last - first + 1;
    return true;
}

// The view (scroll bar, panes) is the caller's to bring up to date.
int Editor::deleteSelection() {
    int start = 0;
    int removed = 0;
    if (!selectedBytes(start, removed)) return editUnchanged;
    const int end = start + removed - 1;
    unsigned char* data = document.data;
    std::memmove(data + start, data + end + 1, static_cast<size_t>(document.size - end - 1));
    std::memset(data + document.size - removed, 0, static_cast<size_t>(removed));
    document.size -= removed;
    recountRows();

    // One byte back from where the cursor stood, whatever was removed.
    cursorOffset -= 1;
    if (cursorOffset < 0) {
        cursorOffset = 0;
        cursorScreenRow = 0;
        cursorRow = 0;
        cursorColumn = 0;
    } else {
        cursorColumn -= 1;
        if (cursorColumn < 0) {
            cursorColumn = bytesPerRow - 1;
            cursorScreenRow -= 1;
            cursorRow -= 1;
        }
    }
    // A cursor that stood behind the removed range would now be past the end:
    // bring it to the end position with a row and column that match.
    if (cursorOffset > document.size) {
        cursorOffset = document.size;
        rowColumnOf(cursorOffset, cursorRow, cursorColumn);
        cursorScreenRow = cursorRow - topRow;
    }
    if (cursorScreenRow >= 0) return editChanged;
    putCursorRowOnTop();
    return editPageMoved;
}

int Editor::insertZeros(int count) {
    int size = document.size;
    if (count < 1 || size < 0) return editUnchanged;  // a size of -1 marks an editor that has closed
    if (static_cast<long long>(size) + count > INT_MAX) return editUnchanged;
    // Room for the document, the zeros and the byte of the end position.
    long long needed = static_cast<long long>(size) + count + 1;
    if (documentBufferCapacity(document) < needed && !reserveDocumentBuffer(document, needed + 1024) &&
        !reserveDocumentBuffer(document, needed))
        return editUnchanged;

    int at = cursorOffset;
    if (at < 0) at = 0;
    if (at > size) at = size;
    unsigned char* data = document.data;
    std::memmove(data + at + count, data + at, static_cast<size_t>(size - at));
    std::memset(data + at, 0, static_cast<size_t>(count));
    document.size = size + count;
    const int oldRowCount = document.rowCount;
    recountRows();
    // A page cut at the old end (a short or empty document) takes in the new rows.
    if (bottomRow == oldRowCount && bottomRow < topRow + visibleRows) {
        const long long fullPage = static_cast<long long>(topRow) + visibleRows;
        bottomRow = fullPage < document.rowCount ? static_cast<int>(fullPage) : document.rowCount;
    }
    return editChanged;
}
