// The program's X connection as a whole: waiting for its events, and noticing
// clicks in other programs while a menu is open. Inactive where SDL does not run
// on X11.
#ifndef NIBWISE_SDL_X11_SESSION_H
#define NIBWISE_SDL_X11_SESSION_H

#include <SDL.h>

namespace nw::backend::sdl {

class X11Session {
public:
    X11Session() = default;
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

    // Learns the connection from any window of the program; false when it is not X11.
    bool attach(SDL_Window* window);
    bool attached() const { return display_ != nullptr; }

    // Waits up to timeoutMs (-1: forever) until events can be read; false on timeout.
    // The layer waits here rather than in SDL_WaitEventTimeout: SDL wakes its waits
    // with a message sent from a second connection to one of the program's windows,
    // and when that window is being destroyed the message fails with BadWindow.
    bool waitForEvents(int timeoutMs);

    // While tracking, presses outside the program's windows are grabbed and come
    // back as SDL_SYSWMEVENTs that isOutsideClick recognises.
    void trackOutsideClicks(bool on);
    bool isOutsideClick(const SDL_Event& event, int& screenX, int& screenY) const;

    // Whether the X server knows the key to be up right now (not merely as SDL last
    // heard); false while it is held, and where the key or the server is unknown.
    bool keyIsUp(SDL_Scancode scancode) const;

private:
    void* display_ = nullptr;    // Display*
    unsigned long catcher_ = 0;  // an unseen window of our own that the grab reports to
    bool tracking_ = false;
};

}  // namespace nw::backend::sdl

#endif
