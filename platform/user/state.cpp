// The one window manager instance and reset for tests.
#include "user/window_manager.h"

namespace nw::user {

WindowManager& wm() {
    static WindowManager instance;
    return instance;
}

Window* lookup(HWND hwnd) {
    return wm().windows.get(hwnd);
}

nw::backend::Backend& backend() {
    return nw::backend::current();
}

void resetAll() {
    WindowManager& m = wm();
    // Destroy top-level windows the normal way so that every native window is released.
    while (!m.topLevels.empty()) {
        const HWND top = m.topLevels.back();
        if (!DestroyWindow(top)) m.topLevels.pop_back();
    }
    for (auto& [dc, hwnd] : m.heldDCs) nw::gdi::destroyDC(dc);
    m.heldDCs.clear();
    m.windows.clear();
    m.classes.clear();
    m.systemClassesRegistered = false;
    m.queue.clear();
    m.quitPosted = false;
    m.quitCode = 0;
    m.focus = m.active = m.capture = nullptr;
    m.activations.clear();
    m.raises.clear();
    m.pointer = {};
    for (BYTE& k : m.keyDown) k = 0;
    resetMenus();
    resetInput();
    resetScrollBar();
}

}  // namespace nw::user
