// The "Go To Offset" dialog: a hexadecimal offset, with or without 0x, in either case.
#include <windows.h>

#include "dialogs/dialogs.h"
#include "model/editor.h"
#include "resources/resource.h"
#include "shell/scroll_bar.h"

namespace {

const int longestText = 63;
const int notANumber = -1;
const int pastTheEnd = -2;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The offset the text names, or notANumber / pastTheEnd. Blanks around it do not count.
int offsetFromText(const char* text, int size) {
    while (isBlank(*text)) ++text;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text += 2;
    long long value = 0;
    int digits = 0;
    for (; *text != '\0' && !isBlank(*text); ++text, ++digits) {
        const char c = *text;
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return notANumber;
        // Past any size a document can have: stop before the value overflows.
        if (value <= 0x7FFFFFFFLL) value = value * 16 + digit;
    }
    while (isBlank(*text)) ++text;
    if (digits == 0 || *text != '\0') return notANumber;
    // The end position, just past the last byte, is a place the cursor can be.
    if (value > size) return pastTheEnd;
    return static_cast<int>(value);
}

// The cursor on the offset's first digit, its row placed as Find places a hit's.
void moveCursorTo(HWND mainWindow, int offset) {
    editor.cursorOffset = offset;
    editor.cursorDigit = 0;
    showCursorRow(mainWindow);
    InvalidateRect(mainWindow, nullptr, TRUE);
}

void confirm(HWND dialog) {
    char text[longestText + 1] = {};
    *reinterpret_cast<WORD*>(text) = longestText;
    LRESULT length = SendMessageA(GetDlgItem(dialog, IDC_GOTO_OFFSET), EM_GETLINE, 0, reinterpret_cast<LPARAM>(text));
    if (length < 0) length = 0;
    if (length > longestText) length = longestText;
    text[length] = '\0';
    EndDialog(dialog, 1);
    const int offset = offsetFromText(text, editor.document.size);
    if (offset == notANumber) {
        MessageBoxA(nullptr, "The offset is not a hexadecimal number.", "Go To Offset", MB_OK | MB_ICONWARNING);
    } else if (offset == pastTheEnd) {
        MessageBoxA(nullptr, "The offset is past the end of the file.", "Go To Offset", MB_OK | MB_ICONWARNING);
    } else {
        moveCursorTo(GetParent(dialog), offset);
    }
}

}  // namespace

INT_PTR CALLBACK goToDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
    case IDC_GOTO_OK: confirm(dialog); return TRUE;
    case IDC_GOTO_CANCEL: EndDialog(dialog, 0); return TRUE;
    default: return FALSE;  // Esc and the close box leave it open, as in the program's other dialogs
    }
}
