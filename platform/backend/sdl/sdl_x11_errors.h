// Keeps X protocol errors from ending the program.
#ifndef NIBWISE_SDL_X11_ERRORS_H
#define NIBWISE_SDL_X11_ERRORS_H

namespace nw::backend::sdl {

// Xlib's default handler exits on any protocol error, and SDL passes errors on to
// it. Some are not ours to prevent: a program that asks for our clipboard and
// quits before the answer makes the answer fail with BadWindow. Losing the user's
// unsaved work over that is wrong, so errors are reported on stderr and ignored.
// Must run before SDL opens the display; does nothing where Xlib is not installed.
void keepX11ErrorsNonFatal();

}  // namespace nw::backend::sdl

#endif
