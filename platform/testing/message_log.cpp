// Recording window procedure for tests.
#include "testing/message_log.h"

#include <algorithm>

namespace nw::testing {

namespace {
// Only one log records at a time. Each new MessageLog takes over, and since proc has no link to
// any one object, every window of every class registered here records into the newest log.
MessageLog* current = nullptr;
}

// The registration result is not checked. A second log under the same name and a null instance is
// refused by RegisterClassExA, yet it still becomes current, so the older class's windows record
// into it.
MessageLog::MessageLog(const char* className, UINT classStyle, HBRUSH background) {
    current = this;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = classStyle;
    wc.lpfnWndProc = &MessageLog::proc;
    wc.hbrBackground = background;
    wc.lpszClassName = className;
    RegisterClassExA(&wc);
}

// Destroying an older log after a newer one leaves the newer one current. Once none is current,
// windows go straight to DefWindowProcA unrecorded.
MessageLog::~MessageLog() {
    if (current == this) current = nullptr;
}

// Each message is logged before the handler sees it, so answered messages are recorded too; a
// nullopt answer falls through to DefWindowProcA.
LRESULT CALLBACK MessageLog::proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (current) {
        current->log_.push_back({hwnd, msg, wParam, lParam});
        if (current->handler_)
            if (auto answer = current->handler_(hwnd, msg, wParam, lParam)) return *answer;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// A linear search over the list for each message, fine for the few ids a test passes.
std::vector<LoggedMessage> MessageLog::messages(std::initializer_list<UINT> only) const {
    std::vector<LoggedMessage> out;
    for (const LoggedMessage& m : log_)
        if (only.size() == 0 || std::find(only.begin(), only.end(), m.msg) != only.end()) out.push_back(m);
    return out;
}

std::vector<UINT> MessageLog::ids(std::initializer_list<UINT> only) const {
    std::vector<UINT> out;
    for (const LoggedMessage& m : messages(only)) out.push_back(m.msg);
    return out;
}

}  // namespace nw::testing
