// The "About Nibwise" dialog: closes only through its Ok button.
#include <windows.h>

#include "dialogs/dialogs.h"
#include "resources/resource.h"

INT_PTR CALLBACK aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND && LOWORD(wParam) == IDC_ABOUT_OK) {
        EndDialog(dialog, 1);
        return TRUE;
    }
    return FALSE;
}
