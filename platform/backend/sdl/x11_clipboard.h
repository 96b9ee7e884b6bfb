// The CLIPBOARD selection on X11, done by the layer itself: SDL 2.26 neither
// sends nor receives texts in pieces (INCR), so a text larger than one X
// request (about 2 MB from xclip, less from others) would not cross.
//
// It has its own connection to the display and a hidden window, served by a
// thread of its own, so other programs get their answers whatever the program
// is doing. The program's thread only hands texts over and waits for texts to
// arrive.
#ifndef NIBWISE_X11_CLIPBOARD_H
#define NIBWISE_X11_CLIPBOARD_H

#include <memory>
#include <string>

namespace nw::backend::sdl {

class X11Clipboard {
public:
    // Null when the display cannot be opened (the caller then uses SDL's own).
    static std::unique_ptr<X11Clipboard> open();
    ~X11Clipboard();
    X11Clipboard(const X11Clipboard&) = delete;
    X11Clipboard& operator=(const X11Clipboard&) = delete;

    // Takes the selection with this text; false when the server refused it.
    bool setText(const std::string& utf8);
    // The selection's text, from whichever program holds it; false when there
    // is none or its owner did not deliver one.
    bool getText(std::string& utf8);
    bool hasText();

    struct Impl;

private:
    explicit X11Clipboard(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace nw::backend::sdl

#endif
