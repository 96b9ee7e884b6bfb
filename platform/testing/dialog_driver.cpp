/*
 * Drives the user-interface layer from tests the way a person would. Controls are found by id, or
 * by their window text with the '&' marks dropped. Clicks and typing are queued through the
 * Harness, and menu items are found among the characters a window's frame has drawn.
 * MessageBoxRecorder installs an observer for its lifetime and collects each message box with the
 * button chosen.
 */
#include "testing/dialog_driver.h"

#include "user/window_manager.h"

namespace nw::testing {

namespace {

std::string withoutMarks(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // An '&' is dropped and the character after it is kept, so "&&Save" becomes "&Save"; a
        // trailing '&' stays.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

}  // namespace

HWND controlById(HWND dialog, int id) {
    return GetDlgItem(dialog, id);
}

std::string textOf(HWND hwnd) {
    const int length = GetWindowTextLengthA(hwnd);
    // Leaves one extra byte for the terminator GetWindowTextA writes. The string is then cut to
    // the count the call returns, or to empty if that count is negative.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(std::max(0, GetWindowTextA(hwnd, text.data(), length + 1))));
    return text;
}

HWND controlByText(HWND dialog, const std::string& text) {
    const nw::user::Window* w = nw::user::lookup(dialog);
    if (!w) return nullptr;
    // Only the dialog's direct children are searched, and the first match wins.
    for (HWND child : w->children)
        if (withoutMarks(textOf(child)) == withoutMarks(text)) return child;
    return nullptr;
}

void clickControl(Harness& h, HWND control) {
    RECT r;
    GetClientRect(control, &r);
    h.click(control, (r.right - r.left) / 2, (r.bottom - r.top) / 2);
}

bool clickButton(Harness& h, HWND dialog, int id) {
    const HWND button = controlById(dialog, id);
    if (!button) return false;
    clickControl(h, button);
    return true;
}

bool clickButton(Harness& h, HWND dialog, const std::string& text) {
    const HWND button = controlByText(dialog, text);
    if (!button) return false;
    clickControl(h, button);
    return true;
}

void typeInto(Harness& h, HWND edit, const std::string& text) {
    nw::user::dialogMoveFocus(edit);
    h.type(text);
}

bool isMessageBox(HWND hwnd) {
    return nw::user::messageBoxRecord(hwnd) != nullptr;
}

MessageBoxRecord readMessageBox(HWND box) {
    const MessageBoxRecord* record = nw::user::messageBoxRecord(box);
    return record ? *record : MessageBoxRecord{};
}

MessageBoxRecorder::MessageBoxRecorder() {
    // A report for a window that is already recorded with no result yet fills in that result; any
    // other report is recorded as a new box.
    nw::user::setMessageBoxObserver([this](const MessageBoxRecord& record) {
        for (MessageBoxRecord& earlier : shown_) {
            if (earlier.window == record.window && earlier.result == 0) {
                earlier.result = record.result;
                return;
            }
        }
        shown_.push_back(record);
    });
}

MessageBoxRecorder::~MessageBoxRecorder() {
    // Removing the observer keeps it from calling into a destroyed recorder.
    nw::user::setMessageBoxObserver(nullptr);
}

bool clickDrawnText(Harness& h, HWND top, const std::string& text) {
    const nw::user::Window* w = nw::user::lookup(top);
    const std::string wanted = withoutMarks(text);
    if (!w || !w->frame || wanted.empty()) return false;
    const auto& chars = w->frame->chars;
    // Looks for consecutive drawn characters equal to wanted, all on the same row and never moving
    // left, so text split across lines does not match.
    for (size_t i = 0; i + wanted.size() <= chars.size(); ++i) {
        bool match = true;
        for (size_t k = 0; k < wanted.size() && match; ++k) {
            const auto& c = chars[i + k];
            match = c.ch == static_cast<unsigned char>(wanted[k]) && c.cell.top == chars[i].cell.top &&
                    (k == 0 || c.cell.left >= chars[i + k - 1].cell.left);
        }
        if (!match) continue;
        const RECT& cell = chars[i].cell;
        // Clicks the centre of the first matched character's cell through clickWindow.
        h.clickWindow(top, (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
        return true;
    }
    return false;
}

bool chooseMenuItem(Harness& h, HWND menuWindow, const std::string& label) {
    return clickDrawnText(h, menuWindow, label);
}

}  // namespace nw::testing
