#include "backend/sdl/sdl_x11_errors.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdio>

namespace nw::backend::sdl {
namespace {

int reportXError(Display*, XErrorEvent* error) {
    std::fprintf(stderr, "nibwise: X error %d on request %d.%d for resource 0x%lx ignored\n", error->error_code,
                 error->request_code, error->minor_code, error->resourceid);
    return 0;
}

}  // namespace

void keepX11ErrorsNonFatal() {
    // SDL loads Xlib at run time rather than linking it; so does this, to set the
    // handler in the same library SDL will use (and keeps it loaded for that).
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    if (!xlib) return;
    using SetHandler = XErrorHandler (*)(XErrorHandler);
    auto setHandler = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetErrorHandler"));
    if (setHandler) setHandler(reportXError);
}

}  // namespace nw::backend::sdl
