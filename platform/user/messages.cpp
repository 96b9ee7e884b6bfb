// The message queue: posting, sending, retrieving and dispatching.
#include <algorithm>

#include "user/window_manager.h"

using namespace nw::user;

namespace {

// A message passes when filter is null or is the message's window or passes IsChild for it, and
// when min and max are both zero or the message number lies in [min, max] inclusive; e.g. min
// 0x100 and max 0x108 accept 0x105 but reject 0x200.
bool matches(const MSG& m, HWND filter, UINT min, UINT max) {
    if (filter && m.hwnd != filter && !IsChild(filter, m.hwnd)) return false;
    if (min == 0 && max == 0) return true;
    return m.message >= min && m.message <= max;
}

// Time and pointer position are stamped when the message is made (posted), not when it is
// retrieved.
MSG makeMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    MSG m{};
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = now();
    m.pt = wm().pointer;
    return m;
}

// Copies the key snapshot taken when this input was posted into the live keyState, so keyState
// matches that moment.
void applyKeys(const InputMessage& m) {
    std::copy(m.keys.begin(), m.keys.end(), wm().keyState);
}

// One attempt to find a message: input first turned into queued messages, then
// the queue, then WM_QUIT, then WM_PAINT. Paint comes only when nothing else waits.
bool take(MSG* out, HWND filter, UINT min, UINT max, bool remove) {
    // Drains whatever the backend has ready without waiting (timeout 0) and runs the timers before
    // searching, so their results can be found below.
    while (pollBackend(0)) {}
    runTimers();
    auto& queue = wm().queue;
    // Posted messages come out oldest first, skipping those the filter rejects; with remove false
    // the match stays queued.
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (!matches(*it, filter, min, max)) continue;
        *out = *it;
        if (remove) queue.erase(it);
        return true;
    }
    auto& input = wm().input;
    // toFocus entries are retargeted on every attempt, so a key goes to whichever window has
    // keyboard focus now, not when it was posted.
    for (auto& m : input)
        if (m.toFocus) m.msg.hwnd = keyboardTarget();
    // Only windowless entries at the front are consumed, for their key state alone; one behind a
    // targeted entry waits until that entry is removed.
    while (!input.empty() && !input.front().msg.hwnd) {
        applyKeys(input.front());
        input.pop_front();
    }
    for (auto it = input.begin(); it != input.end(); ++it) {
        if (!it->msg.hwnd || !matches(it->msg, filter, min, max)) continue;
        *out = it->msg;
        if (remove) {
            // Key state is applied only when the message is removed, so peeking leaves keyState
            // unchanged.
            applyKeys(*it);
            input.erase(it);
        }
        return true;
    }
    // WM_QUIT is returned whatever the filter, only after no queued or input message matched;
    // removing it clears the flag, so it is reported once.
    if (wm().quitPosted) {
        *out = makeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(wm().quitCode), 0);
        if (remove) wm().quitPosted = false;
        return true;
    }
    // WM_PAINT is never queued: it is made up each time a visible window needs painting and the
    // range is empty or includes WM_PAINT, and it keeps coming until that window no longer needs
    // paint.
    if ((min == 0 && max == 0) || (min <= WM_PAINT && max >= WM_PAINT)) {
        HWND painter = nextWindowToPaint();
        if (painter && (!filter || painter == filter || IsChild(filter, painter))) {
            *out = makeMessage(painter, WM_PAINT, 0, 0);
            return true;
        }
    }
    return false;
}

}  // namespace

namespace nw::user {

DWORD now() {
    return backend().ticks();
}

// Calls the window procedure directly and synchronously, bypassing the queue; an unknown window or
// one without a procedure yields 0.
LRESULT send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = lookup(hwnd);
    if (!w || !w->proc) return 0;
    return w->proc(hwnd, msg, wParam, lParam);
}

// No check on hwnd here: PostMessageA does it, and a null hwnd is queued as a windowless message.
void post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    wm().queue.push_back(makeMessage(hwnd, msg, wParam, lParam));
}

void postInput(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // A null hwnd makes a windowless WM_NULL whatever msg was given: the entry then only carries
    // the key snapshot.
    InputMessage m{hwnd ? makeMessage(hwnd, msg, wParam, lParam) : makeMessage(nullptr, WM_NULL, 0, 0), {}};
    std::copy(std::begin(wm().keyDown), std::end(wm().keyDown), m.keys.begin());
    wm().input.push_back(m);
}

// Posts a windowless entry and then fills in the message; toFocus makes take() assign
// keyboardTarget() as its window.
void postKeyboardInput(UINT msg, WPARAM wParam, LPARAM lParam) {
    postInput(nullptr, WM_NULL, 0, 0);
    InputMessage& m = wm().input.back();
    m.msg.message = msg;
    m.msg.wParam = wParam;
    m.msg.lParam = lParam;
    m.toFocus = true;
}

}  // namespace nw::user

// Only the PM_REMOVE bit is read from removeMsg; after an empty peek presentAll puts pending
// drawing on screen, so polling loops still display.
BOOL WINAPI PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg) {
    if (!msg || (hwnd && !lookup(hwnd))) return FALSE;
    if (take(msg, hwnd, filterMin, filterMax, (removeMsg & PM_REMOVE) != 0)) return TRUE;
    presentAll();
    return FALSE;
}

BOOL WINAPI GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    // -1 for bad arguments, FALSE when the message taken is WM_QUIT, TRUE otherwise.
    if (!msg || (hwnd && !lookup(hwnd))) return -1;
    for (;;) {
        if (take(msg, hwnd, filterMin, filterMax, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
        presentAll();
        const int timeout = nextTimerDelay();
        // When nothing arrived and no timer is pending (negative delay), notifyStarved may post a
        // quit, so the loop ends instead of waiting with no input to come.
        if (!pollBackend(timeout) && timeout < 0) notifyStarved();
    }
}

BOOL WINAPI PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !lookup(hwnd)) return FALSE;
    post(hwnd, msg, wParam, lParam);
    return TRUE;
}

void WINAPI PostQuitMessage(int exitCode) {
    // A later call overwrites the exit code; the quit is still reported only after other matching
    // messages.
    wm().quitPosted = true;
    wm().quitCode = exitCode;
}

LRESULT WINAPI SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return send(hwnd, msg, wParam, lParam);
}

LRESULT WINAPI DispatchMessageA(const MSG* msg) {
    // Windowless messages, such as thread posts, are not dispatched and give 0.
    if (!msg || !msg->hwnd) return 0;
    return send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL WINAPI TranslateMessage(const MSG* msg) {
    // TRUE for every key-down message, even when typedCharFor finds no character.
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    const uint32_t ch = typedCharFor(*msg);
    if (ch) {
        // The character comes straight after its key, ahead of later input.
        const UINT charMessage = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
        // The character keeps the key's window, time and pointer; only message and wParam change.
        MSG m = *msg;
        m.message = charMessage;
        m.wParam = ch;
        wm().queue.push_front(m);
    }
    return TRUE;
}
