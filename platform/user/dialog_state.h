// The record the layer keeps for each dialog window, and the modal run that
// DialogBoxParamA and MessageBoxA share.
#ifndef NIBWISE_USER_DIALOG_STATE_H
#define NIBWISE_USER_DIALOG_STATE_H

#include <windows.h>

#include "user/window_manager.h"

namespace nw::user {

struct DialogState {
    DLGPROC proc = nullptr;
    HFONT font = nullptr;
    bool ownsFont = false;  // created from the template: deleted with the dialog
    SIZE baseUnits{};
    int defaultId = 0;  // 0: none (Enter then means IDOK)
    bool ended = false;
    INT_PTR result = 0;
    ModalLoop* loop = nullptr;
    HWND lastFocus = nullptr;
    HWND disabledOwner = nullptr;  // the owner this dialog disabled, enabled again when it ends
};

DialogState* dialogState(HWND dialog);

// Makes a window of the dialog class a dialog: its messages go to proc first.
void adoptDialog(HWND dialog, DLGPROC proc, HFONT font, bool ownsFont);

// Shows the dialog and runs it modally over its owner (disabled meanwhile),
// focusing initialFocus when given; destroys it and returns the EndDialog value.
INT_PTR runDialogModal(HWND dialog, HWND owner, HWND initialFocus);

// a * b / c rounded to the nearest integer, as dialog unit conversions round.
int scaleRounded(int a, int b, int c);

// The top-left that keeps a window of this size on the screen.
POINT keptOnScreen(POINT p, SIZE size);
// The top-left of a window of this size centred over owner (the screen
// without one), kept on the screen.
POINT centredOver(HWND owner, SIZE size);

}  // namespace nw::user

#endif
