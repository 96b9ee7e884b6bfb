// The "Insert Characters" dialog: asks how many zero bytes to insert at the cursor.
#include <windows.h>

#include <climits>
#include <cstdlib>

#include "dialogs/dialogs.h"
#include "resources/resource.h"

namespace {

const int longestText = 254;

// atoi's reading (blanks, a sign, digits up to the first other character), but
// saturating instead of overflowing on absurdly long numbers.
int countFromText(const char* text) {
    const long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

INT_PTR CALLBACK insertCharsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message != WM_COMMAND) return FALSE;

    switch (LOWORD(wParam)) {
    case IDC_INSERT_OK: {
        char text[256] = {};
        *reinterpret_cast<WORD*>(text) = longestText;
        HWND field = GetDlgItem(dialog, IDC_INSERT_COUNT);
        LRESULT length = SendMessageA(field, EM_GETLINE, 0, reinterpret_cast<LPARAM>(text));
        if (length < 0) length = 0;
        if (length > longestText) length = longestText;
        text[length] = '\0';
        EndDialog(dialog, countFromText(text));
        return TRUE;
    }
    case IDC_INSERT_CANCEL: EndDialog(dialog, 0); return TRUE;
    default: return FALSE;
    }
}
