// Test helpers that act on dialogs, message boxes and pop-up menus the way a
// user would, from inside Harness::onModalIdle: find a control, type into it,
// click a button, read a message box, choose a menu item. Linked into tests only.
#ifndef NIBWISE_TESTING_DIALOG_DRIVER_H
#define NIBWISE_TESTING_DIALOG_DRIVER_H

#include <windows.h>

#include <string>
#include <vector>

#include "testing/harness.h"
#include "user/dialog_manager.h"

namespace nw::testing {

// A control of a dialog by its id, or by its text with the '&' marks left out
// ("Cancel" finds "&Cancel"). Null when there is none.
HWND controlById(HWND dialog, int id);
HWND controlByText(HWND dialog, const std::string& text);
std::string textOf(HWND hwnd);

// Queues a left click in the middle of a control (or of any window's client area).
void clickControl(Harness& h, HWND control);
// Clicks the button with that id or text; false when the dialog has none.
bool clickButton(Harness& h, HWND dialog, int id);
bool clickButton(Harness& h, HWND dialog, const std::string& text);
// Gives an edit field the focus as Tab would (its text all selected) and types text.
void typeInto(Harness& h, HWND edit, const std::string& text);

// Message boxes: what one shows, and which window is one.
using MessageBoxRecord = nw::user::MessageBoxRecord;
bool isMessageBox(HWND hwnd);
MessageBoxRecord readMessageBox(HWND box);

// Records every message box shown while it lives, with the button chosen.
class MessageBoxRecorder {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;
    const std::vector<MessageBoxRecord>& shown() const { return shown_; }

private:
    std::vector<MessageBoxRecord> shown_;
};

// Finds text drawn in a top-level window (a pop-up menu, a dialog) and clicks
// its first character: how a test chooses a menu item by its label. The '&'
// marks of the label are left out. False when the text is not on screen.
bool clickDrawnText(Harness& h, HWND top, const std::string& text);
bool chooseMenuItem(Harness& h, HWND menuWindow, const std::string& label);

}  // namespace nw::testing

#endif
