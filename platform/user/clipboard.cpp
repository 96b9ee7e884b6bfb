// The clipboard: CF_TEXT only, traded with the backend (the desktop clipboard on
// screen). The layer's code page is UTF-8, so text that is valid UTF-8 travels as
// it is; other bytes travel as Latin-1 characters, and our own copy read back
// returns exactly the bytes that were set.
#include <windows.h>

#include <cstring>
#include <string>

#include "backend/backend.h"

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
    HWND owner = nullptr;
    bool emptied = false;         // EmptyClipboard was called during this open
    bool placed = false;          // this process set a text since the last EmptyClipboard
    std::string placedBytes;      // what this process last set, as CF_TEXT bytes
    std::string placedUtf8;       // and as it went to the system
    HGLOBAL readBlock = nullptr;  // the block GetClipboardData handed out
};

ClipboardState& state()
{
    static ClipboardState clipboard;
    return clipboard;
}

bool isValidUtf8(const std::string& bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        size_t extra = 0;
        unsigned minimum = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, minimum = 0x10000;
        } else {
            return false;
        }
        if (i + extra >= bytes.size()) return false;
        unsigned codePoint = lead & (0x3F >> extra);
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

std::string latin1ToUtf8(const std::string& bytes)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text.push_back(c);
        } else {
            text.push_back(static_cast<char>(0xC0 | (byte >> 6)));
            text.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        }
    }
    return text;
}

void releaseReadBlock()
{
    if (state().readBlock) GlobalFree(state().readBlock);
    state().readBlock = nullptr;
}

}  // namespace

BOOL WINAPI OpenClipboard(HWND owner)
{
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

BOOL WINAPI CloseClipboard(void)
{
    ClipboardState& clipboard = state();
    if (!clipboard.open) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    clipboard.open = false;
    clipboard.opener = nullptr;
    return TRUE;
}

BOOL WINAPI EmptyClipboard(void)
{
    ClipboardState& clipboard = state();
    if (!clipboard.open) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    releaseReadBlock();
    clipboard.placed = false;
    clipboard.placedBytes.clear();
    clipboard.placedUtf8.clear();
    clipboard.owner = clipboard.opener;
    clipboard.emptied = true;
    nw::backend::current().setClipboardText("");
    return TRUE;
}

HANDLE WINAPI SetClipboardData(UINT format, HANDLE data)
{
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

    std::string utf8 = isValidUtf8(bytes) ? bytes : latin1ToUtf8(bytes);
    if (!nw::backend::current().setClipboardText(utf8)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // The clipboard owns the block from here on.
    GlobalFree(data);
    releaseReadBlock();
    clipboard.placed = true;
    clipboard.placedBytes = std::move(bytes);
    clipboard.placedUtf8 = std::move(utf8);
    return data;
}

namespace {

// The clipboard's text as CF_TEXT bytes; false when it holds none. An empty
// system text is no text, unless it is the empty text this process set.
bool currentText(std::string& bytes)
{
    const ClipboardState& clipboard = state();
    std::string utf8;
    if (!nw::backend::current().hasClipboardText() || !nw::backend::current().getClipboardText(utf8)) return false;
    if (clipboard.placed && utf8 == clipboard.placedUtf8) {
        bytes = clipboard.placedBytes;
        return true;
    }
    bytes = utf8;
    return !utf8.empty();
}

}  // namespace

HANDLE WINAPI GetClipboardData(UINT format)
{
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

BOOL WINAPI IsClipboardFormatAvailable(UINT format)
{
    std::string bytes;
    return format == CF_TEXT && currentText(bytes);
}

HWND WINAPI GetClipboardOwner(void)
{
    return state().owner;
}
