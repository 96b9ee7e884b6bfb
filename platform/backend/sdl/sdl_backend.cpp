#include "backend/sdl/sdl_backend.h"

#include <SDL.h>

#include <cstdio>

#include "backend/sdl/sdl_display.h"
#include "backend/sdl/sdl_scale.h"
#include "backend/sdl/sdl_x11_errors.h"

namespace nw::backend {
namespace {

// A display that is named may refuse connections for a moment (an X server
// resetting as its last client leaves, a busy compositor): it is tried again for
// about a second before the program gives up.
constexpr Uint32 kDisplayRetryMs = 1000;
constexpr Uint32 kDisplayRetryStepMs = 50;

bool displayNamed() {
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// False with SDL's own error text set when no attempt succeeded.
bool openDisplay() {
    const Uint32 start = SDL_GetTicks();
    while (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (!displayNamed() || SDL_GetTicks() - start >= kDisplayRetryMs) return false;
        SDL_Delay(kDisplayRetryStepMs);
    }
    return true;
}

}  // namespace

std::unique_ptr<Backend> createSdlBackend() {
    // Set before any window exists: software window surfaces start and present faster than a renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Ctrl+C should end the program as it does any other, not become an SDL_QUIT nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A click on an inactive window also acts, as on Windows.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The layer decides when its last window closing ends the program.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // An editor is no game: leave the screen saver and the desktop's compositor alone.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    sdl::keepX11ErrorsNonFatal();
    if (!openDisplay()) {
        std::fprintf(stderr, "nibwise: cannot open the display: %s\n", SDL_GetError());
        return nullptr;
    }
    // With no display SDL falls back to drivers that show nothing; the program would
    // then run on unseen and unreachable. Those are for tests that ask for them.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (invisible && !(requested && *requested)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
        std::fprintf(stderr, "nibwise: cannot open the display: no X11 or Wayland display is available\n");
        return nullptr;
    }
    return std::make_unique<sdl::SdlDisplay>(sdl::desktopScale());
}

}  // namespace nw::backend
