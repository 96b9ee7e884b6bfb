// The backend that shows the layer's windows on a real display through SDL2.
#ifndef NIBWISE_SDL_BACKEND_H
#define NIBWISE_SDL_BACKEND_H

#include <memory>

#include "backend/backend.h"

namespace nw::backend {

// Null when SDL's video system cannot start (no display); the reason is written to stderr.
std::unique_ptr<Backend> createSdlBackend();

}  // namespace nw::backend

#endif
