// Which backend the layer talks to: the one a test installed, or SDL.
#include "backend/backend.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "backend/sdl/sdl_backend.h"
#include "gdi/surface.h"

namespace nw::backend {

namespace {
std::unique_ptr<Backend>& slot() {
    static std::unique_ptr<Backend> instance;
    return instance;
}

// GetDeviceCaps reports the screen the windows actually appear on.
void adoptScreenSize(Backend& backend) {
    int width = 0, height = 0;
    backend.screenSize(width, height);
    nw::gdi::setScreenSize(width, height);
}
}  // namespace

uint32_t Backend::ticks() {
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

Backend& current() {
    auto& instance = slot();
    if (!instance) {
        instance = createSdlBackend();
        if (instance) adoptScreenSize(*instance);
    }
    if (!instance) {
        // No display: a windowed program cannot run; SDL has already said why.
        std::fputs("nibwise: no display available\n", stderr);
        std::exit(1);
    }
    return *instance;
}

void install(std::unique_ptr<Backend> backend) {
    slot() = std::move(backend);
    if (slot()) adoptScreenSize(*slot());
}

}  // namespace nw::backend
