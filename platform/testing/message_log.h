// A window class for tests that records every message its windows receive and
// lets the test decide how any of them is answered.
#ifndef NIBWISE_TESTING_MESSAGE_LOG_H
#define NIBWISE_TESTING_MESSAGE_LOG_H

#include <windows.h>

#include <functional>
#include <optional>
#include <vector>

namespace nw::testing {

struct LoggedMessage {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

class MessageLog {
public:
    using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

    // Registers the recording class under this name (classStyle: CS_* bits).
    explicit MessageLog(const char* className = "Recorder", UINT classStyle = 0, HBRUSH background = nullptr);
    ~MessageLog();

    // Answers messages before DefWindowProcA does; nullopt passes them on.
    void setHandler(Handler handler) { handler_ = std::move(handler); }

    // The messages received, in order, keeping only those listed (all when empty).
    std::vector<LoggedMessage> messages(std::initializer_list<UINT> only = {}) const;
    std::vector<UINT> ids(std::initializer_list<UINT> only = {}) const;  // message numbers only
    void clear() { log_.clear(); }

private:
    static LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    std::vector<LoggedMessage> log_;
    Handler handler_;
};

}  // namespace nw::testing

#endif
