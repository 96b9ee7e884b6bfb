// The SDL backend on SDL's dummy video driver: real SDL windows and surfaces, no display needed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "backend/sdl/sdl_backend.h"
#include "backend/sdl/sdl_display.h"

namespace {

using nw::backend::Event;
using nw::backend::EventType;
using nw::backend::NativeId;
using nw::backend::WindowRequest;
using nw::backend::sdl::SdlDisplay;

// Each test gets a fresh backend on SDL's dummy driver; the driver has to be chosen in the
// environment before the backend is created.
class SdlDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        backend = nw::backend::createSdlBackend();
        ASSERT_NE(backend, nullptr);
    }
    // The static_cast relies on createSdlBackend returning an SdlDisplay; it gives access to
    // sdlWindowId, which maps a NativeId to SDL's window id.
    SdlDisplay& display() { return static_cast<SdlDisplay&>(*backend); }
    SDL_Window* sdlWindow(NativeId id) { return SDL_GetWindowFromID(display().sdlWindowId(id)); }
    // Makes a window with only title and size set; every other request field keeps its default.
    NativeId makeWindow(int width = 40, int height = 30) {
        WindowRequest request;
        request.titleUtf8 = "test";
        request.width = width;
        request.height = height;
        return backend->createWindow(request);
    }

    std::unique_ptr<nw::backend::Backend> backend;
};

TEST_F(SdlDisplayTest, WindowFollowsItsSpecAndLaterChanges) {
    WindowRequest request;
    request.titleUtf8 = "Grüße";
    request.x = 30;
    request.y = 40;
    request.width = 320;
    request.height = 200;
    request.resizable = true;
    NativeId main = backend->createWindow(request);
    ASSERT_NE(main, 0);
    // The same request is reused, so the popup shares title and bounds and differs only in
    // decoration, resizability and having main as its owner.
    request.decorated = false;
    request.resizable = false;
    request.owner = main;
    NativeId popup = backend->createWindow(request);
    ASSERT_NE(popup, 0);
    EXPECT_NE(popup, main);

    Uint32 mainFlags = SDL_GetWindowFlags(sdlWindow(main));
    EXPECT_TRUE(mainFlags & SDL_WINDOW_RESIZABLE);
    // The main window is created hidden, before any showWindow call.
    EXPECT_TRUE(mainFlags & SDL_WINDOW_HIDDEN);
    EXPECT_FALSE(mainFlags & SDL_WINDOW_BORDERLESS);
    Uint32 popupFlags = SDL_GetWindowFlags(sdlWindow(popup));
    EXPECT_TRUE(popupFlags & SDL_WINDOW_BORDERLESS);
    EXPECT_FALSE(popupFlags & SDL_WINDOW_RESIZABLE);
    EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow(main)), "Grüße");

    backend->setTitle(main, "Ελληνικά");
    EXPECT_STREQ(SDL_GetWindowTitle(sdlWindow(main)), "Ελληνικά");
    // setBounds takes x, y, width and height: here position 50,60 and size 400x300.
    backend->setBounds(main, 50, 60, 400, 300);
    int w = 0, h = 0, x = 0, y = 0;
    SDL_GetWindowSize(sdlWindow(main), &w, &h);
    SDL_GetWindowPosition(sdlWindow(main), &x, &y);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 300);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);
    backend->showWindow(main, true);
    EXPECT_TRUE(SDL_GetWindowFlags(sdlWindow(main)) & SDL_WINDOW_SHOWN);
    backend->showWindow(main, false);
    EXPECT_FALSE(SDL_GetWindowFlags(sdlWindow(main)) & SDL_WINDOW_SHOWN);
}

TEST_F(SdlDisplayTest, PresentCopiesOnlyTheDirtyRectangleAndClipsIt) {
    NativeId id = makeWindow(40, 30);
    nw::gdi::Surface frame;
    frame.width = 40;
    frame.height = 30;
    frame.pixels.assign(40 * 30, 0x00123456);
    SDL_Surface* screen = SDL_GetWindowSurface(sdlWindow(id));
    ASSERT_NE(screen, nullptr);
    // Clearing to 0 lets every pixel that present did not touch read as 0.
    SDL_FillRect(screen, nullptr, 0);
    // Reads the 4-byte pixel at x, y and converts it through the surface format to 0xRRGGBB, so
    // comparisons hold whatever channel order the surface uses.
    auto screenPixel = [&](int x, int y) {
        Uint32 raw = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) + y * screen->pitch + x * 4);
        Uint8 r, g, b;
        SDL_GetRGB(raw, screen->format, &r, &g, &b);
        return static_cast<uint32_t>(r << 16 | g << 8 | b);
    };

    // The four numbers act as left, top, right and bottom, right and bottom exclusive: 5,6 to
    // 10,12 copies columns 5 to 9 and rows 6 to 11, so (9,11) changes while (4,6), (10,6) and
    // (5,12) stay 0.
    backend->present(id, frame, 5, 6, 10, 12);
    EXPECT_EQ(screenPixel(5, 6), 0x123456u);
    EXPECT_EQ(screenPixel(9, 11), 0x123456u);
    EXPECT_EQ(screenPixel(4, 6), 0u);
    EXPECT_EQ(screenPixel(10, 6), 0u);
    EXPECT_EQ(screenPixel(5, 12), 0u);

    // A rectangle reaching past the frame is clipped to it.
    frame.pixels.assign(40 * 30, 0x00ABCDEF);
    // The span -10,-10 to 100,100 is cut to the 40x30 frame, so both corners 0,0 and 39,29 are
    // written.
    backend->present(id, frame, -10, -10, 100, 100);
    EXPECT_EQ(screenPixel(0, 0), 0xABCDEFu);
    EXPECT_EQ(screenPixel(39, 29), 0xABCDEFu);

    // A frame whose pixel buffer is shorter than it claims is refused, not read past its end.
    nw::gdi::Surface broken;
    broken.width = 40;
    broken.height = 30;
    broken.pixels.assign(10, 0x00FFFFFF);
    // Only 10 pixels against the 40x30 claimed; the screen keeps the previous frame's colour.
    backend->present(id, broken, 0, 0, 40, 30);
    EXPECT_EQ(screenPixel(39, 29), 0xABCDEFu);
}

TEST_F(SdlDisplayTest, ANativeWindowLargerThanTheFrameShowsPlainGreyBeyondIt) {
    // As when a window manager keeps a window maximised that the program sized back.
    NativeId id = makeWindow(40, 30);
    // Resized through SDL directly, so the backend still holds a 40x30 frame while the surface is
    // 100x70.
    SDL_SetWindowSize(sdlWindow(id), 100, 70);
    SDL_Surface* screen = SDL_GetWindowSurface(sdlWindow(id));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->w, 100);
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0xFF, 0, 0));  // stale pixels
    nw::gdi::Surface frame;
    frame.width = 40;
    frame.height = 30;
    frame.pixels.assign(40 * 30, 0x00123456);
    backend->present(id, frame, 0, 0, 40, 30);
    auto screenPixel = [&](int x, int y) {
        Uint32 raw = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) + y * screen->pitch + x * 4);
        Uint8 r, g, b;
        SDL_GetRGB(raw, screen->format, &r, &g, &b);
        return static_cast<uint32_t>(r << 16 | g << 8 | b);
    };
    EXPECT_EQ(screenPixel(39, 29), 0x123456u);
    // Points right of the frame, below it and in the far corner must all be grey, none left red.
    for (const SDL_Point beyond : {SDL_Point{40, 0}, SDL_Point{99, 69}, SDL_Point{0, 30}, SDL_Point{39, 69}})
        EXPECT_EQ(screenPixel(beyond.x, beyond.y), 0x808080u) << beyond.x << "," << beyond.y;
}

TEST_F(SdlDisplayTest, UnknownAndDestroyedWindowsAreIgnored) {
    NativeId id = makeWindow();
    uint32_t sdlId = display().sdlWindowId(id);
    // A close and a text event for the window are queued before any wait.
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = sdlId;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = sdlId;
    SDL_strlcpy(text.text.text, "ab", sizeof text.text.text);
    SDL_PushEvent(&text);

    Event event;
    // With a timeout of 0 the call returns at once, false when nothing is pending.
    ASSERT_TRUE(backend->waitEvent(event, 0));
    EXPECT_EQ(event.type, EventType::CloseRequest);
    ASSERT_TRUE(backend->waitEvent(event, 0));
    EXPECT_EQ(event.ch, uint32_t{'a'});
    // 'b' is already translated and waiting; it must go with the window.
    backend->destroyWindow(id);
    SDL_PushEvent(&close);
    // After destroyWindow the pending 'b' is dropped and SDL's close for the old id yields
    // nothing.
    EXPECT_FALSE(backend->waitEvent(event, 0));
    // The mapping is cleared and the SDL window itself is destroyed.
    EXPECT_EQ(display().sdlWindowId(id), 0u);
    EXPECT_EQ(SDL_GetWindowFromID(sdlId), nullptr);

    // Stale ids must not reach SDL.
    nw::gdi::Surface frame;
    frame.width = 4;
    frame.height = 4;
    frame.pixels.assign(16, 0);
    // Each of these calls on a destroyed id, a second destroyWindow included, must return without
    // effect.
    backend->present(id, frame, 0, 0, 4, 4);
    backend->setTitle(id, "x");
    backend->setBounds(id, 0, 0, 10, 10);
    backend->raiseAndFocus(id);
    backend->destroyWindow(id);
    NativeId next = makeWindow();
    EXPECT_NE(next, id);  // ids are not reused
}

TEST_F(SdlDisplayTest, WaitEventHonoursItsTimeoutAndDeliversPushedEvents) {
    NativeId id = makeWindow();
    Event event;
    // Nothing queued: a 20 ms wait ends with false.
    EXPECT_FALSE(backend->waitEvent(event, 20));

    SDL_Event expose{};
    expose.type = SDL_WINDOWEVENT;
    expose.window.windowID = display().sdlWindowId(id);
    expose.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&expose);
    // A timeout of -1 waits without limit; it returns once the pushed expose is translated,
    // carrying our NativeId rather than SDL's id.
    ASSERT_TRUE(backend->waitEvent(event, -1));
    EXPECT_EQ(event.type, EventType::Exposed);
    EXPECT_EQ(event.window, id);
}

TEST_F(SdlDisplayTest, MoveSizeEndFollowsAMoveOnceTheWindowIsStill) {
    NativeId id = makeWindow();
    SDL_Event moved{};
    moved.type = SDL_WINDOWEVENT;
    moved.window.windowID = display().sdlWindowId(id);
    moved.window.event = SDL_WINDOWEVENT_MOVED;
    moved.window.data1 = 70;
    moved.window.data2 = 80;
    SDL_PushEvent(&moved);

    Event event;
    ASSERT_TRUE(backend->waitEvent(event, 0));
    // Moved carries the new position taken from data1 and data2.
    EXPECT_EQ(event.type, EventType::Moved);
    EXPECT_EQ(event.x, 70);
    EXPECT_EQ(event.y, 80);
    // Nothing else is queued: the wait must end with the synthesised end of the move, not time out.
    ASSERT_TRUE(backend->waitEvent(event, 5000));
    EXPECT_EQ(event.type, EventType::MoveSizeEnd);
    EXPECT_EQ(event.window, id);
    // Exactly one MoveSizeEnd per move: nothing follows it.
    EXPECT_FALSE(backend->waitEvent(event, 0));
}

TEST_F(SdlDisplayTest, ClipboardKeepsUtf8Text) {
    // Mixed two-, three- and four-byte UTF-8 plus CR LF must come back byte for byte.
    const std::string text = "Grüße €\xF0\x9D\x84\x9E\r\nzwei";
    ASSERT_TRUE(backend->setClipboardText(text));
    EXPECT_TRUE(backend->hasClipboardText());
    std::string read;
    ASSERT_TRUE(backend->getClipboardText(read));
    EXPECT_EQ(read, text);
}

TEST(SdlNoDisplayTest, NeverFallsBackToAnInvisibleScreen) {
    // As a user starts the program with no display at all: no driver asked for.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // Creation may fail here; the test only demands that a backend which does exist is bound to a
    // real video driver.
    std::unique_ptr<nw::backend::Backend> backend = nw::backend::createSdlBackend();
    if (backend) {
        // Only a real screen may be taken (a console with direct rendering would be one).
        const char* driver = SDL_GetCurrentVideoDriver();
        ASSERT_NE(driver, nullptr);
        EXPECT_STRNE(driver, "offscreen");
        EXPECT_STRNE(driver, "dummy");
    }
}

TEST_F(SdlDisplayTest, ReportsTheScreenAndLeavesTheScreenSaverOn) {
    int width = 0, height = 0;
    // Even the dummy driver reports a positive screen size.
    backend->screenSize(width, height);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());  // SDL turns it off for games unless told otherwise
}

}  // namespace
