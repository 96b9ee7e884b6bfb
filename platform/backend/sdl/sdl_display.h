// One SDL window per top-level layer window; the layer's framebuffers reach the
// screen through SDL's window surfaces (software presentation: it starts faster
// and presents cheaper than a renderer here).
#ifndef NIBWISE_SDL_DISPLAY_H
#define NIBWISE_SDL_DISPLAY_H

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "backend/backend.h"
#include "backend/sdl/sdl_events.h"
#include "backend/sdl/x11_clipboard.h"
#include "backend/sdl/sdl_x11_session.h"

namespace nw::backend::sdl {

class SdlDisplay final : public Backend {
public:
    // Call only after SDL_InitSubSystem(SDL_INIT_VIDEO) succeeded; the display quits it when destroyed.
    // scale: the desktop's density (sdl_scale.h); every native size and position is that many times the layer's.
    explicit SdlDisplay(int scale = 1);
    ~SdlDisplay() override;
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    NativeId createWindow(const WindowRequest& request) override;
    void destroyWindow(NativeId id) override;
    void showWindow(NativeId id, bool visible) override;
    void setTitle(NativeId id, const std::string& utf8) override;
    void setIcon(NativeId id, const nw::gdi::Surface& image) override;
    void setBounds(NativeId id, int x, int y, int width, int height) override;
    void raiseAndFocus(NativeId id) override;
    void setModal(NativeId id, bool modal) override;
    void trackOutsideClicks(bool on) override;
    void present(NativeId id, const nw::gdi::Surface& frame, int left, int top, int right, int bottom) override;
    bool waitEvent(Event& out, int timeoutMs) override;
    bool setClipboardText(const std::string& utf8) override;
    bool getClipboardText(std::string& utf8) override;
    bool hasClipboardText() override;
    void screenSize(int& width, int& height) override;
    int scale() const override { return scale_; }
    bool isHeadless() const override { return false; }

    // SDL's id of a window (0 if unknown): tests push SDL events addressed to it.
    uint32_t sdlWindowId(NativeId id) const;

private:
    struct WindowDeleter {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };
    using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;

    SDL_Window* find(NativeId id) const;
    bool nextSdlEvent(SDL_Event& event, int waitMs);

    std::map<NativeId, WindowPtr> windows_;
    std::unordered_map<uint32_t, NativeId> bySdlId_;
    NativeId nextId_ = 1;  // never reused, so a stale id finds nothing
    EventTranslator translator_;
    std::deque<Event> pending_;
    int scale_;
    std::unique_ptr<X11Clipboard> x11Clipboard_;  // null: SDL's own clipboard
    std::set<NativeId> popups_;                   // shown without taking the keyboard focus
    X11Session x11_;
};

}  // namespace nw::backend::sdl

#endif
