// What the SDL backend tells an X window manager a window may do, from what the layer asked.
#include <gtest/gtest.h>

#include "backend/sdl/sdl_x11_window.h"

namespace {

using namespace nw::backend::sdl;
using nw::backend::WindowRequest;

// The functions and decorations offered follow only from the flags of the request. Move is in
// every case, and close together with the window menu appears only when the window is closable.
// sizable is true in both rows where the window is resizable or maximisable, including one that
// cannot be resized.
TEST(SdlX11Window, FrameHintsOfferOnlyWhatTheWindowAsksFor) {
    struct Case {
        const char* name;
        bool dialog, resizable, minimizable, maximizable, closable;
        unsigned long functions, decorations;
        bool sizable;
    };
    // Border and title are in every expected set of decorations, whatever the request.
    const unsigned long frame = MwmDecorBorder | MwmDecorTitle;
    const Case cases[] = {
        {"main window", false, true, true, true, true,
         MwmFuncMove | MwmFuncResize | MwmFuncMinimize | MwmFuncMaximize | MwmFuncClose,
         frame | MwmDecorResizeHandle | MwmDecorMinimize | MwmDecorMaximize | MwmDecorMenu, true},
        {"dialog", true, false, false, false, true, MwmFuncMove | MwmFuncClose, frame | MwmDecorMenu, false},
        {"no window menu", false, false, false, false, false, MwmFuncMove, frame, false},
        // Maximisable without a sizing border: no fixed size, but no resizing either.
        {"maximise box only", false, false, false, true, true, MwmFuncMove | MwmFuncMaximize | MwmFuncClose,
         frame | MwmDecorMaximize | MwmDecorMenu, true},
    };
    // SCOPED_TRACE puts the case name on each failing expectation. The dialog flag has to come
    // back in the hints unchanged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowRequest request;
        request.dialog = c.dialog;
        request.resizable = c.resizable;
        request.minimizable = c.minimizable;
        request.maximizable = c.maximizable;
        request.closable = c.closable;
        const X11FrameHints hints = frameHintsFor(request);
        EXPECT_EQ(hints.functions, c.functions);
        EXPECT_EQ(hints.decorations, c.decorations);
        EXPECT_EQ(hints.sizable, c.sizable);
        EXPECT_EQ(hints.dialog, c.dialog);
    }
}

}  // namespace
