// Internal state of the window manager: classes, the window tree, the message
// queue, focus and input state. Only the layer's user/ sources and the test
// harness include this; applications see the Win32 API alone.
#ifndef NIBWISE_USER_WINDOW_MANAGER_H
#define NIBWISE_USER_WINDOW_MANAGER_H

#include <windows.h>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/backend.h"
#include "gdi/surface.h"
#include "common/handle_table.h"

namespace nw::user {

struct WindowClass {
    std::string name;  // compared case-insensitively, like Windows
    HINSTANCE instance = nullptr;
    UINT style = 0;
    WNDPROC proc = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    int liveWindows = 0;  // a class in use cannot be unregistered
};

struct ScrollState {
    int min = 0, max = 0, pos = 0;
    bool shown() const { return min != max; }
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<WindowClass> cls;
    WNDPROC proc = nullptr;
    DWORD style = 0, exStyle = 0;
    HWND parent = nullptr;       // child windows only
    HWND owner = nullptr;        // top-level windows only
    std::vector<HWND> children;  // in creation order, which is z-order: the first lies on top
    RECT rect{};                 // children: in the parent's client coordinates; top-level: screen
    std::string text;
    LONG_PTR userData = 0;
    LONG_PTR dialogResult = 0;
    int id = 0;
    HMENU menu = nullptr;
    ScrollState vscroll;
    bool created = false;   // WM_CREATE returned
    bool sizeSent = false;  // the first WM_SIZE went out
    bool destroying = false;

    // Update region (bounding rectangle, client coordinates) and pending erase.
    RECT update{};
    bool eraseNeeded = false;
    bool frameNeeded = false;  // non-client parts to redraw at the next paint (a parent painted over them)
    bool inPaint = false;

    // Top-level windows own the native window and the framebuffer everything inside is drawn on.
    nw::backend::NativeId native = 0;
    std::unique_ptr<nw::gdi::Surface> frame;
    RECT dirty{};              // frame rectangle not yet presented
    HWND lastFocus = nullptr;  // focus to restore when the native window is focused again

    bool isChild() const { return (style & WS_CHILD) != 0; }
};

// One message loop running modally (menu, dialog, message box) over a window.
struct ModalLoop {
    HWND window = nullptr;
    bool ended = false;
};

using WindowTable = nw::HandleTable<Window, 1>;

// Keyboard and mouse messages carry the key state of their moment: GetKeyState
// answers for the message being handled, not for input still waiting.
struct InputMessage {
    MSG msg;  // WM_NULL with no window: input that reached no window, state only
    std::array<BYTE, 256> keys;
    // Keyboard input is addressed when it is taken from the queue, as on Windows:
    // keys typed ahead reach the focus that earlier keys have moved.
    bool toFocus = false;
};

struct WindowManager {
    std::vector<std::shared_ptr<WindowClass>> classes;
    bool systemClassesRegistered = false;  // the dialog and control classes, there from the start
    WindowTable windows;
    std::vector<HWND> topLevels;  // creation order
    std::deque<MSG> queue;        // posted messages, retrieved before input
    std::deque<InputMessage> input;
    bool quitPosted = false;
    int quitCode = 0;
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    std::vector<HWND> activations;  // top-level windows, the most recently activated last
    // Native windows the layer raised whose focus event may still be on its way, with the time.
    std::vector<std::pair<nw::backend::NativeId, DWORD>> raises;
    POINT pointer{};                            // screen coordinates
    BYTE keyDown[256] = {};                     // as the latest input left it
    BYTE keyState[256] = {};                    // as of the input message last retrieved (GetKeyState)
    std::vector<std::pair<HDC, HWND>> heldDCs;  // from GetDC, not yet released
};

WindowManager& wm();
Window* lookup(HWND hwnd);
nw::backend::Backend& backend();

// Geometry (geometry.cpp)
HWND topLevelOf(HWND hwnd);
RECT clientRectOf(const Window& w);  // client area in the window's own coordinates
POINT frameOrigin(const Window& w);  // window's top-left in its top-level frame
POINT clientOriginInFrame(const Window& w);
RECT visibleClientInFrame(const Window& w);  // client area clipped by every ancestor
POINT screenOriginOfFrame(const Window& w);
bool isReallyVisible(const Window& w);  // it and all its ancestors visible
bool isReallyEnabled(const Window& w);  // it and all its ancestors enabled
int menuBarHeight(const Window& w);
bool hasMenuBar(const Window& w);
RECT scrollBarRect(const Window& w);           // window coordinates; empty when hidden
RECT menuBarRect(const Window& w);             // window coordinates; empty when none
HWND childAt(HWND parent, POINT clientPoint);  // deepest visible child window under the point

// Windows (windows.cpp)
void placeWindow(HWND hwnd, RECT rect, bool repaint, bool fromNative);
WNDPROC procFromLong(LONG_PTR value);

// Classes (classes.cpp)
bool iconImage(HICON icon, nw::gdi::Surface& out);      // false for icons with no image of their own
std::shared_ptr<WindowClass> classByName(LPCSTR name);  // null when no such class is registered

// Messages (messages.cpp)
LRESULT send(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void postInput(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);  // hwnd null: key state only
DWORD now();
void postKeyboardInput(UINT msg, WPARAM wParam, LPARAM lParam);  // to the focus when taken

// Painting (painting.cpp)
void invalidate(Window& w, const RECT* clientRect, bool erase, bool withChildren);
void markDirty(Window& top, RECT frameRect);
void drawNonClient(Window& w);
void presentAll();
HWND nextWindowToPaint();
void refreshHeldDCs();
void fillFrame(nw::gdi::Surface& frame, RECT rect, COLORREF color, const RECT& clip);
LRESULT eraseBackground(HWND hwnd, HDC dc);  // default WM_ERASEBKGND

// Focus and activation (focus.cpp)
void activate(HWND top, bool byClick);
void forgetWindow(HWND hwnd);  // clear focus, capture, activation that point at a dying window
// When a top-level window that was the last one active goes away with nothing
// active, the window active before it takes over again (an ownerless dialog closing).
bool wasLastActive(HWND top);
void activateAfter(HWND leaving);

// Input (input.cpp)
void processEvent(const nw::backend::Event& ev);
// Blocks until the backend gives an event or a timeout; false when none came.
bool pollBackend(int timeoutMs);
int nextTimerDelay();  // ms until the next internal timer fires, -1 none
void runTimers();
HWND keyboardTarget();  // the focus, else the active window; null when neither may take keys
// The character a key message retrieved from the queue types (0: none); TranslateMessage asks.
uint32_t typedCharFor(const MSG& msg);

// Scroll bars (scroll_bar.cpp)
void drawScrollBar(Window& w, nw::gdi::Surface& frame, POINT origin, const RECT& clip);
bool scrollBarMouse(Window& w, UINT msg, POINT windowPoint);
bool scrollTracking();
void scrollTrackMouse(UINT msg, POINT screenPoint);
int scrollRepeatDelay();
void scrollRepeat();

// Menus (menu_bar.cpp, menu_loop.cpp)
void drawMenuBar(Window& w, nw::gdi::Surface& frame, POINT origin, const RECT& clip);
void menuBarClick(Window& w, POINT windowPoint);
bool menuKey(Window& top, const nw::backend::Event& ev);  // Alt, F10, Alt+letter
bool menuLoopActive();
void menuLoopEvent(const nw::backend::Event& ev);

// Modal loops (modal.cpp)
using ModalIdleHandler = std::function<void(HWND modalWindow)>;
// Called when a modal loop has nothing to do; the test harness installs one.
void setModalIdleHandler(ModalIdleHandler handler);
// Runs messages until loop.ended; returns false when WM_QUIT arrived (it is re-posted).
bool runModalLoop(ModalLoop& loop);
void notifyStarved();

// Reset for tests: destroys every window, class, menu and queued message.
void resetAll();
void resetMenus();
void resetInput();
void resetScrollBar();

}  // namespace nw::user

#endif
