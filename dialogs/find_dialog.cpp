// The "Find ascii text for dates" dialog: the text is always sought as characters.
#include <windows.h>

#include <cstring>

#include "dialogs/dialogs.h"
#include "dialogs/find_bytes.h"
#include "model/editor.h"
#include "resources/resource.h"
#include "shell/scroll_bar.h"

namespace {

// The most characters a search text may have; EM_GETLINE is told this room through the first WORD
// of its buffer.
const int longestText = 173;

void moveToHit(HWND mainWindow, int hit) {
    // Recording the hit as lastFoundOffset lets the next searchAgain step past it.
    editor.document.lastFoundOffset = hit;
    editor.cursorDigit = 0;
    editor.cursorOffset = hit;
    showCursorRow(mainWindow);
    InvalidateRect(mainWindow, nullptr, TRUE);
}

// Ends the dialog first and then searches, with the dialog's parent as the window to move and
// repaint.
void confirm(HWND dialog, const char* text, int length) {
    EndDialog(dialog, 1);
    Document& document = editor.document;
    std::memcpy(document.searchText, text, static_cast<size_t>(length));
    document.searchText[length] = '\0';
    searchAgain(GetParent(dialog));
}

}  // namespace

// Three outcomes: -1 means no hit at all; a result equal to lastFoundOffset means only the
// previous hit remains, as findBytes hands it back; anything else is a new hit.
void searchAgain(HWND mainWindow) {
    Document& document = editor.document;
    const int length = static_cast<int>(std::strlen(document.searchText));
    const int hit =
        findBytes(document, reinterpret_cast<const unsigned char*>(document.searchText), editor.cursorRow, length);
    if (hit == -1) {
        MessageBoxA(nullptr, "Search string not found.", "String Not Found", MB_OK);
    } else if (hit == document.lastFoundOffset) {
        MessageBoxA(nullptr, "Additional occurances of string not found.", "String Not Found", MB_OK);
    } else {
        moveToHit(mainWindow, hit);
    }
}

INT_PTR CALLBACK findDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        // Offers the last search text, fully selected, so typing replaces it.
        if (editor.document.searchText[0] != '\0') {
            HWND field = GetDlgItem(dialog, IDC_FIND_TEXT);
            SendMessageA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(editor.document.searchText));
            SendMessageA(field, EM_SETSEL, 0, -1);
        }
        // The single mode is always checked; the button range passed to CheckRadioButton covers
        // the whole group.
        CheckRadioButton(dialog, IDC_FIND_FIRST_MODE, IDC_FIND_ASCII, IDC_FIND_ASCII);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;

    // The field is read on every command. EM_GETLINE returns a count with no terminating zero, so
    // the text is clamped and terminated here.
    char text[1024] = {};
    *reinterpret_cast<WORD*>(text) = longestText;
    LRESULT length = SendMessageA(GetDlgItem(dialog, IDC_FIND_TEXT), EM_GETLINE, 0, reinterpret_cast<LPARAM>(text));
    if (length < 0) length = 0;
    if (length > longestText) length = longestText;
    text[length] = '\0';

    switch (LOWORD(wParam)) {
    case IDC_FIND_ASCII: CheckRadioButton(dialog, IDC_FIND_FIRST_MODE, IDC_FIND_ASCII, IDC_FIND_ASCII); return TRUE;
    case IDC_FIND_OK: confirm(dialog, text, static_cast<int>(length)); return TRUE;
    case IDC_FIND_CANCEL: EndDialog(dialog, 0); return TRUE;
    default: return FALSE;
    }
}
