// Shows one window through the SDL backend and writes each backend event it gets,
// one per line, to the log file named on its command line. The end-to-end test
// drives it with real X input to check what SDL and the backend make of it.
// F2 puts a fixed text on the clipboard, F3 logs what the clipboard holds.
// It ends on a close request.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "backend/sdl/sdl_backend.h"

namespace {

using nw::backend::Event;
using nw::backend::EventType;

constexpr int width = 320;
constexpr int height = 200;
bool dragging = false;

nw::gdi::Surface makeFrame() {
    nw::gdi::Surface frame;
    frame.width = width;
    frame.height = height;
    frame.pixels.assign(width * height, 0x336699);
    for (int y = 20; y < 60; ++y)
        for (int x = 20; x < 60; ++x) frame.pixels[y * width + x] = 0xFFFFFF;
    return frame;
}

void logEvent(std::FILE* log, const Event& e) {
    switch (e.type) {
    case EventType::KeyDown:
        std::fprintf(log, "keydown vk=%02X ch=%X mods=%u%s\n", e.vk, e.ch, e.mods, e.repeat ? " repeat" : "");
        break;
    case EventType::KeyUp: std::fprintf(log, "keyup vk=%02X mods=%u\n", e.vk, e.mods); break;
    case EventType::Text: std::fprintf(log, "text ch=%X\n", e.ch); break;
    case EventType::MouseMove:  // only while dragging: plain moves are too many to be useful
        if (dragging) std::fprintf(log, "drag at=%d,%d\n", e.x, e.y);
        break;
    case EventType::MouseDown:
        std::fprintf(log, "mousedown button=%d clicks=%d at=%d,%d\n", e.button, e.clicks, e.x, e.y);
        break;
    case EventType::MouseUp: std::fprintf(log, "mouseup button=%d at=%d,%d\n", e.button, e.x, e.y); break;
    case EventType::MouseWheel: std::fprintf(log, "wheel %d at=%d,%d\n", e.wheel, e.x, e.y); break;
    case EventType::CloseRequest: std::fprintf(log, "close\n"); break;
    case EventType::Moved: std::fprintf(log, "moved %d,%d\n", e.x, e.y); break;
    case EventType::Resized: std::fprintf(log, "resized %dx%d\n", e.width, e.height); break;
    case EventType::MoveSizeEnd: std::fprintf(log, "movesizeend\n"); break;
    case EventType::FocusGained: std::fprintf(log, "focus\n"); break;
    case EventType::FocusLost: std::fprintf(log, "unfocus\n"); break;
    case EventType::OutsideClick: std::fprintf(log, "outside click at=%d,%d\n", e.x, e.y); break;
    case EventType::Exposed: break;  // how often X exposes is not the program's business
    }
    std::fflush(log);
}

}  // namespace

int main(int argc, char** argv) {
    auto start = std::chrono::steady_clock::now();
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s LOG_FILE\n", argv[0]);
        return 2;
    }
    std::FILE* log = std::fopen(argv[1], "w");
    if (!log) {
        std::perror(argv[1]);
        return 2;
    }
    std::unique_ptr<nw::backend::Backend> backend = nw::backend::createSdlBackend();
    if (!backend) return 1;

    nw::backend::WindowRequest request;
    request.titleUtf8 = "Backend probe ✓";
    request.x = 100;
    request.y = 100;
    request.width = width;
    request.height = height;
    nw::backend::NativeId window = backend->createWindow(request);
    if (!window) {
        std::fprintf(stderr, "backend_probe: cannot create a window\n");
        return 1;
    }
    nw::gdi::Surface frame = makeFrame();
    backend->present(window, frame, 0, 0, width, height);
    backend->showWindow(window, true);
    backend->present(window, frame, 0, 0, width, height);
    auto firstFrame = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    std::fprintf(log, "shown after %.1f ms\n", firstFrame.count() / 1000.0);
    std::fflush(log);

    Event event;
    while (backend->waitEvent(event, -1)) {
        if (event.type == EventType::Exposed) backend->present(window, frame, 0, 0, width, height);
        if (event.type == EventType::MouseDown) dragging = true;
        if (event.type == EventType::MouseUp) dragging = false;
        logEvent(log, event);
        if (event.type == EventType::KeyDown && event.vk == 0x71) {  // F2
            std::fprintf(log, "copied %d\n", backend->setClipboardText("Grüße € 1") ? 1 : 0);
        } else if (event.type == EventType::KeyDown && event.vk == 0x72) {  // F3
            std::string text;
            bool got = backend->getClipboardText(text);
            std::fprintf(log, "clipboard %d %s\n", got ? 1 : 0, text.c_str());
        }
        std::fflush(log);
        if (event.type == EventType::CloseRequest) break;
    }
    backend->destroyWindow(window);
    std::fclose(log);
    return 0;
}
