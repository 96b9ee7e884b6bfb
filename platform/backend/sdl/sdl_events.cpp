/*
 * Turns one SDL event at a time into zero or more layer events appended to a caller's queue,
 * looking up the layer window through the lookup callback and dropping events whose window is
 * gone. Key presses pull in the text input SDL queued right behind them, and key releases can be
 * parked in heldBack_ while the queue suggests a focus change. Move and resize notifications are
 * tracked in moveSize_ until the window has been still for a while. The caller must keep polling
 * msUntilDue and releaseDue so that parked releases and MoveSizeEnd events come out, and must call
 * forget when a window is destroyed.
 */
#include "backend/sdl/sdl_events.h"

#include <algorithm>
#include <cstdlib>

#include "backend/sdl/sdl_keys.h"

namespace nw::backend::sdl {
namespace {

// The code point decodeUtf8 emits once for each malformed sequence.
constexpr uint32_t replacementChar = 0xFFFD;

// Left and right keys share one SDL mask, so either one sets the flag; GUI and the mode modifier
// are not carried.
unsigned modifiersOf(uint16_t mod) {
    unsigned mods = 0;
    if (mod & KMOD_SHIFT) mods |= ModShift;
    if (mod & KMOD_CTRL) mods |= ModCtrl;
    if (mod & KMOD_ALT) mods |= ModAlt;
    return mods;
}

// Other buttons map to 0, and translate drops their events.
int buttonOf(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return ButtonLeft;
    case SDL_BUTTON_RIGHT: return ButtonRight;
    case SDL_BUTTON_MIDDLE: return ButtonMiddle;
    default: return 0;
    }
}

// Alt+letter and Super+letter still produce text input under X11; on Windows they
// type nothing (Alt+letter is a menu mnemonic). AltGr, reported as the mode
// modifier, does type.
bool textSuppressed(uint16_t mod) {
    // Example: Alt+Q gives true, so its text is dropped; AltGr+Q carries KMOD_MODE and gives
    // false.
    return (mod & (KMOD_ALT | KMOD_GUI)) && !(mod & KMOD_MODE);
}

// The text input SDL queued directly behind a key press, if any; it is taken off the queue.
std::vector<uint32_t> takeTextFollowing(uint32_t sdlWindowId) {
    std::vector<uint32_t> codePoints;
    SDL_Event next;
    // Only the head of the queue is examined, and only peeked; text that is not directly behind
    // the press stays queued and later becomes plain Text events through translate.
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) return codePoints;
    if (next.type != SDL_TEXTINPUT || next.text.windowID != sdlWindowId) return codePoints;
    // Removes the peeked head; the type range limits the removal to text input.
    SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
    decodeUtf8(next.text.text, codePoints);
    return codePoints;
}

// SDL releases every held key just before it reports that a window lost the focus;
// a real release that came just before the focus loss looks the same from here.
bool releaseMadeUpForFocusLoss(uint32_t sdlWindowId) {
    // Peeks at up to 16 queued events without removing them and skips the window's other key-ups,
    // since SDL releases held keys in a row. An empty queue, an error count, or 16 key-ups all
    // give false.
    SDL_Event next[16];
    int count = SDL_PeepEvents(next, 16, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (int i = 0; i < count; ++i) {
        if (next[i].type == SDL_KEYUP && next[i].key.windowID == sdlWindowId) continue;
        return next[i].type == SDL_WINDOWEVENT && next[i].window.windowID == sdlWindowId &&
               next[i].window.event == SDL_WINDOWEVENT_FOCUS_LOST;
    }
    return false;
}

// The keys SDL presses again, as still held, when one of our windows gains the focus.
bool isModifier(SDL_Scancode scancode) {
    // The range covers the eight left and right Ctrl, Shift, Alt and GUI scancodes.
    return (scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI) || scancode == SDL_SCANCODE_MODE;
}

// from lets translateKeyDown skip the code point it already put into the KeyDown's ch.
void appendText(NativeId window, const std::vector<uint32_t>& codePoints, size_t from, std::deque<Event>& out) {
    for (size_t i = from; i < codePoints.size(); ++i) {
        Event text;
        text.type = EventType::Text;
        text.window = window;
        text.ch = codePoints[i];
        out.push_back(text);
    }
}

}  // namespace

void decodeUtf8(const char* text, std::vector<uint32_t>& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        unsigned lead = *p;
        // The lead byte gives the length: below 0x80 is 1, 110xxxxx is 2, 1110xxxx is 3, 11110xxx
        // is 4; a stray continuation byte or a byte from 0xF8 up gives 0.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0) {
            out.push_back(replacementChar);
            ++p;
            continue;
        }
        // Keeps the lead byte's payload bits: 0x7F >> 2 is 0x1F for two bytes, 0x0F for three,
        // 0x07 for four.
        uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        int i = 1;
        // Stops at the first byte that is not a continuation, so i below length marks a truncated
        // sequence.
        for (; i < length && (p[i] & 0xC0) == 0x80; ++i) cp = (cp << 6) | (p[i] & 0x3F);
        static constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms (C0 80 decodes to 0, below the two-byte minimum 0x80), values
        // past U+10FFFF and surrogate halves.
        bool valid = i == length && cp >= smallest[length] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        out.push_back(valid ? cp : replacementChar);
        p += i;  // a truncated sequence resumes at the byte that broke it
    }
}

void EventTranslator::translate(const SDL_Event& event, uint64_t nowMs, std::deque<Event>& out) {
    Event e;
    switch (event.type) {
    case SDL_KEYDOWN: translateKeyDown(event.key, out); return;
    case SDL_KEYUP: translateKeyUp(event.key, nowMs, out); return;
    case SDL_TEXTINPUT: {
        // A standalone text input, one not taken by a key press, becomes one Text event per code
        // point.
        NativeId window = lookup_(event.text.windowID);
        if (!window) return;
        std::vector<uint32_t> codePoints;
        decodeUtf8(event.text.text, codePoints);
        appendText(window, codePoints, 0, out);
        return;
    }
    case SDL_MOUSEMOTION:
        e.window = lookup_(event.motion.windowID);
        if (!e.window) return;
        e.type = EventType::MouseMove;
        e.x = event.motion.x;
        e.y = event.motion.y;
        // SDL's current modifier state, since mouse events carry none of their own.
        e.mods = modifiersOf(SDL_GetModState());
        out.push_back(e);
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        e.window = lookup_(event.button.windowID);
        e.button = buttonOf(event.button.button);
        if (!e.window || !e.button) return;
        e.x = event.button.x;
        e.y = event.button.y;
        e.mods = modifiersOf(SDL_GetModState());
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            e.type = EventType::MouseDown;
            // SDL's event timestamp is used, so the double-click timing ignores delays in handling
            // the queue.
            e.clicks = countClick(e.window, e.button, e.x, e.y, event.button.timestamp);
        } else {
            // The window manager keeps a drag's release to itself; any release ends it.
            releaseMoveSizeEnds(nowMs, true, out);
            e.type = EventType::MouseUp;
        }
        out.push_back(e);
        return;
    case SDL_MOUSEWHEEL: {
        e.window = lookup_(event.wheel.windowID);
        // A flipped wheel is negated, so the sign means the same direction either way.
        int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        if (!e.window || notches == 0) return;
        e.type = EventType::MouseWheel;
        // 120 per notch, the unit of Windows' wheel delta; two notches give 240.
        e.wheel = notches * 120;
        e.x = event.wheel.mouseX;
        e.y = event.wheel.mouseY;
        e.mods = modifiersOf(SDL_GetModState());
        out.push_back(e);
        return;
    }
    case SDL_WINDOWEVENT: translateWindowEvent(event.window, nowMs, out); return;
    default: return;
    }
}

void EventTranslator::translateKeyDown(const SDL_KeyboardEvent& key, std::deque<Event>& out) {
    KeyMeaning meaning = meaningOfKey(key.keysym.sym, key.keysym.scancode, key.keysym.mod);
    // Taken even when it will be dropped, so suppressed text never comes back as a separate Text
    // event; if the window is gone, it is discarded too.
    std::vector<uint32_t> text = takeTextFollowing(key.windowID);
    if (!meaning.typesText || textSuppressed(key.keysym.mod)) text.clear();
    NativeId window = lookup_(key.windowID);
    if (!window) return;
    size_t used = 0;
    // A parked release for the same key means SDL made up that release when the focus moved and
    // now reports a press.
    auto heldBack = std::find_if(heldBack_.begin(), heldBack_.end(),
                                 [&](const HeldBackRelease& r) { return r.scancode == key.keysym.scancode; });
    if (heldBack != heldBack_.end()) {
        if (isModifier(key.keysym.scancode)) {
            // The key never went up: neither the made-up release nor this press happened.
            heldBack_.erase(heldBack);
            appendText(window, text, used, out);
            return;
        }
        // SDL makes up presses of modifiers only: this one is real, so the key went up
        // in between (SDL drops that release, having made one up already).
        Event keyUp = heldBack->keyUp;
        // The modifiers of this press, not those of the moment the release was parked.
        keyUp.mods = modifiersOf(key.keysym.mod);
        out.push_back(keyUp);
        heldBack_.erase(heldBack);
    }
    // Recorded so that translateKeyUp reports the same vk and window even when the release arrives
    // later or elsewhere.
    if (meaning.vk && key.keysym.scancode != SDL_SCANCODE_UNKNOWN)
        heldKeys_[key.keysym.scancode] = {meaning.vk, window};
    if (meaning.vk) {
        Event e;
        e.type = EventType::KeyDown;
        e.window = window;
        e.vk = meaning.vk;
        e.ch = meaning.ch;
        // The first code point becomes the KeyDown's character and used moves to 1; a press
        // yielding two code points gives one KeyDown with the first and one Text event with the
        // second.
        if (!e.ch && !text.empty()) e.ch = text[used++];
        e.mods = modifiersOf(key.keysym.mod);
        e.repeat = key.repeat != 0;
        out.push_back(e);
    }
    // Text of a key with vk 0 still comes out as Text events.
    appendText(window, text, used, out);
}

void EventTranslator::translateKeyUp(const SDL_KeyboardEvent& key, uint64_t nowMs, std::deque<Event>& out) {
    const SDL_Keysym& sym = key.keysym;
    Event e;
    e.type = EventType::KeyUp;
    e.window = lookup_(key.windowID);
    e.mods = modifiersOf(sym.mod);
    auto held = heldKeys_.find(sym.scancode);
    if (held != heldKeys_.end()) {
        e.vk = held->second.vk;
        // When the release's window is gone, it falls back to the window the key went down in.
        if (!e.window) e.window = held->second.window;
    } else {
        // A release of a press that was never seen takes its vk from the current keysym.
        e.vk = meaningOfKey(sym.sym, sym.scancode, sym.mod).vk;
    }
    if (!e.window || !e.vk) {
        // The entry is erased even when nothing is reported, so a dropped key does not stay held.
        if (held != heldKeys_.end()) heldKeys_.erase(held);
        return;
    }
    // Parked only when a focus loss follows in the queue and the display cannot confirm that the
    // key is up; with no query set, every such release is parked. The heldKeys_ entry stays until
    // the release is reported.
    if (releaseMadeUpForFocusLoss(key.windowID) && !(keyIsUp_ && keyIsUp_(sym.scancode))) {
        heldBack_.push_back({sym.scancode, e, nowMs + focusReleaseGraceMs});
        return;
    }
    if (held != heldKeys_.end()) heldKeys_.erase(held);
    out.push_back(e);
}

void EventTranslator::translateWindowEvent(const SDL_WindowEvent& window, uint64_t nowMs, std::deque<Event>& out) {
    Event e;
    e.window = lookup_(window.windowID);
    if (!e.window) return;
    switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE: e.type = EventType::CloseRequest; break;
    case SDL_WINDOWEVENT_MOVED:
        e.type = EventType::Moved;
        e.x = window.data1;
        e.y = window.data2;
        // Each move or resize restarts that window's quiet period.
        armMoveSizeEnd(e.window, nowMs);
        break;
    case SDL_WINDOWEVENT_RESIZED:
        e.type = EventType::Resized;
        e.width = window.data1;
        e.height = window.data2;
        armMoveSizeEnd(e.window, nowMs);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: e.type = EventType::FocusGained; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: e.type = EventType::FocusLost; break;
    case SDL_WINDOWEVENT_EXPOSED: e.type = EventType::Exposed; break;
    default: return;
    }
    out.push_back(e);
}

int EventTranslator::countClick(NativeId window, int button, int x, int y, uint32_t timeMs) {
    // SDL counts clicks across windows; Windows pairs two presses only in the same
    // window, and a third press starts over.
    LastClick& last = lastClick_;
    // Requiring count 1 makes a third press start over: presses at 0, 300 and 600 ms in one spot
    // give 1, 2, 1. The unsigned subtraction stays correct across a timestamp wraparound.
    bool second = last.count == 1 && last.window == window && last.button == button &&
                  timeMs - last.timeMs <= doubleClickMs && std::abs(x - last.x) <= doubleClickSlop &&
                  std::abs(y - last.y) <= doubleClickSlop;
    last = {window, button, x, y, timeMs, second ? 2 : 1};
    return last.count;
}

void EventTranslator::armMoveSizeEnd(NativeId window, uint64_t nowMs) {
    // One entry per window; further changes only move its time.
    for (PendingMoveSize& pending : moveSize_) {
        if (pending.window == window) {
            pending.lastChangeMs = nowMs;
            return;
        }
    }
    moveSize_.push_back({window, nowMs});
}

int EventTranslator::msUntilDue(uint64_t nowMs) const {
    int soonest = -1;
    auto consider = [&](uint64_t due) {
        // Something already overdue gives 0; with lastChangeMs 1000 and now 1040, a MoveSizeEnd is
        // due in 60.
        int wait = due > nowMs ? static_cast<int>(due - nowMs) : 0;
        if (soonest < 0 || wait < soonest) soonest = wait;
    };
    for (const PendingMoveSize& pending : moveSize_) consider(pending.lastChangeMs + moveSizeQuietMs);
    for (const HeldBackRelease& release : heldBack_) consider(release.dueMs);
    return soonest;
}

void EventTranslator::releaseDue(uint64_t nowMs, std::deque<Event>& out) {
    // MoveSizeEnd events go out before released keys.
    releaseMoveSizeEnds(nowMs, false, out);
    auto due = [&](const HeldBackRelease& release) { return release.dueMs <= nowMs; };
    for (const HeldBackRelease& release : heldBack_) {
        if (!due(release)) continue;
        heldKeys_.erase(release.scancode);
        Event keyUp = release.keyUp;
        // The modifiers as they are now: those of the moment it was held back are stale.
        keyUp.mods = modifiersOf(SDL_GetModState());
        out.push_back(keyUp);
    }
    // Erases exactly the entries emitted above, using the same predicate and nowMs.
    std::erase_if(heldBack_, due);
}

void EventTranslator::releaseMoveSizeEnds(uint64_t nowMs, bool force, std::deque<Event>& out) {
    // force makes every pending entry due, whatever its time.
    auto due = [&](const PendingMoveSize& pending) { return force || pending.lastChangeMs + moveSizeQuietMs <= nowMs; };
    for (const PendingMoveSize& pending : moveSize_) {
        if (!due(pending)) continue;
        Event e;
        e.type = EventType::MoveSizeEnd;
        e.window = pending.window;
        out.push_back(e);
    }
    std::erase_if(moveSize_, due);
}

void EventTranslator::forget(NativeId window) {
    // heldKeys_ and heldBack_ are left alone, so releases of keys pressed in that window still
    // come out with its recorded id.
    std::erase_if(moveSize_, [&](const PendingMoveSize& pending) { return pending.window == window; });
    // Reset, so no later press can pair with a click in the window that is gone.
    if (lastClick_.window == window) lastClick_ = {};
}

}  // namespace nw::backend::sdl
