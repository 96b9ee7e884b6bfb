// The "Change Colors" dialog: five named colours, each changed through the colour chooser.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "dialogs/dialogs.h"
#include "model/colour_settings.h"
#include "model/editor.h"
#include "model/settings.h"
#include "panes/panes.h"
#include "resources/resource.h"

namespace {

// Linear search by stored name; nullptr when the list text matches no setting.
const ColourSetting* colourNamed(const char* name) {
    for (const ColourSetting& colour : colourSettings)
        if (std::strcmp(colour.name, name) == 0) return &colour;
    return nullptr;
}

// Makes one new solid brush for the background colour and sets it as the class background of the
// three panes and the main window, so erasing uses the new colour.
void replaceBackgroundBrush(COLORREF colour) {
    DeleteObject(editor.backgroundBrush);
    LOGBRUSH brush = {BS_SOLID, colour, 0};
    editor.backgroundBrush = CreateBrushIndirect(&brush);
    const LONG_PTR handle = reinterpret_cast<LONG_PTR>(editor.backgroundBrush);
    SetClassLongA(offsetPane.window, GCL_HBRBACKGROUND, static_cast<LONG>(handle));
    SetClassLongA(hexPane.window, GCL_HBRBACKGROUND, static_cast<LONG>(handle));
    SetClassLongA(asciiPane.window, GCL_HBRBACKGROUND, static_cast<LONG>(handle));
    SetClassLongA(editor.mainWindow, GCL_HBRBACKGROUND, static_cast<LONG>(handle));
}

// Reads the selected name, finds its setting and opens the chooser seeded with the current value;
// a cancel (-1) leaves the colour unchanged.
void changeSelectedColour(HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_COLORS_LIST);
    const LRESULT selected = SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR) return;
    char name[64] = {};
    // LB_GETTEXT writes the text and its terminating zero, so a length of 64 or more would not fit
    // in name.
    if (SendMessageA(list, LB_GETTEXTLEN, selected, 0) >= static_cast<LRESULT>(sizeof name)) return;
    SendMessageA(list, LB_GETTEXT, selected, reinterpret_cast<LPARAM>(name));
    const ColourSetting* colour = colourNamed(name);
    if (!colour) return;
    const int chosen = pickColor(dialog, editor.*(colour->field));
    if (chosen == -1) return;
    editor.*(colour->field) = static_cast<COLORREF>(chosen);
    // Only the background colour also needs its brush replaced.
    if (colour->field == &Editor::backgroundColor) replaceBackgroundBrush(static_cast<COLORREF>(chosen));
}

// Stores each colour as decimal COLORREF text under its name, so pure red, 0x000000FF, is written
// as "255"; 16 bytes hold any int. UpdateWindow then repaints at once instead of waiting for the
// queue.
void storeColoursAndRepaint() {
    for (const ColourSetting& colour : colourSettings) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(editor.*(colour.field)));
        writeSetting(colour.name, text);
    }
    InvalidateRect(editor.mainWindow, nullptr, TRUE);
    UpdateWindow(editor.mainWindow);
}

}  // namespace

// Picking a colour writes it straight into editor; the settings store is written only when Done is
// pressed.
INT_PTR CALLBACK colorsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        HWND list = GetDlgItem(dialog, IDC_COLORS_LIST);
        for (const ColourSetting& colour : colourSettings)
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(colour.name));
        SetFocus(list);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;

    switch (LOWORD(wParam)) {
    case IDC_COLORS_LIST:
        if (HIWORD(wParam) == LBN_DBLCLK) changeSelectedColour(dialog);
        return TRUE;
    case IDC_COLORS_CHANGE: changeSelectedColour(dialog); return TRUE;
    case IDC_COLORS_DONE:
        EndDialog(dialog, 0);
        // EndDialog only marks the dialog to close, so the store and repaint still run before it
        // goes away.
        storeColoursAndRepaint();
        return TRUE;
    default: return TRUE;
    }
}
