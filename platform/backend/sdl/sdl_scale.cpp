/*
 * Works out the desktop's integer scale, from a valid GDK_SCALE or else from Xft.dpi in the X
 * server's resource string, and maps event coordinates from display pixels to layer pixels. Xlib
 * is opened at run time, and when it, its symbols or the display are missing, the scale is 1.
 */
#include "backend/sdl/sdl_scale.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace nw::backend::sdl {
namespace {

// 0 means not set: null, empty, trailing characters such as "2x", and anything outside 1 to
// maxScale; "9" gives 0.
int wholeScale(const char* text) {
    if (!text || !*text) return 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 1 || value > maxScale) return 0;
    return static_cast<int>(value);
}

// The value of the last "Xft.dpi:" line (later lines win, as with xrdb -merge); 0 when none.
double xftDpi(const char* resources) {
    double dpi = 0;
    const char* line = resources;
    // Takes the text one line at a time, including a last line without a newline.
    while (line && *line) {
        const char* next = std::strchr(line, '\n');
        std::string text(line, next ? static_cast<size_t>(next - line) : std::strlen(line));
        const size_t start = text.find_first_not_of(" \t");
        // Leading spaces and tabs are allowed before the key, which must match all 8 characters
        // exactly.
        if (start != std::string::npos && text.compare(start, 8, "Xft.dpi:") == 0) {
            const char* value = text.c_str() + start + 8;
            char* end = nullptr;
            const double parsed = std::strtod(value, &end);
            while (end && (*end == ' ' || *end == '\t')) ++end;
            // The value may be followed only by spaces or tabs and must be a finite positive
            // number; a bad line leaves any earlier value in place.
            if (end != value && end && *end == '\0' && std::isfinite(parsed) && parsed > 0) dpi = parsed;
        }
        line = next ? next + 1 : nullptr;
    }
    return dpi;
}

int floorDiv(int value, int scale) {
    // Rounds towards minus infinity, where C++ division truncates: -3 by 2 gives -2 and -1 by 2
    // gives -1, not -1 and 0.
    return value >= 0 ? value / scale : -((-value + scale - 1) / scale);
}

}  // namespace

int scaleFromSettings(const char* gdkScale, const char* xResources) {
    // A valid GDK_SCALE takes precedence over any Xft.dpi.
    if (const int scale = wholeScale(gdkScale)) return scale;
    const double dpi = xftDpi(xResources);
    if (dpi <= 0) return 1;
    // Halves round up: 144 dpi gives 2, 120 gives 1, 240 gives 3.
    const double steps = std::floor(dpi / 96.0 + 0.5);
    return steps < 1 ? 1 : steps > maxScale ? maxScale : static_cast<int>(steps);
}

int desktopScale() {
    const char* gdkScale = std::getenv("GDK_SCALE");
    // A valid GDK_SCALE never touches X at all.
    if (wholeScale(gdkScale)) return scaleFromSettings(gdkScale, nullptr);
    // Xlib is loaded at run time, as SDL itself does; without it (or X) there are no resources.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    if (!xlib) return 1;
    using Open = Display* (*)(const char*);
    using Resources = char* (*)(Display*);
    using Close = int (*)(Display*);
    auto open = reinterpret_cast<Open>(dlsym(xlib, "XOpenDisplay"));
    auto resources = reinterpret_cast<Resources>(dlsym(xlib, "XResourceManagerString"));
    auto close = reinterpret_cast<Close>(dlsym(xlib, "XCloseDisplay"));
    if (!open || !resources || !close) return 1;
    // A null name opens the display named by $DISPLAY.
    Display* display = open(nullptr);
    if (!display) return 1;
    // A null resource string, as from a server without resources, makes xftDpi find none, and the
    // scale is 1.
    const int scale = scaleFromSettings(nullptr, resources(display));
    close(display);
    return scale;
}

void toLayerPixels(Event& event, int scale) {
    if (scale <= 1) return;
    switch (event.type) {
    case EventType::MouseMove:
    case EventType::MouseDown:
    case EventType::MouseUp:
    case EventType::MouseWheel:
    case EventType::Moved:
    case EventType::OutsideClick:
        event.x = floorDiv(event.x, scale);
        event.y = floorDiv(event.y, scale);
        break;
    case EventType::Resized:
        // Sizes truncate: a 301-pixel width at scale 2 gives 150.
        event.width /= scale;
        event.height /= scale;
        break;
    default: break;
    }
}

}  // namespace nw::backend::sdl
