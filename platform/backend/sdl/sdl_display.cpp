#include "backend/sdl/sdl_display.h"

#include <algorithm>

#include "backend/sdl/sdl_scale.h"
#include "backend/sdl/sdl_x11_window.h"

namespace nw::backend::sdl {
namespace {

// What shows where the native window is larger than the layer's frame: a plain
// surface rather than whatever the window held before.
constexpr Uint8 kBeyondFrameGrey = 0x80;

void presentBeyondFrame(SDL_Window* window, SDL_Surface* screen, const nw::gdi::Surface& frame) {
    const Uint32 grey = SDL_MapRGB(screen->format, kBeyondFrameGrey, kBeyondFrameGrey, kBeyondFrameGrey);
    const int width = std::max(frame.width, 0) * frame.scale, height = std::max(frame.height, 0) * frame.scale;
    SDL_Rect strips[2] = {{width, 0, screen->w - width, screen->h},
                          {0, height, std::min(width, screen->w), screen->h - height}};
    int count = 0;
    for (const SDL_Rect& strip : strips) {
        if (strip.w <= 0 || strip.h <= 0) continue;
        SDL_FillRect(screen, &strip, grey);
        strips[count++] = strip;
    }
    if (count) SDL_UpdateWindowSurfaceRects(window, strips, count);
}

}  // namespace

SdlDisplay::SdlDisplay(int scale)
    : translator_(
          [this](uint32_t sdlId) {
              auto it = bySdlId_.find(sdlId);
              return it == bySdlId_.end() ? NativeId{0} : it->second;
          },
          [this](SDL_Scancode scancode) { return x11_.keyIsUp(scancode); }),
      scale_(std::max(scale, 1)) {
    SDL_StartTextInput();
    // SDL's X11 clipboard cannot move large texts; the layer's own can.
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && SDL_strcmp(driver, "x11") == 0)
        x11Clipboard_ = X11Clipboard::open();
}

SdlDisplay::~SdlDisplay() {
    x11_.trackOutsideClicks(false);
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
    const X11FrameHints hints = frameHintsFor(request);
    if (!request.decorated) flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_POPUP_MENU;
    else if (hints.sizable) flags |= SDL_WINDOW_RESIZABLE;
    int width = std::max(request.width, 1) * scale_;
    int height = std::max(request.height, 1) * scale_;
    WindowPtr window(
        SDL_CreateWindow(request.titleUtf8.c_str(), request.x * scale_, request.y * scale_, width, height, flags));
    if (!window) return 0;
    if (SDL_Window* owner = find(request.owner)) {
        // Transient for its owner: kept above it where a window manager honours it; the dummy driver refuses,
        // harmlessly.
        SDL_SetWindowModalFor(window.get(), owner);
    }
    if (request.decorated) applyFrameHints(window.get(), hints);
    x11_.attach(window.get());
    NativeId id = nextId_++;
    if (!request.decorated) popups_.insert(id);
    bySdlId_[SDL_GetWindowID(window.get())] = id;
    windows_[id] = std::move(window);
    return id;
}

void SdlDisplay::destroyWindow(NativeId id) {
    auto it = windows_.find(id);
    if (it == windows_.end()) return;
    bySdlId_.erase(SDL_GetWindowID(it->second.get()));
    windows_.erase(it);
    popups_.erase(id);
    translator_.forget(id);
    // Key releases stay: the layer's idea of which keys are down must not go stale.
    std::erase_if(pending_, [id](const Event& e) { return e.window == id && e.type != EventType::KeyUp; });
}

void SdlDisplay::showWindow(NativeId id, bool visible) {
    SDL_Window* window = find(id);
    if (!window) return;
    if (visible && popups_.count(id)) showWithoutFocus(window);
    else if (visible) SDL_ShowWindow(window);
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
    // The program sizing its window back (as after WM_SIZE) restores it, as on Windows.
    leaveMaximized(window);
    SDL_SetWindowPosition(window, x * scale_, y * scale_);
    SDL_SetWindowSize(window, std::max(width, 1) * scale_, std::max(height, 1) * scale_);
}

void SdlDisplay::raiseAndFocus(NativeId id) {
    SDL_Window* window = find(id);
    if (!window) return;
    // Asking again for a window that has the focus is not harmless: a window manager
    // may carry the request out only after a dialog shown next asked for the focus.
    if (hasX11Focus(window)) return;
    SDL_RaiseWindow(window);
    // With no window manager (Xvfb) nobody else gives the focus back after a dialog closes.
    SDL_SetWindowInputFocus(window);
}

void SdlDisplay::setModal(NativeId id, bool modal) {
    if (SDL_Window* window = find(id)) setX11Modal(window, modal);
}

void SdlDisplay::trackOutsideClicks(bool on) {
    x11_.trackOutsideClicks(on);
}

void SdlDisplay::present(NativeId id, const nw::gdi::Surface& frame, int left, int top, int right, int bottom) {
    SDL_Window* window = find(id);
    if (!window || !frame.intact()) return;
    SDL_Surface* screen = SDL_GetWindowSurface(window);
    if (!screen) return;
    // The frame holds device pixels already (its scale is the display's); only the
    // rectangle needs converting. The frame and the window can differ in size while
    // a resize is under way, or when the window manager keeps the window larger
    // than the program made it.
    const int s = frame.scale;
    left = std::max(left, 0) * s;
    top = std::max(top, 0) * s;
    right = std::min(std::min(right, frame.width) * s, screen->w);
    bottom = std::min(std::min(bottom, frame.height) * s, screen->h);
    if (screen->w > frame.width * s || screen->h > frame.height * s) presentBeyondFrame(window, screen, frame);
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
        if (timeoutMs >= 0)
            wait = static_cast<int>(std::max<int64_t>(0, timeoutMs - static_cast<int64_t>(now - start)));
        int heldBackDue = translator_.msUntilDue(now);
        if (heldBackDue >= 0 && (wait < 0 || heldBackDue < wait)) wait = heldBackDue;

        SDL_Event event;
        if (nextSdlEvent(event, wait)) {
            int x = 0, y = 0;
            if (x11_.isOutsideClick(event, x, y)) {
                Event click;
                click.type = EventType::OutsideClick;
                click.x = x;
                click.y = y;
                pending_.push_back(click);
            } else {
                translator_.translate(event, SDL_GetTicks64(), pending_);
            }
            continue;
        }
        if (wait < 0 && !x11_.attached()) return false;  // waiting forever failed: SDL is broken, do not spin
        now = SDL_GetTicks64();
        if (timeoutMs >= 0 && now - start >= static_cast<uint64_t>(timeoutMs) && translator_.msUntilDue(now) != 0)
            return false;
    }
}

// The next SDL event, waiting up to waitMs (-1: forever) for one; false when none came.
bool SdlDisplay::nextSdlEvent(SDL_Event& event, int waitMs) {
    if (!x11_.attached()) return SDL_WaitEventTimeout(&event, waitMs) != 0;
    // SDL_PollEvent stops once at the end of what it last read, even when SDL has
    // queued more since (a resize reports itself at once): the second call looks again.
    if (SDL_PollEvent(&event) || SDL_PollEvent(&event)) return true;
    // What arrives may be nothing SDL reports; the caller then simply waits again.
    return waitMs != 0 && x11_.waitForEvents(waitMs) && SDL_PollEvent(&event);
}

bool SdlDisplay::setClipboardText(const std::string& utf8) {
    if (x11Clipboard_) return x11Clipboard_->setText(utf8);
    return SDL_SetClipboardText(utf8.c_str()) == 0;
}

bool SdlDisplay::getClipboardText(std::string& utf8) {
    if (x11Clipboard_) return x11Clipboard_->getText(utf8);
    if (!SDL_HasClipboardText()) return false;
    char* text = SDL_GetClipboardText();
    if (!text) return false;
    utf8 = text;
    SDL_free(text);
    return true;
}

bool SdlDisplay::hasClipboardText() {
    if (x11Clipboard_) return x11Clipboard_->hasText();
    return SDL_HasClipboardText() == SDL_TRUE;
}

void SdlDisplay::screenSize(int& width, int& height) {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(0, &bounds) != 0) bounds = {};
    width = bounds.w / scale_;
    height = bounds.h / scale_;
}

}  // namespace nw::backend::sdl
