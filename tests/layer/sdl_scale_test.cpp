// The desktop's scale factor and the mapping between layer and display pixels; the
// SDL backend on SDL's dummy driver with GDK_SCALE=2 shows windows twice as large
// and maps the mouse back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "backend/sdl/sdl_backend.h"
#include "backend/sdl/sdl_display.h"
#include "backend/sdl/sdl_scale.h"

namespace {

using nw::backend::Event;
using nw::backend::EventType;
using nw::backend::NativeId;
using nw::backend::sdl::scaleFromSettings;
using nw::backend::sdl::toLayerPixels;

// GDK_SCALE decides when it is a plain whole number from 1 to 8; "0", "-2", "2x" and "9" are
// passed over, and the Xft.dpi resource decides instead, or 1 when that is absent too. Xft.dpi is
// divided by 96 and rounded to the nearest whole factor, so 192 gives 2 and 288 gives 3, and the
// result is held between 1 and 8.
TEST(DesktopScale, ComesFromGdkScaleOrElseXftDpi) {
    struct Case {
        const char* gdkScale;
        const char* resources;
        int scale;
    };
    // The comments on the Xft.dpi rows give each dpi as a multiple of 96. For 191.5, 191.5 / 96 is
    // about 1.99, which rounds to 2. In the row that expects 1 because of "big", "*dpi" and
    // "Xft.dpix" are other keys and "big" is not a number, so no line supplies a usable dpi.
    const Case cases[] = {
        {nullptr, nullptr, 1},
        {"", "", 1},
        {nullptr, "Xft.dpi:\t96\n", 1},
        {nullptr, "Xft.dpi:\t192\n", 2},
        {nullptr, "Xft.antialias:\t1\nXft.dpi:\t288\nXft.hinting:\t1\n", 3},
        {nullptr, "Xft.dpi: 120", 1},  // 1.25: nearest whole factor
        {nullptr, "Xft.dpi: 144", 2},  // 1.5: halves round up
        {nullptr, "Xft.dpi:\t191.5", 2},
        {nullptr, "Xft.dpi:\t48", 1},                 // never below 1
        {nullptr, "Xft.dpi:\t100000", 8},             // nor above the largest
        {nullptr, "Xft.dpi:\t96\nXft.dpi:\t192", 2},  // the last line wins, as xrdb -merge leaves it
        {nullptr, "*dpi:\t192\nXft.dpix:\t192\nXft.dpi:\tbig", 1},
        {"2", nullptr, 2},
        {"2", "Xft.dpi:\t288", 2},  // GDK_SCALE wins
        {"1", "Xft.dpi:\t192", 1},
        {"0", "Xft.dpi:\t192", 2},  // not a scale: the resource decides
        {"-2", nullptr, 1},
        {"2x", nullptr, 1},
        {"9", nullptr, 1},
    };
    // The failure message prints both inputs, so a row whose result is wrong can be found without
    // counting rows.
    for (const Case& c : cases)
        EXPECT_EQ(scaleFromSettings(c.gdkScale, c.resources), c.scale)
            << "GDK_SCALE=" << (c.gdkScale ? c.gdkScale : "(unset)")
            << " resources: " << (c.resources ? c.resources : "(none)");
}

// With scale 2, positions and sizes are divided by the scale and rounded toward minus infinity. So
// 201 becomes 100 and 1001 becomes 500, while -1 stays -1 and -3 becomes -2, where truncation
// would give 0 and -1.
TEST(DesktopScale, MapsPositionsAndSizesBackToLayerPixels) {
    struct Case {
        EventType type;
        int x, y, width, height;
        int layerX, layerY, layerWidth, layerHeight;
    };
    // Mouse, Moved and Resized events carry a position or size that is mapped. KeyDown keeps its 7
    // and 9 untouched.
    const Case cases[] = {
        {EventType::MouseDown, 201, 99, 0, 0, 100, 49, 0, 0},
        {EventType::MouseUp, 0, 1, 0, 0, 0, 0, 0, 0},
        {EventType::MouseMove, -1, -3, 0, 0, -1, -2, 0, 0},  // left of the window stays left of it
        {EventType::MouseWheel, 40, 40, 0, 0, 20, 20, 0, 0},
        {EventType::Moved, 300, -200, 0, 0, 150, -100, 0, 0},
        {EventType::Resized, 0, 0, 1001, 600, 0, 0, 500, 300},
        {EventType::KeyDown, 7, 9, 0, 0, 7, 9, 0, 0},  // carries no position
    };
    for (const Case& c : cases) {
        Event e;
        e.type = c.type;
        e.x = c.x;
        e.y = c.y;
        e.width = c.width;
        e.height = c.height;
        toLayerPixels(e, 2);
        EXPECT_EQ(e.x, c.layerX) << static_cast<int>(c.type);
        EXPECT_EQ(e.y, c.layerY) << static_cast<int>(c.type);
        EXPECT_EQ(e.width, c.layerWidth) << static_cast<int>(c.type);
        EXPECT_EQ(e.height, c.layerHeight) << static_cast<int>(c.type);
    }
    // Scale 1 has to be the identity, so an unscaled desktop sees exactly the values the driver
    // gave.
    Event same;
    same.type = EventType::MouseDown;
    same.x = 201;
    toLayerPixels(same, 1);
    EXPECT_EQ(same.x, 201);
}

// SetUp sets GDK_SCALE only while the backend is created and unsets it straight after, so the
// variable cannot reach later tests. The backend has to keep the scale it read then, and the first
// assertion of the test checks that it does.
class ScaledSdlDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("GDK_SCALE", "2", 1);
        backend = nw::backend::createSdlBackend();
        unsetenv("GDK_SCALE");
        ASSERT_NE(backend, nullptr);
    }
    // The cast assumes that createSdlBackend returned an SdlDisplay. It is used to reach the SDL
    // window behind a NativeId, so the test can measure that window directly.
    SDL_Window* sdlWindow(NativeId id) {
        return SDL_GetWindowFromID(static_cast<nw::backend::sdl::SdlDisplay&>(*backend).sdlWindowId(id));
    }
    std::unique_ptr<nw::backend::Backend> backend;
};

TEST_F(ScaledSdlDisplayTest, WindowsAreTwiceAsLargeAndTheMouseMapsBack) {
    ASSERT_EQ(backend->scale(), 2);
    nw::backend::WindowRequest request;
    request.x = 10;
    request.y = 20;
    request.width = 40;
    request.height = 30;
    NativeId id = backend->createWindow(request);
    ASSERT_NE(id, 0);
    int w = 0, h = 0;
    // A 40x30 request in layer pixels becomes an 80x60 SDL window at scale 2, and setBounds to
    // 50x35 then gives 100x70.
    SDL_GetWindowSize(sdlWindow(id), &w, &h);
    EXPECT_EQ(w, 80);
    EXPECT_EQ(h, 60);
    backend->setBounds(id, 10, 20, 50, 35);
    SDL_GetWindowSize(sdlWindow(id), &w, &h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 70);

    // The frame holds device pixels; the dirty rectangle is given in layer pixels.
    nw::gdi::Surface frame;
    // The frame is given the window's layer size 50x35 with scale 2. Presenting the layer
    // rectangle at 5,5 with size 10x10 has to paint device pixels 10 through 19 on each axis, and
    // the four probes check the corners just inside and just outside that square.
    frame.scale = 2;
    frame.resize(50, 35);
    std::fill(frame.pixels.begin(), frame.pixels.end(), 0x00123456u);
    SDL_Surface* screen = SDL_GetWindowSurface(sdlWindow(id));
    ASSERT_NE(screen, nullptr);
    SDL_FillRect(screen, nullptr, 0);
    backend->present(id, frame, 5, 5, 10, 10);
    // The probe reads 4 bytes at row pitch times y plus 4 times x, so it assumes a 32-bit window
    // surface. It converts through the surface format, which lets the colour compare as 0xRRGGBB.
    auto screenPixel = [&](int x, int y) {
        Uint32 raw = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) + y * screen->pitch + x * 4);
        Uint8 r, g, b;
        SDL_GetRGB(raw, screen->format, &r, &g, &b);
        return static_cast<uint32_t>(r << 16 | g << 8 | b);
    };
    EXPECT_EQ(screenPixel(10, 10), 0x123456u);
    EXPECT_EQ(screenPixel(19, 19), 0x123456u);
    EXPECT_EQ(screenPixel(9, 10), 0u);
    EXPECT_EQ(screenPixel(20, 19), 0u);

    // A press at device 61,41 maps to layer 30,20, because 30.5 and 20.5 are rounded down.
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = SDL_GetWindowID(sdlWindow(id));
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.clicks = 1;
    press.button.x = 61;
    press.button.y = 41;
    SDL_PushEvent(&press);
    Event e;
    ASSERT_TRUE(backend->waitEvent(e, 100));
    EXPECT_EQ(e.type, EventType::MouseDown);
    EXPECT_EQ(e.x, 30);
    EXPECT_EQ(e.y, 20);

    int screenWidth = 0, screenHeight = 0;
    backend->screenSize(screenWidth, screenHeight);
    SDL_Rect bounds{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
    // The screen size the backend reports is display 0's bounds divided by the scale.
    EXPECT_EQ(screenWidth, bounds.w / 2);
    EXPECT_EQ(screenHeight, bounds.h / 2);
}

}  // namespace
