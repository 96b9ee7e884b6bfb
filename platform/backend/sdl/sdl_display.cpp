#include "backend/sdl/sdl_display.h"

#include <algorithm>

#include "backend/sdl/sdl_scale.h"

namespace nw::backend::sdl {

SdlDisplay::SdlDisplay(int scale)
    : translator_([this](uint32_t sdlId) {
          auto it = bySdlId_.find(sdlId);
          return it == bySdlId_.end() ? NativeId{0} : it->second;
      }),
      scale_(std::max(scale, 1)) {
    SDL_StartTextInput();
}

SdlDisplay::~SdlDisplay() {
    windows_.clear();  // before SDL goes away
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

SDL_Window* SdlDisplay::find(NativeId id) const {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : it->second.get();
}

uint32_t SdlDisplay::sdlWindowId(NativeId id) const {
    SDL_Window* window = find(id);
    return window ? SDL_GetWindowID(window) : 0;
}

NativeId SdlDisplay::createWindow(const WindowRequest& request) {
    // Created hidden: the layer shows a window once it is laid out and painted.
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (!request.decorated) flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_POPUP_MENU;
    if (request.resizable) flags |= SDL_WINDOW_RESIZABLE;
    int width = std::max(request.width, 1) * scale_;
    int height = std::max(request.height, 1) * scale_;
    WindowPtr window(SDL_CreateWindow(request.titleUtf8.c_str(), request.x * scale_, request.y * scale_, width, height, flags));
    if (!window) return 0;
    if (SDL_Window* owner = find(request.owner)) {
        // Keeps the window above its owner where a window manager honours it; the dummy driver refuses, harmlessly.
        SDL_SetWindowModalFor(window.get(), owner);
    }
    NativeId id = nextId_++;
    bySdlId_[SDL_GetWindowID(window.get())] = id;
    windows_[id] = std::move(window);
    return id;
}

void SdlDisplay::destroyWindow(NativeId id) {
    auto it = windows_.find(id);
    if (it == windows_.end()) return;
    bySdlId_.erase(SDL_GetWindowID(it->second.get()));
    windows_.erase(it);
    translator_.forget(id);
    // Key releases stay: the layer's idea of which keys are down must not go stale.
    std::erase_if(pending_, [id](const Event& e) { return e.window == id && e.type != EventType::KeyUp; });
}

void SdlDisplay::showWindow(NativeId id, bool visible) {
    SDL_Window* window = find(id);
    if (!window) return;
    if (visible) SDL_ShowWindow(window);
    else SDL_HideWindow(window);
}

void SdlDisplay::setTitle(NativeId id, const std::string& utf8) {
    if (SDL_Window* window = find(id)) SDL_SetWindowTitle(window, utf8.c_str());
}

void SdlDisplay::setIcon(NativeId id, const nw::gdi::Surface& image) {
    SDL_Window* window = find(id);
    if (!window || image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
        return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    // The layer's pixels carry no alpha: the icon is opaque.
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(icon->pixels) + y * icon->pitch);
        for (int x = 0; x < image.width; ++x) row[x] = 0xFF000000u | image.pixels[y * image.width + x];
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

void SdlDisplay::setBounds(NativeId id, int x, int y, int width, int height) {
    SDL_Window* window = find(id);
    if (!window) return;
    SDL_SetWindowPosition(window, x * scale_, y * scale_);
    SDL_SetWindowSize(window, std::max(width, 1) * scale_, std::max(height, 1) * scale_);
}

void SdlDisplay::raiseAndFocus(NativeId id) {
    SDL_Window* window = find(id);
    if (!window) return;
    SDL_RaiseWindow(window);
    // With no window manager (Xvfb) nobody else gives the focus back after a dialog closes.
    SDL_SetWindowInputFocus(window);
}

void SdlDisplay::present(NativeId id, const nw::gdi::Surface& frame, int left, int top, int right, int bottom) {
    SDL_Window* window = find(id);
    if (!window || !frame.intact()) return;
    SDL_Surface* screen = SDL_GetWindowSurface(window);
    if (!screen) return;
    // The frame holds device pixels already (its scale is the display's); only the
    // rectangle needs converting. The frame and the window can briefly differ in
    // size while a resize is under way.
    const int s = frame.scale;
    left = std::max(left, 0) * s;
    top = std::max(top, 0) * s;
    right = std::min(std::min(right, frame.width) * s, screen->w);
    bottom = std::min(std::min(bottom, frame.height) * s, screen->h);
    if (left >= right || top >= bottom) return;

    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) return;
    const uint32_t* source = frame.pixels.data() + static_cast<size_t>(top) * frame.deviceWidth() + left;
    auto* target = static_cast<uint8_t*>(screen->pixels) + top * screen->pitch + left * screen->format->BytesPerPixel;
    SDL_ConvertPixels(right - left, bottom - top, SDL_PIXELFORMAT_RGB888, source, frame.deviceWidth() * 4,
                      screen->format->format, target, screen->pitch);
    if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);

    SDL_Rect dirty{left, top, right - left, bottom - top};
    SDL_UpdateWindowSurfaceRects(window, &dirty, 1);
}

bool SdlDisplay::waitEvent(Event& out, int timeoutMs) {
    const uint64_t start = SDL_GetTicks64();
    for (;;) {
        uint64_t now = SDL_GetTicks64();
        translator_.releaseDue(now, pending_);
        if (!pending_.empty()) {
            out = pending_.front();
            pending_.pop_front();
            toLayerPixels(out, scale_);
            return true;
        }
        int wait = -1;
        if (timeoutMs >= 0) wait = static_cast<int>(std::max<int64_t>(0, timeoutMs - static_cast<int64_t>(now - start)));
        int heldBackDue = translator_.msUntilDue(now);
        if (heldBackDue >= 0 && (wait < 0 || heldBackDue < wait)) wait = heldBackDue;

        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, wait)) {
            translator_.translate(event, SDL_GetTicks64(), pending_);
            continue;
        }
        if (wait < 0) return false;  // waiting forever failed: SDL is broken, do not spin
        now = SDL_GetTicks64();
        if (timeoutMs >= 0 && now - start >= static_cast<uint64_t>(timeoutMs) &&
            translator_.msUntilDue(now) != 0)
            return false;
    }
}

bool SdlDisplay::setClipboardText(const std::string& utf8) {
    return SDL_SetClipboardText(utf8.c_str()) == 0;
}

bool SdlDisplay::getClipboardText(std::string& utf8) {
    if (!SDL_HasClipboardText()) return false;
    char* text = SDL_GetClipboardText();
    if (!text) return false;
    utf8 = text;
    SDL_free(text);
    return true;
}

bool SdlDisplay::hasClipboardText() {
    return SDL_HasClipboardText() == SDL_TRUE;
}

void SdlDisplay::screenSize(int& width, int& height) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(0, &bounds) != 0) bounds = {};
    width = bounds.w / scale_;
    height = bounds.h / scale_;
}

}  // namespace nw::backend::sdl
