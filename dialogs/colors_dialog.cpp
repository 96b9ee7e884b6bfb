// The "Change Colors" dialog: five named colours, each changed through the colour chooser.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "dialogs/dialogs.h"
#include "model/editor.h"
#include "model/settings.h"
#include "panes/panes.h"

namespace {

const int colourList = 600;
const int doneButton = 601;
const int changeButton = 602;

struct NamedColour {
    const char* name;
    COLORREF Editor::*field;
};

// In the order they are added to the list and written to the settings.
const NamedColour namedColours[] = {
    {"Active Cursor", &Editor::activeCursorColor},
    {"Inactive Cursor", &Editor::inactiveCursorColor},
    {"Selection", &Editor::selectionColor},
    {"Text", &Editor::textColor},
    {"Background", &Editor::backgroundColor},
};

const NamedColour* colourNamed(const char* name)
{
    for (const NamedColour& colour : namedColours)
        if (std::strcmp(colour.name, name) == 0) return &colour;
    return nullptr;
}

void replaceBackgroundBrush(COLORREF colour)
{
    DeleteObject(editor.backgroundBrush);
    LOGBRUSH brush = {BS_SOLID, colour, 0};
    editor.backgroundBrush = CreateBrushIndirect(&brush);
    const LONG_PTR handle = reinterpret_cast<LONG_PTR>(editor.backgroundBrush);
    SetClassLongA(offsetPane.window, GCL_HBRBACKGROUND, static_cast<LONG>(handle));
    SetClassLongA(hexPane.window, GCL_HBRBACKGROUND, static_cast<LONG>(handle));
    SetClassLongA(asciiPane.window, GCL_HBRBACKGROUND, static_cast<LONG>(handle));
    SetClassLongA(editor.mainWindow, GCL_HBRBACKGROUND, static_cast<LONG>(handle));
}

void changeSelectedColour(HWND dialog)
{
    HWND list = GetDlgItem(dialog, colourList);
    const LRESULT selected = SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (selected == LB_ERR) return;
    char name[64] = {};
    if (SendMessageA(list, LB_GETTEXTLEN, selected, 0) >= static_cast<LRESULT>(sizeof name)) return;
    SendMessageA(list, LB_GETTEXT, selected, reinterpret_cast<LPARAM>(name));
    const NamedColour* colour = colourNamed(name);
    if (!colour) return;
    const int chosen = pickColor(dialog, editor.*(colour->field));
    if (chosen == -1) return;
    editor.*(colour->field) = static_cast<COLORREF>(chosen);
    if (colour->field == &Editor::backgroundColor) replaceBackgroundBrush(static_cast<COLORREF>(chosen));
}

void storeColoursAndRepaint()
{
    for (const NamedColour& colour : namedColours) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(editor.*(colour.field)));
        writeSetting(colour.name, text);
    }
    InvalidateRect(editor.mainWindow, nullptr, TRUE);
    UpdateWindow(editor.mainWindow);
}

}  // namespace

INT_PTR CALLBACK colorsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        HWND list = GetDlgItem(dialog, colourList);
        for (const NamedColour& colour : namedColours)
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(colour.name));
        SetFocus(list);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;

    switch (LOWORD(wParam)) {
    case colourList:
        if (HIWORD(wParam) == LBN_DBLCLK) changeSelectedColour(dialog);
        return TRUE;
    case changeButton:
        changeSelectedColour(dialog);
        return TRUE;
    case doneButton:
        EndDialog(dialog, 0);
        storeColoursAndRepaint();
        return TRUE;
    default:
        return TRUE;
    }
}
