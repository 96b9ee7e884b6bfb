// Modal message loops (menus now; dialogs and message boxes later) and what
// happens when one runs out of work on a backend with no user behind it.
#include <cstdio>

#include "user/window_manager.h"

using namespace nw::user;

namespace {

ModalIdleHandler& idleHandler() {
    static ModalIdleHandler handler;
    return handler;
}

bool anythingPending() {
    MSG msg;
    return PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) != FALSE;
}

}  // namespace

namespace nw::user {

void setModalIdleHandler(ModalIdleHandler handler) {
    idleHandler() = std::move(handler);
}

bool runModalLoop(ModalLoop& loop) {
    bool quit = false;
    MSG msg;
    while (!loop.ended) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                quit = true;
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            continue;
        }
        if (loop.ended) break;
        const int timeout = nextTimerDelay();
        if (!backend().isHeadless() || timeout >= 0) {
            pollBackend(timeout);
            continue;
        }
        // Nobody will ever type into a headless backend: ask the installed handler
        // (the test) to act, and unwind the loop rather than wait forever.
        if (idleHandler()) idleHandler()(loop.window);
        if (!loop.ended && !anythingPending()) {
            if (!idleHandler())
                std::fputs("nibwise: a modal loop went idle with no input to come; cancelled\n", stderr);
            loop.ended = true;
        }
    }
    return !quit;
}

void notifyStarved() {
    if (idleHandler()) idleHandler()(nullptr);
    if (!anythingPending()) {
        std::fputs("nibwise: the message loop went idle with no input to come; quitting\n", stderr);
        PostQuitMessage(0);
    }
}

}  // namespace nw::user
