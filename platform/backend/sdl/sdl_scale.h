// The desktop's integer scale factor, and the mapping between the layer's pixels
// (96 per inch) and the display's. Like Windows with a program unaware of density:
// the program keeps its 96-DPI world, the backend enlarges what it shows and maps
// input back.
#ifndef NIBWISE_SDL_SCALE_H
#define NIBWISE_SDL_SCALE_H

#include "backend/backend.h"

namespace nw::backend::sdl {

// The largest factor honoured; anything above is taken for a mistake.
constexpr int maxScale = 8;

// The factor from GDK_SCALE (a whole number; null, empty or invalid: not set) or
// else from the X resources' Xft.dpi (null: none), rounded to the nearest multiple
// of 96, halves up. 1 when neither says more.
int scaleFromSettings(const char* gdkScale, const char* xResources);

// The factor of the desktop at $DISPLAY: GDK_SCALE, then the resource database
// (xrdb) of the X server.
int desktopScale();

// An event's positions and sizes from display pixels to layer pixels. Positions
// round towards minus infinity, so a point left of or above a window stays outside it.
void toLayerPixels(Event& event, int scale);

}  // namespace nw::backend::sdl

#endif
