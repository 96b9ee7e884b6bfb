// The clipboard: CF_TEXT only, traded with the backend (the desktop clipboard on
// screen) as UTF-8. CF_TEXT is in the layer's ANSI code page (gdi/code_page.h):
// every byte 01-FF goes out as its character and comes back as the same byte; a
// character from elsewhere that the code page lacks arrives as '?'.
#include <windows.h>

#include <cstring>
#include <string>

#include "backend/backend.h"
#include "gdi/code_page.h"

#ifndef ERROR_INVALID_WINDOW_HANDLE
#define ERROR_INVALID_WINDOW_HANDLE 1400L
#endif
#ifndef ERROR_CLIPBOARD_NOT_OPEN
#define ERROR_CLIPBOARD_NOT_OPEN 1418L
#endif

namespace {

struct ClipboardState {
    bool open = false;
    HWND opener = nullptr;
    bool emptied = false;         // EmptyClipboard was called during this open
    bool placed = false;          // this process set a text since the last EmptyClipboard
    std::string placedUtf8;       // what it set, as it went to the system
    HGLOBAL readBlock = nullptr;  // the block GetClipboardData handed out
};

ClipboardState& state() {
    static ClipboardState clipboard;
    return clipboard;
}

void releaseReadBlock() {
    if (state().readBlock) GlobalFree(state().readBlock);
    state().readBlock = nullptr;
}

}  // namespace

BOOL WINAPI OpenClipboard(HWND owner) {
    ClipboardState& clipboard = state();
    if (clipboard.open) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (owner && !IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    clipboard.open = true;
    clipboard.opener = owner;
    clipboard.emptied = false;
    return TRUE;
}

BOOL WINAPI CloseClipboard(void) {
    ClipboardState& clipboard = state();
    if (!clipboard.open) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    clipboard.open = false;
    clipboard.opener = nullptr;
    return TRUE;
}

BOOL WINAPI EmptyClipboard(void) {
    ClipboardState& clipboard = state();
    if (!clipboard.open) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    releaseReadBlock();
    clipboard.placed = false;
    clipboard.placedUtf8.clear();
    clipboard.emptied = true;
    nw::backend::current().setClipboardText("");
    return TRUE;
}

HANDLE WINAPI SetClipboardData(UINT format, HANDLE data) {
    ClipboardState& clipboard = state();
    if (!clipboard.open || !clipboard.emptied) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    if (format != CF_TEXT || !data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const auto* memory = static_cast<const char*>(GlobalLock(data));
    if (!memory) return nullptr;
    std::string bytes(memory, strnlen(memory, GlobalSize(data)));
    GlobalUnlock(data);

    std::string utf8 = nw::gdi::ansiToUtf8(bytes);
    if (!nw::backend::current().setClipboardText(utf8)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // The clipboard owns the block from here on.
    GlobalFree(data);
    releaseReadBlock();
    clipboard.placed = true;
    clipboard.placedUtf8 = std::move(utf8);
    return data;
}

namespace {

// The clipboard's text as CF_TEXT bytes; false when it holds none. An empty
// system text is no text, unless it is the empty text this process set.
bool currentText(std::string& bytes) {
    const ClipboardState& clipboard = state();
    std::string utf8;
    if (!nw::backend::current().hasClipboardText() || !nw::backend::current().getClipboardText(utf8)) return false;
    bytes = nw::gdi::utf8ToAnsi(utf8);
    return !utf8.empty() || (clipboard.placed && clipboard.placedUtf8.empty());
}

}  // namespace

HANDLE WINAPI GetClipboardData(UINT format) {
    ClipboardState& clipboard = state();
    std::string bytes;
    if (!clipboard.open || format != CF_TEXT || !currentText(bytes)) return nullptr;

    releaseReadBlock();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size() + 1);
    if (!block) return nullptr;
    if (void* memory = GlobalLock(block)) {
        std::memcpy(memory, bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    clipboard.readBlock = block;
    return block;
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format) {
    std::string bytes;
    return format == CF_TEXT && currentText(bytes);
}
