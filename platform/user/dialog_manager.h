// What the dialog box code, the dialog manager, the controls and the message
// boxes share inside the layer. Applications see only the Win32 API.
#ifndef NIBWISE_USER_DIALOG_MANAGER_H
#define NIBWISE_USER_DIALOG_MANAGER_H

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace nw::user {

// The class every dialog and message box window belongs to, as on Windows.
inline constexpr const char* kDialogClass = "#32770";

// Registers the dialog class and the BUTTON, STATIC, EDIT and LISTBOX control
// classes. The class table calls it before its first use (and again after a
// reset), so they exist from the start, as on Windows.
void registerSystemClasses();

// The dialog a window belongs to: the window itself when it is a dialog, else
// the nearest ancestor that is one. Null when there is none.
HWND dialogOf(HWND hwnd);
bool isDialogWindow(HWND hwnd);

// The dialog manager's handling of a keyboard message aimed at target (a
// dialog or one of its controls): Tab, arrows, Enter, Esc and mnemonics.
// True when it took the message and the target must not see it.
bool dialogManagerKey(HWND target, UINT msg, WPARAM wParam, LPARAM lParam);

// A control of a dialog took the focus: the dialog remembers it for when it
// is activated again.
void dialogControlFocused(HWND control);

// The user moved the focus to a control (Tab, arrows, a mnemonic, a click): a
// push button becomes the default and wears the frame; any other control gives
// the frame back to the dialog's default button. Focus the dialog itself gives
// (the first control, or the one remembered) leaves the frame where it is.
void dialogFocusMovedByUser(HWND control);

// DM_SETDEFID changed the dialog's default id from oldId: the frame follows.
void dialogDefaultIdChanged(HWND dialog, int oldId);

// Moves the focus within a dialog as the dialog manager does for the user: an
// edit field reached this way has all its text selected, and the default frame
// follows (dialogFocusMovedByUser).
void dialogMoveFocus(HWND control);
// The same focus for the dialog's own initial or restored focus: the frame stays.
void dialogGiveFocus(HWND control);

// Average character width (of "A".."Z" "a".."z", rounded) and height of a font:
// the base units dialog templates are measured in.
SIZE dialogBaseUnitsOf(HFONT font);

// The template font of a dialog (null for one that has none).
HFONT dialogFont(HWND dialog);

// Everything a message box showed, for the test harness.
struct MessageBoxRecord {
    HWND window = nullptr;
    HWND owner = nullptr;
    std::string caption;
    std::string text;
    UINT type = 0;                     // the MB_* flags it was called with
    std::vector<std::string> buttons;  // button texts, left to right
    int result = 0;
};
using MessageBoxObserver = std::function<void(const MessageBoxRecord&)>;
// Called once when a message box shows (result 0) and once when it closes.
void setMessageBoxObserver(MessageBoxObserver observer);
// The record of a message box that is showing; null for any other window.
const MessageBoxRecord* messageBoxRecord(HWND hwnd);

// MessageBeep has no sound device to ring: it counts, so refusals can be seen.
int beepCount();

}  // namespace nw::user

#endif
