// Builds a common dialog from the layer's own controls, laid out in dialog
// units of the classic 8-point dialog font, and runs it modally through the
// dialog manager like any dialog from a template.
#ifndef NIBWISE_COMDLG_DIALOG_FRAME_H
#define NIBWISE_COMDLG_DIALOG_FRAME_H

#include <windows.h>

#include <string>
#include <vector>

namespace nw::comdlg {

struct ControlLayout {
    const char* className;
    std::string text;
    int id;
    DWORD style;       // WS_CHILD | WS_VISIBLE are added
    int x, y, cx, cy;  // dialog units
};

struct DialogLayout {
    std::string title;
    int cx, cy;  // client size in dialog units
    std::vector<ControlLayout> controls;
};

// Creates the dialog over owner (centred on it, or on the screen), sends
// WM_INITDIALOG with param, and runs it until EndDialog; its result, or -1 when
// the dialog could not be made. The owner is disabled meanwhile.
INT_PTR runDialog(const DialogLayout& layout, HWND owner, DLGPROC procedure, LPARAM param);

// Common shapes of control.
ControlLayout label(std::string text, int x, int y, int cx, int cy = 8);
ControlLayout editField(int id, int x, int y, int cx, int cy = 12);
ControlLayout numberField(int id, int x, int y, int cx, int cy = 12);  // digits only
ControlLayout listBox(int id, DWORD extraStyle, int x, int y, int cx, int cy);
ControlLayout pushButton(int id, std::string text, bool isDefault, int x, int y, int cx = 50, int cy = 14);

}  // namespace nw::comdlg

#endif
