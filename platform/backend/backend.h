// The one seam between the layer and whatever shows its windows: SDL2 on a real
// display, or memory for tests. Top-level layer windows map one to one onto
// native windows; everything inside them is drawn by the layer into a Surface.
#ifndef NIBWISE_BACKEND_H
#define NIBWISE_BACKEND_H

#include <cstdint>
#include <memory>
#include <string>

#include "gdi/surface.h"

namespace nw::backend {

using NativeId = int;  // 0 is never a valid window

enum class EventType {
    KeyDown,       // vk, ch, mods, repeat
    KeyUp,         // vk, mods
    Text,          // ch: a character typed with no key event of its own
    MouseMove,     // x, y
    MouseDown,     // x, y, button, clicks
    MouseUp,       // x, y, button
    MouseWheel,    // x, y, wheel (+120 per notch away from the user)
    CloseRequest,  // the user asked to close the native window (close box)
    Moved,         // x, y: new screen position of the window
    Resized,       // width, height: new size chosen by the user
    MoveSizeEnd,   // the user finished moving or sizing
    FocusGained,
    FocusLost,
    Exposed,       // the native window needs the framebuffer presented again
    OutsideClick,  // x, y: a button went down outside every window of the program (screen position)
};

enum Modifier : unsigned { ModShift = 1, ModCtrl = 2, ModAlt = 4 };
enum MouseButton { ButtonLeft = 1, ButtonRight = 2, ButtonMiddle = 3 };

struct Event {
    EventType type{};
    NativeId window = 0;
    int vk = 0;         // Windows virtual-key code
    uint32_t ch = 0;    // Unicode code point this key press types (0: none)
    unsigned mods = 0;  // Modifier bits held
    bool repeat = false;
    int x = 0, y = 0;  // window coordinates (Moved: screen position)
    int width = 0, height = 0;
    int button = 0;
    int clicks = 0;
    int wheel = 0;
};

struct WindowRequest {
    std::string titleUtf8;
    int x = 0, y = 0, width = 0, height = 0;  // screen position and outer size of the layer's window
    bool decorated = true;                    // false: no native caption or border (pop-up menus)
    bool dialog = false;                      // a dialog or message box, shown by the desktop as one
    // What the window manager may offer: the frame buttons and sizing the styles ask for.
    bool resizable = false;
    bool minimizable = false;
    bool maximizable = false;
    bool closable = false;
    NativeId owner = 0;  // stays above its owner (dialogs, message boxes, menus)
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual NativeId createWindow(const WindowRequest& request) = 0;
    virtual void destroyWindow(NativeId id) = 0;
    virtual void showWindow(NativeId id, bool visible) = 0;
    virtual void setTitle(NativeId id, const std::string& utf8) = 0;
    virtual void setIcon(NativeId id, const nw::gdi::Surface& image) = 0;
    virtual void setBounds(NativeId id, int x, int y, int width, int height) = 0;
    virtual void raiseAndFocus(NativeId id) = 0;
    // A modal window keeps its owner from being used while it is up.
    virtual void setModal(NativeId id, bool modal) = 0;
    // While on, a button press outside all the program's windows is reported as
    // OutsideClick instead of going to the other program (a menu is open).
    virtual void trackOutsideClicks(bool on) = 0;
    // Copies the dirty rectangle (layer pixels) of the framebuffer (same size as the window) to the screen.
    virtual void present(NativeId id, const nw::gdi::Surface& frame, int left, int top, int right, int bottom) = 0;
    // Waits up to timeoutMs (-1: forever) for the next event; false when none came.
    virtual bool waitEvent(Event& out, int timeoutMs) = 0;
    virtual bool setClipboardText(const std::string& utf8) = 0;
    virtual bool getClipboardText(std::string& utf8) = 0;
    virtual bool hasClipboardText() = 0;
    virtual void screenSize(int& width, int& height) = 0;
    // Device pixels per layer pixel across and down. The layer draws at 96 per inch
    // like a program unaware of density; on a denser desktop the backend shows each
    // layer pixel as scale x scale device pixels, frames at that size included, and
    // reports every position and size (events, screen size) in layer pixels.
    virtual int scale() const { return 1; }
    virtual bool isHeadless() const = 0;
    // Milliseconds from an arbitrary start; drives key and scroll repeats. The
    // headless backend counts its own time so tests never depend on the clock.
    virtual uint32_t ticks();
};

// The backend in use; created on first use (SDL unless a headless one was installed).
Backend& current();
void install(std::unique_ptr<Backend> backend);

}  // namespace nw::backend

#endif
