// Turns SDL's events into the layer's backend events: Windows key codes with the
// typed character merged in, click counts per window, and the end of a move or
// resize, which SDL does not report.
#ifndef NIBWISE_SDL_EVENTS_H
#define NIBWISE_SDL_EVENTS_H

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "backend/backend.h"

namespace nw::backend::sdl {

// Appends the code points of a UTF-8 text; a malformed sequence becomes U+FFFD.
void decodeUtf8(const char* text, std::vector<uint32_t>& out);

class EventTranslator {
public:
    // Maps an SDL window id to the layer's window; 0 for windows that are gone.
    using WindowLookup = std::function<NativeId(uint32_t sdlWindowId)>;
    // Whether the display can tell that a key is up now; false when it is held or
    // the display cannot tell.
    using KeyUpQuery = std::function<bool(SDL_Scancode scancode)>;

    // Windows' defaults: a second press within 500 ms and 4x4 pixels is a double click.
    static constexpr uint32_t doubleClickMs = 500;
    static constexpr int doubleClickSlop = 2;
    // A move or resize counts as finished once the window has been still this long.
    static constexpr uint64_t moveSizeQuietMs = 100;
    // When the focus leaves a window SDL makes up releases of the keys held, and when
    // it lands on another window, presses of the modifiers still held. Between two of
    // our windows (a menu or dialog taking the focus) that is a false Alt release and
    // press; Windows reports neither. A release made up so is held back this long and
    // dropped, with the press, if a modifier turns out to be still down; a press of
    // another key is real (the key went up unseen), so the release goes first. A
    // release the display knows to be real (Enter closing a dialog: its release comes
    // just before the focus leaves) is not held back at all.
    static constexpr uint64_t focusReleaseGraceMs = 150;

    explicit EventTranslator(WindowLookup lookup, KeyUpQuery keyIsUp = {})
        : lookup_(std::move(lookup)), keyIsUp_(std::move(keyIsUp)) {}

    // Appends what one SDL event means. A key press takes the text input that SDL
    // queued right behind it.
    void translate(const SDL_Event& event, uint64_t nowMs, std::deque<Event>& out);
    // Milliseconds until a held-back event (MoveSizeEnd, a key release) is due; -1 when none is.
    int msUntilDue(uint64_t nowMs) const;
    // Appends the held-back events that are due.
    void releaseDue(uint64_t nowMs, std::deque<Event>& out);
    // Drops what is remembered about a window that no longer exists.
    void forget(NativeId window);

private:
    struct PendingMoveSize {
        NativeId window;
        uint64_t lastChangeMs;
    };
    struct HeldBackRelease {
        SDL_Scancode scancode;
        Event keyUp;
        uint64_t dueMs;
    };
    struct LastClick {
        NativeId window = 0;
        int button = 0;
        int x = 0, y = 0;
        uint32_t timeMs = 0;
        int count = 0;
    };

    void translateKeyDown(const SDL_KeyboardEvent& key, std::deque<Event>& out);
    void translateKeyUp(const SDL_KeyboardEvent& key, uint64_t nowMs, std::deque<Event>& out);
    void releaseMoveSizeEnds(uint64_t nowMs, bool force, std::deque<Event>& out);
    void translateWindowEvent(const SDL_WindowEvent& window, uint64_t nowMs, std::deque<Event>& out);
    int countClick(NativeId window, int button, int x, int y, uint32_t timeMs);
    void armMoveSizeEnd(NativeId window, uint64_t nowMs);

    WindowLookup lookup_;
    KeyUpQuery keyIsUp_;
    // Each held key as it went down: its release must name the same key even when
    // NumLock or Shift changed in between, and must be reported even when the window
    // it went down in is gone (Enter closing a dialog), or the layer would think it
    // still held.
    struct HeldKey {
        int vk;
        NativeId window;
    };
    std::map<SDL_Scancode, HeldKey> heldKeys_;
    std::vector<HeldBackRelease> heldBack_;
    std::vector<PendingMoveSize> moveSize_;
    LastClick lastClick_;
};

}  // namespace nw::backend::sdl

#endif
