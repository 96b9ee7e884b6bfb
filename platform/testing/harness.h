// Test harness for the Win32 layer and the application on the headless backend:
// inject input at window coordinates, pump the queue until idle, act on modal
// loops, and read back what was drawn. Linked into tests only.
#ifndef NIBWISE_TESTING_HARNESS_H
#define NIBWISE_TESTING_HARNESS_H

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "backend/headless/headless_backend.h"
#include "gdi/surface.h"

namespace nw::testing {

struct TopLevelInfo {
    HWND hwnd;
    std::string title;
    bool visible;
};

// One per test: installs a fresh headless backend and, when it goes, destroys
// every window, class and menu so the next test starts clean.
class Harness {
public:
    Harness();
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    nw::backend::HeadlessBackend& backend() { return *backend_; }

    // Keyboard: vk is the Windows virtual-key code, ch the character the key types.
    void keyDown(int vk, uint32_t ch = 0, unsigned mods = 0);
    void keyUp(int vk, unsigned mods = 0);
    void key(int vk, uint32_t ch = 0, unsigned mods = 0);  // press and release
    void type(const std::string& text);                    // each character as its key

    // Mouse, at client coordinates of hwnd (the window coordinates with the *Window forms).
    void mouseMove(HWND hwnd, int x, int y);
    void mouseDown(HWND hwnd, int x, int y, int button = nw::backend::ButtonLeft, int clicks = 1);
    void mouseUp(HWND hwnd, int x, int y, int button = nw::backend::ButtonLeft);
    void click(HWND hwnd, int x, int y, int button = nw::backend::ButtonLeft, int clicks = 1);
    void clickWindow(HWND hwnd, int x, int y);
    void mouseDownWindow(HWND hwnd, int x, int y);
    void mouseUpWindow(HWND hwnd, int x, int y);
    void drag(HWND hwnd, POINT from, POINT to, int steps = 4);
    void wheel(HWND hwnd, int x, int y, int delta);
    void closeBox(HWND top);                      // the user clicks the native close box
    void nativeFocus(HWND top);                   // the native window manager focuses the window
    void nativeFocusLost(HWND top);               // another program takes the keyboard
    void outsideClick(int screenX, int screenY);  // a click outside all the program's windows
    void userMove(HWND top, int x, int y);        // the user drags the native window
    void userResize(HWND top, int width, int height);

    // Lets the backend's clock run, so held buttons repeat.
    void advanceTime(int ms);

    // Runs everything queued, painting included, until nothing is left.
    // Returns false when WM_QUIT came (it stays posted for a later loop).
    bool pump();

    // Called with the modal window (a drop-down menu, a dialog, a message box)
    // each time a modal loop has nothing to do, and with null when GetMessageA
    // waits with nothing to come. Without a callback the test fails and the loop
    // is cancelled (GetMessageA gets WM_QUIT); with one that queues nothing, the
    // loop is cancelled all the same: a test never hangs.
    void onModalIdle(std::function<void(HWND)> callback);

    // What was drawn, at client coordinates of hwnd.
    const nw::gdi::DrawnChar* charAt(HWND hwnd, int x, int y) const;
    // Every character drawn inside hwnd's client area, its cell in client coordinates:
    // one pass for a test that reads a whole window.
    std::vector<nw::gdi::DrawnChar> charsIn(HWND hwnd) const;
    uint32_t pixel(HWND hwnd, int x, int y) const;        // 0x00RRGGBB from the framebuffer
    uint32_t screenPixel(HWND hwnd, int x, int y) const;  // what has reached the native window
    bool savePng(HWND top, const std::string& path) const;
    std::vector<TopLevelInfo> topLevels() const;
    // The native window of a top-level window: what the layer asked of the desktop.
    const nw::backend::HeadlessBackend::NativeWindow* nativeWindow(HWND top) const;

private:
    nw::backend::Event at(HWND hwnd, int x, int y, bool client) const;
    nw::backend::HeadlessBackend* backend_ = nullptr;
    std::function<void(HWND)> modalIdle_;
};

}  // namespace nw::testing

#endif
