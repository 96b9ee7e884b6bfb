// The test harness over the headless backend and the window manager's state.
#include "testing/harness.h"

#include <gtest/gtest.h>

#include "user/window_manager.h"

namespace nw::testing {

using nw::backend::Event;
using nw::backend::EventType;

namespace {
// Caps how many messages one pump() call dispatches. If a window keeps the queue full, for example
// one that never validates its WM_PAINT, the loop would otherwise never end; reaching the cap
// fails the test and pump() still returns true.
constexpr int kMaxMessagesPerPump = 100000;
}

// resetAll runs before the headless backend is installed, so the test starts with no windows,
// classes or menus. backend_ keeps a raw pointer taken before ownership moves into install, and
// stays valid until the destructor installs null. The idle handler captures this: it forwards to
// the test's onModalIdle callback when one is set, and otherwise records a non-fatal failure whose
// text depends on whether a modal window or null came in.
Harness::Harness() {
    nw::user::resetAll();
    auto headless = std::make_unique<nw::backend::HeadlessBackend>();
    backend_ = headless.get();
    nw::backend::install(std::move(headless));
    nw::user::setModalIdleHandler([this](HWND modal) {
        if (modalIdle_) {
            modalIdle_(modal);
            return;
        }
        ADD_FAILURE() << (modal ? "a modal loop went idle with nothing to do and no onModalIdle callback; cancelled"
                                : "the message loop waited for input that a headless test never sends");
    });
}

// The order matters here. Windows are destroyed while the headless backend is still installed. The
// idle handler, which captures this, is cleared before the harness goes away. Only then is the
// backend removed.
Harness::~Harness() {
    nw::user::resetAll();
    nw::user::setModalIdleHandler(nullptr);
    nw::backend::install(nullptr);
}

// Fields not set here keep the Event defaults. The event goes to whatever the backend routes
// keyboard input to, not to a window given by the caller.
void Harness::keyDown(int vk, uint32_t ch, unsigned mods) {
    Event e;
    e.type = EventType::KeyDown;
    e.vk = vk;
    e.ch = ch;
    e.mods = mods;
    backend_->inject(e);
}

// A key release carries no character, only the key code and modifiers.
void Harness::keyUp(int vk, unsigned mods) {
    Event e;
    e.type = EventType::KeyUp;
    e.vk = vk;
    e.mods = mods;
    backend_->inject(e);
}

// Both halves use the same modifiers, so a shifted press is also released shifted.
void Harness::key(int vk, uint32_t ch, unsigned mods) {
    keyDown(vk, ch, mods);
    keyUp(vk, mods);
}

// Each byte becomes one key press, read as unsigned so bytes of 0x80 and above are not negative.
// For example, 'a' sends vk 'A' with ch 'a' and no modifiers, and 'A' sends vk 'A' with ModShift.
// Digits, space and tab use their own keys. A UTF-8 character of two bytes becomes two Text events
// of one byte each.
void Harness::type(const std::string& text) {
    for (unsigned char c : text) {
        int vk = 0;
        unsigned mods = 0;
        if (c >= 'a' && c <= 'z') vk = c - 'a' + 'A';
        else if (c >= 'A' && c <= 'Z') vk = c, mods = nw::backend::ModShift;
        else if (c >= '0' && c <= '9') vk = c;
        else if (c == ' ') vk = VK_SPACE;
        else if (c == '\t') vk = VK_TAB;
        else if (c == '\r' || c == '\n') vk = VK_RETURN;
        if (vk) {
            // Both '\r' and '\n' type character 13, so "a\nb" types the same as "a\rb".
            key(vk, c == '\r' || c == '\n' ? 13 : c, mods);
        } else {
            // Punctuation and non-ASCII: typed text with no key of its own.
            Event e;
            e.type = EventType::Text;
            e.ch = c;
            backend_->inject(e);
        }
    }
}

// Turns a point on hwnd into an event aimed at its top-level window's native window, with
// coordinates relative to that window's rect. Client points go through ClientToScreen; window
// points are offset by GetWindowRect. For example, client (5,5) on a child whose client origin is
// at screen (110,230), under a top-level rect starting at (100,200), gives e.x=15 and e.y=35. An
// unknown window records a failure and returns a default Event, which the callers still inject.
Event Harness::at(HWND hwnd, int x, int y, bool client) const {
    Event e;
    POINT p{x, y};
    if (client) {
        ClientToScreen(hwnd, &p);
    } else {
        RECT r;
        GetWindowRect(hwnd, &r);
        p.x += r.left;
        p.y += r.top;
    }
    // The backend knows only the native windows of top-level windows, so input for a child is
    // addressed to its top-level ancestor.
    const HWND top = nw::user::topLevelOf(hwnd);
    const nw::user::Window* w = nw::user::lookup(top);
    EXPECT_NE(w, nullptr) << "input aimed at a window that does not exist";
    if (!w) return e;
    e.window = w->native;
    e.x = p.x - w->rect.left;
    e.y = p.y - w->rect.top;
    return e;
}

void Harness::mouseMove(HWND hwnd, int x, int y) {
    Event e = at(hwnd, x, y, true);
    e.type = EventType::MouseMove;
    backend_->inject(e);
}

void Harness::mouseDown(HWND hwnd, int x, int y, int button, int clicks) {
    Event e = at(hwnd, x, y, true);
    e.type = EventType::MouseDown;
    e.button = button;
    e.clicks = clicks;
    backend_->inject(e);
}

void Harness::mouseUp(HWND hwnd, int x, int y, int button) {
    Event e = at(hwnd, x, y, true);
    e.type = EventType::MouseUp;
    e.button = button;
    backend_->inject(e);
}

void Harness::click(HWND hwnd, int x, int y, int button, int clicks) {
    mouseMove(hwnd, x, y);
    mouseDown(hwnd, x, y, button, clicks);
    mouseUp(hwnd, x, y, button);
}

void Harness::mouseDownWindow(HWND hwnd, int x, int y) {
    Event e = at(hwnd, x, y, false);
    e.type = EventType::MouseDown;
    e.button = nw::backend::ButtonLeft;
    e.clicks = 1;
    backend_->inject(e);
}

void Harness::mouseUpWindow(HWND hwnd, int x, int y) {
    Event e = at(hwnd, x, y, false);
    e.type = EventType::MouseUp;
    e.button = nw::backend::ButtonLeft;
    backend_->inject(e);
}

void Harness::clickWindow(HWND hwnd, int x, int y) {
    // The move goes in first with window coordinates, just as click() moves before pressing but
    // with client ones.
    Event move = at(hwnd, x, y, false);
    move.type = EventType::MouseMove;
    backend_->inject(move);
    mouseDownWindow(hwnd, x, y);
    mouseUpWindow(hwnd, x, y);
}

void Harness::drag(HWND hwnd, POINT from, POINT to, int steps) {
    mouseMove(hwnd, from.x, from.y);
    mouseDown(hwnd, from.x, from.y);
    for (int i = 1; i <= steps; ++i) {
        // Intermediate points use integer division and truncate, and the last step lands exactly
        // on `to`. For example, from (0,0) to (10,5) in 4 steps gives (2,1), (5,2), (7,3), (10,5).
        // With zero or negative steps there are no moves between the press and the release. The
        // drag always uses the left button.
        Event e = at(hwnd, from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps, true);
        e.type = EventType::MouseMove;
        backend_->inject(e);
    }
    mouseUp(hwnd, to.x, to.y);
}

void Harness::wheel(HWND hwnd, int x, int y, int delta) {
    Event e = at(hwnd, x, y, true);
    e.type = EventType::MouseWheel;
    e.wheel = delta;
    backend_->inject(e);
}

void Harness::closeBox(HWND top) {
    // at() is used here only to find the native window; the offsets it fills in for (0,0) go along
    // unused by this method.
    Event e = at(top, 0, 0, false);
    e.type = EventType::CloseRequest;
    backend_->inject(e);
}

void Harness::nativeFocus(HWND top) {
    Event e = at(top, 0, 0, false);
    e.type = EventType::FocusGained;
    backend_->inject(e);
}

void Harness::nativeFocusLost(HWND top) {
    Event e = at(top, 0, 0, false);
    e.type = EventType::FocusLost;
    backend_->inject(e);
}

void Harness::outsideClick(int screenX, int screenY) {
    Event e;
    e.type = EventType::OutsideClick;
    e.x = screenX;
    e.y = screenY;
    backend_->inject(e);
}

void Harness::userMove(HWND top, int x, int y) {
    // The x and y given by the caller replace the offsets from at(). MoveSizeEnd follows the Moved
    // event with the same values, as at the end of a real drag of the window.
    Event e = at(top, 0, 0, false);
    e.type = EventType::Moved;
    e.x = x;
    e.y = y;
    backend_->inject(e);
    e.type = EventType::MoveSizeEnd;
    backend_->inject(e);
}

void Harness::userResize(HWND top, int width, int height) {
    Event e = at(top, 0, 0, false);
    e.type = EventType::Resized;
    e.width = width;
    e.height = height;
    backend_->inject(e);
    e.type = EventType::MoveSizeEnd;
    backend_->inject(e);
}

// Time passes only when a test calls this; nothing moves the backend's clock on its own.
void Harness::advanceTime(int ms) {
    backend_->advance(ms);
}

// PeekMessageA with PM_REMOVE drains the queue without waiting, so an empty queue returns true
// straight away. WM_QUIT is posted again with the same exit code, so a later GetMessageA loop
// still sees it, and pump() returns false.
bool Harness::pump() {
    MSG msg;
    for (int count = 0; count < kMaxMessagesPerPump; ++count) {
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return true;
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    ADD_FAILURE() << "the queue never ran dry (a window that never validates its WM_PAINT?)";
    return true;
}

void Harness::onModalIdle(std::function<void(HWND)> callback) {
    modalIdle_ = std::move(callback);
}

// Reads the top-level window's frame, so a child's characters are found by moving the client point
// by the child's client origin within that frame. Returns null when either window or the frame is
// missing.
const nw::gdi::DrawnChar* Harness::charAt(HWND hwnd, int x, int y) const {
    const nw::user::Window* w = nw::user::lookup(hwnd);
    const nw::user::Window* top = nw::user::lookup(nw::user::topLevelOf(hwnd));
    if (!w || !top || !top->frame) return nullptr;
    const POINT origin = nw::user::clientOriginInFrame(*w);
    return top->frame->charAt(origin.x + x, origin.y + y);
}

// Returns 0 when a window or the frame is missing, which cannot be told apart from a black pixel.
uint32_t Harness::pixel(HWND hwnd, int x, int y) const {
    const nw::user::Window* w = nw::user::lookup(hwnd);
    const nw::user::Window* top = nw::user::lookup(nw::user::topLevelOf(hwnd));
    if (!w || !top || !top->frame) return 0;
    const POINT origin = nw::user::clientOriginInFrame(*w);
    return top->frame->pixel(origin.x + x, origin.y + y);
}

// Reads the native window's screen surface rather than the frame, so it needs no frame but does
// need the backend's native window.
uint32_t Harness::screenPixel(HWND hwnd, int x, int y) const {
    const nw::user::Window* w = nw::user::lookup(hwnd);
    const nw::user::Window* top = nw::user::lookup(nw::user::topLevelOf(hwnd));
    if (!w || !top) return 0;
    const auto* native = backend_->window(top->native);
    if (!native) return 0;
    const POINT origin = nw::user::clientOriginInFrame(*w);
    return native->screen.pixel(origin.x + x, origin.y + y);
}

// Null for children, which have no native window of their own, and for unknown handles.
const nw::backend::HeadlessBackend::NativeWindow* Harness::nativeWindow(HWND top) const {
    const nw::user::Window* w = nw::user::lookup(top);
    return w && !w->isChild() ? backend_->window(w->native) : nullptr;
}

// Only a window that has its own frame can be saved; otherwise the result is false without writing
// anything.
bool Harness::savePng(HWND top, const std::string& path) const {
    const nw::user::Window* w = nw::user::lookup(top);
    if (!w || !w->frame) return false;
    return nw::gdi::writePng(*w->frame, path);
}

// Keeps the order of the window manager's topLevels list. Titles longer than 511 characters are
// cut to fit the buffer.
std::vector<TopLevelInfo> Harness::topLevels() const {
    std::vector<TopLevelInfo> list;
    for (HWND hwnd : nw::user::wm().topLevels) {
        char title[512];
        GetWindowTextA(hwnd, title, sizeof title);
        list.push_back({hwnd, title, IsWindowVisible(hwnd) != FALSE});
    }
    return list;
}

}  // namespace nw::testing
