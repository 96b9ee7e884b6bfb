// Copy, Cut and Paste: the selection travels as hexadecimal or octal digit text
// from the data pane and as raw characters from the ASCII pane. Buffers are sized
// to the data, so any selection copies whole and any clipboard text pastes whole.
#include "shell/clipboard.h"

#include <windows.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "model/codecs.h"
#include "model/editor.h"
#include "model/undo_history.h"
#include "shell/scroll_bar.h"
#include "shell/shell.h"

namespace {

void clearSelectionAndRepaint() {
    editor.clearSelection();
    InvalidateRect(editor.mainWindow, nullptr, TRUE);
}

// The selected bytes that belong to the document: a far end past the last byte
// selects only up to the last byte, never the buffer's spare room.
bool selectedRange(long long& start, long long& count) {
    const long long anchor =
        (static_cast<long long>(editor.anchorScreenRow) + editor.topRow) * editor.bytesPerRow + editor.anchorColumn;
    long long first = editor.cursorOffset < anchor ? editor.cursorOffset : anchor;
    long long last = editor.cursorOffset < anchor ? anchor : editor.cursorOffset;
    if (first < 0) first = 0;
    if (last > editor.document.size - 1) last = editor.document.size - 1;
    if (first > last) return false;
    start = first;
    count = last - first + 1;
    return true;
}

// The clipboard text of the selection, zero-terminated, in a block the caller frees;
// its size (terminator included) goes to textSize. Null when memory is short.
char* selectionText(long long start, long long count, size_t& textSize) {
    const unsigned char* bytes = editor.document.data + start;
    if (editor.activePane != paneKindData) {
        const void* zero = std::memchr(bytes, 0, static_cast<size_t>(count));
        const size_t length = static_cast<size_t>(zero ? static_cast<const unsigned char*>(zero) - bytes : count);
        char* text = static_cast<char*>(std::malloc(length + 1));
        if (!text) return nullptr;
        std::memcpy(text, bytes, length);
        text[length] = '\0';
        textSize = length + 1;
        return text;
    }
    const long long perByte = editor.octalMode ? 4 : 3;
    if (count > INT_MAX) return nullptr;
    textSize = static_cast<size_t>(count * perByte + 1);
    char* text = static_cast<char*>(std::malloc(textSize));
    if (!text) return nullptr;
    if (editor.octalMode) octalEncode(text, bytes, static_cast<int>(count));
    else hexEncode(text, bytes, static_cast<int>(count));
    return text;
}

// True only when the text really reached the clipboard.
bool placeOnClipboard(const char* text, size_t textSize) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, textSize);
    if (!block) return false;
    void* memory = GlobalLock(block);
    if (!memory) {
        GlobalFree(block);
        return false;
    }
    std::memcpy(memory, text, textSize);
    GlobalUnlock(block);
    if (!OpenClipboard(editor.mainWindow)) {
        GlobalFree(block);
        return false;
    }
    EmptyClipboard();
    const bool placed = SetClipboardData(CF_TEXT, block) != nullptr;
    CloseClipboard();
    if (!placed) GlobalFree(block);
    return placed;
}

// Copies the selection; true when its text is on the clipboard.
bool copySelectedText() {
    long long start = 0;
    long long count = 0;
    if (!selectedRange(start, count)) return false;
    size_t textSize = 0;
    char* text = selectionText(start, count, textSize);
    if (!text) return false;
    const bool placed = placeOnClipboard(text, textSize);
    std::free(text);
    return placed;
}

// The clipboard's text, zero-terminated, in a block the caller frees; null when it
// holds none. The length stops at the block's end even without a terminator.
char* clipboardText(size_t& length) {
    if (!OpenClipboard(editor.mainWindow)) return nullptr;
    char* text = nullptr;
    HANDLE block = GetClipboardData(CF_TEXT);
    const char* memory = block ? static_cast<const char*>(GlobalLock(block)) : nullptr;
    if (memory) {
        length = strnlen(memory, GlobalSize(block));
        text = static_cast<char*>(std::malloc(length + 1));
        if (text) {
            std::memcpy(text, memory, length);
            text[length] = '\0';
        }
        GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
}

// A cursor that went past the page brings its row into view; on the page it only
// takes its new row and column.
void followCursor() {
    if (static_cast<long long>(editor.cursorOffset) > static_cast<long long>(editor.bottomRow) * editor.bytesPerRow) {
        showCursorRow(editor.mainWindow);
        return;
    }
    editor.rowColumnOf(editor.cursorOffset, editor.cursorRow, editor.cursorColumn);
    editor.cursorScreenRow = editor.cursorRow - editor.topRow;
}

// The ASCII pane's text ends at the first zero byte, so it cannot carry a
// selection that holds one.
bool textCarriesWholeSelection() {
    long long start = 0;
    long long count = 0;
    if (!selectedRange(start, count)) return false;
    return editor.activePane == paneKindData ||
           !std::memchr(editor.document.data + start, 0, static_cast<size_t>(count));
}

}  // namespace

void copySelection() {
    if (!editor.hasSelection()) return;
    if (!copySelectedText()) return;
    clearSelectionAndRepaint();
}

void cutSelection() {
    if (!editor.hasSelection()) return;
    // The bytes go only when all of them really reached the clipboard; a cut the
    // text cannot carry whole acts as a copy and keeps them.
    const bool whole = textCarriesWholeSelection();
    if (!copySelectedText()) return;
    if (whole) documentEdited(deleteSelectionUndoably());
    clearSelectionAndRepaint();
}

void pasteClipboard() {
    size_t length = 0;
    char* text = clipboardText(length);
    if (!text) return;
    if (length > INT_MAX - 2) {
        std::free(text);
        return;
    }

    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    unsigned char* decoded = nullptr;
    int count = static_cast<int>(length);
    if (editor.activePane == paneKindData) {
        decoded = static_cast<unsigned char*>(std::malloc(length / 2 + 2));
        if (!decoded) {
            std::free(text);
            return;
        }
        count = editor.octalMode ? octalDecode(decoded, text, static_cast<int>(length))
                                 : hexDecode(decoded, text, static_cast<int>(length));
        bytes = decoded;
    }
    if (editor.activePane == paneKindData && count == 0) {
        std::free(decoded);
        std::free(text);
        MessageBoxA(nullptr,
                    editor.octalMode ? "Invalid Octal string.  Paste in ASCII window."
                                     : "Invalid Hex string.  Paste in ASCII window",
                    "Invalid data", MB_ICONWARNING);
        return;
    }

    // Only the bytes of the document are overwritten, never the end position's.
    const long long room = static_cast<long long>(editor.document.size) - editor.cursorOffset;
    if (room > 0)
        undoHistory.recordOverwrite(editor.document, editor.cursorOffset, bytes,
                                    count < room ? count : static_cast<int>(room));
    for (int i = 0; i < count && editor.cursorOffset < editor.document.size; ++i)
        editor.document.data[editor.cursorOffset++] = bytes[i];
    std::free(decoded);
    std::free(text);

    followCursor();
    InvalidateRect(editor.mainWindow, nullptr, TRUE);
}
