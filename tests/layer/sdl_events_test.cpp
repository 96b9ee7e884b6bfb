// What the SDL backend makes of SDL's input events: Windows key codes, the typed
// character merged into the key press, click counts and the end of a move.
#include <gtest/gtest.h>

#include <windows.h>

#include <SDL.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <vector>

#include "backend/sdl/sdl_backend.h"
#include "backend/sdl/sdl_display.h"
#include "backend/sdl/sdl_events.h"

namespace {

using nw::backend::Event;
using nw::backend::EventType;
using nw::backend::ModAlt;
using nw::backend::ModCtrl;
using nw::backend::ModShift;
using nw::backend::NativeId;
using nw::backend::sdl::EventTranslator;

// Keys go through SDL's real queue: the merge of text input depends on what SDL queued behind the key.
class SdlKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        backend = nw::backend::createSdlBackend();
        ASSERT_NE(backend, nullptr);
        nw::backend::WindowRequest request;
        request.width = 50;
        request.height = 50;
        window = backend->createWindow(request);
        sdlId = static_cast<nw::backend::sdl::SdlDisplay&>(*backend).sdlWindowId(window);
    }
    void pushKey(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = sdlId;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = scancode;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    void pushText(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = sdlId;
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        SDL_PushEvent(&e);
    }
    std::vector<Event> drain() {
        std::vector<Event> events;
        Event e;
        while (backend->waitEvent(e, 0)) events.push_back(e);
        return events;
    }

    std::unique_ptr<nw::backend::Backend> backend;
    NativeId window = 0;
    uint32_t sdlId = 0;
};

struct KeyCase {
    const char* name;
    SDL_Keycode sym;
    SDL_Scancode scancode;
    Uint16 mod;
    const char* text;  // text input X would queue behind the key, or null
    int vk;            // 0: no key event expected
    uint32_t ch;
    unsigned mods;
    std::vector<uint32_t> extraText;  // characters left over as Text events
};

TEST_F(SdlKeyTest, KeyPressesBecomeVirtualKeysWithTheirCharacter) {
    const KeyCase cases[] = {
        {"letter", SDLK_a, SDL_SCANCODE_A, 0, "a", 'A', 'a', 0, {}},
        {"shifted letter", SDLK_z, SDL_SCANCODE_Z, KMOD_LSHIFT, "Z", 'Z', 'Z', ModShift, {}},
        {"digit", SDLK_7, SDL_SCANCODE_7, 0, "7", '7', '7', 0, {}},
        {"ctrl letter types nothing", SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, nullptr, 'C', 0, ModCtrl, {}},
        {"alt letter text suppressed", SDLK_f, SDL_SCANCODE_F, KMOD_LALT, "f", 'F', 0, ModAlt, {}},
        {"super letter text suppressed", SDLK_x, SDL_SCANCODE_X, KMOD_LGUI, "x", 'X', 0, 0, {}},
        {"altgr types", SDLK_q, SDL_SCANCODE_Q, KMOD_RALT | KMOD_MODE, "@", 'Q', '@', ModAlt, {}},
        {"non-latin layout keeps position", 0x444, SDL_SCANCODE_A, 0, "ф", 'A', 0x444, 0, {}},
        {"combining text left over", SDLK_e, SDL_SCANCODE_E, 0, "e\xCC\x81", 'E', 'e', 0, {0x301}},
        {"semicolon", SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 0, ";", VK_OEM_1, ';', 0, {}},
        {"shifted equals", SDLK_EQUALS, SDL_SCANCODE_EQUALS, KMOD_RSHIFT, "+", VK_OEM_PLUS, '+', ModShift, {}},
        {"backslash", SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 0, "\\", VK_OEM_5, '\\', 0, {}},
        {"quote", SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 0, "'", VK_OEM_7, '\'', 0, {}},
        {"space", SDLK_SPACE, SDL_SCANCODE_SPACE, 0, " ", VK_SPACE, ' ', 0, {}},
        {"tab", SDLK_TAB, SDL_SCANCODE_TAB, 0, nullptr, VK_TAB, 0, 0, {}},
        {"enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 0, nullptr, VK_RETURN, 0, 0, {}},
        {"keypad enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0, nullptr, VK_RETURN, 0, 0, {}},
        {"escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, nullptr, VK_ESCAPE, 0, 0, {}},
        {"backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, nullptr, VK_BACK, 0, 0, {}},
        {"page up", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0, nullptr, VK_PRIOR, 0, 0, {}},
        {"page down", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0, nullptr, VK_NEXT, 0, 0, {}},
        {"home", SDLK_HOME, SDL_SCANCODE_HOME, 0, nullptr, VK_HOME, 0, 0, {}},
        {"end", SDLK_END, SDL_SCANCODE_END, 0, nullptr, VK_END, 0, 0, {}},
        {"insert", SDLK_INSERT, SDL_SCANCODE_INSERT, 0, nullptr, VK_INSERT, 0, 0, {}},
        {"delete", SDLK_DELETE, SDL_SCANCODE_DELETE, 0, nullptr, VK_DELETE, 0, 0, {}},
        {"shift up arrow", SDLK_UP, SDL_SCANCODE_UP, KMOD_LSHIFT, nullptr, VK_UP, 0, ModShift, {}},
        {"f1", SDLK_F1, SDL_SCANCODE_F1, 0, nullptr, VK_F1, 0, 0, {}},
        {"f12", SDLK_F12, SDL_SCANCODE_F12, 0, nullptr, VK_F12, 0, 0, {}},
        {"right shift", SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, KMOD_RSHIFT, nullptr, VK_SHIFT, 0, ModShift, {}},
        {"right ctrl", SDLK_RCTRL, SDL_SCANCODE_RCTRL, KMOD_RCTRL, nullptr, VK_CONTROL, 0, ModCtrl, {}},
        {"left alt", SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT, nullptr, VK_MENU, 0, ModAlt, {}},
        {"keypad digit with numlock", SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NUM, "7", VK_NUMPAD7, '7', 0, {}},
        {"keypad digit without numlock", SDLK_KP_7, SDL_SCANCODE_KP_7, 0, nullptr, VK_HOME, 0, 0, {}},
        {"shift+keypad 3", SDLK_KP_3, SDL_SCANCODE_KP_3, KMOD_NUM | KMOD_LSHIFT, "3", VK_NEXT, 0, ModShift, {}},
        {"keypad five without numlock", SDLK_KP_5, SDL_SCANCODE_KP_5, 0, nullptr, VK_CLEAR, 0, 0, {}},
        {"keypad point with numlock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM, ".", VK_DECIMAL, '.', 0, {}},
        {"keypad point without numlock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 0, nullptr, VK_DELETE, 0, 0, {}},
        {"keypad plus", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 0, "+", VK_ADD, '+', 0, {}},
        {"unknown key types its text", SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0, "é", 0, 0, 0, {0xE9}},
        {"unknown key without text", SDLK_AUDIOMUTE, SDL_SCANCODE_AUDIOMUTE, 0, nullptr, 0, 0, 0, {}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        pushKey(SDL_KEYDOWN, c.sym, c.scancode, c.mod);
        if (c.text) pushText(c.text);
        std::vector<Event> events = drain();
        size_t next = 0;
        if (c.vk) {
            ASSERT_GE(events.size(), 1u);
            EXPECT_EQ(events[0].type, EventType::KeyDown);
            EXPECT_EQ(events[0].window, window);
            EXPECT_EQ(events[0].vk, c.vk);
            EXPECT_EQ(events[0].ch, c.ch);
            EXPECT_EQ(events[0].mods, c.mods);
            next = 1;
        }
        ASSERT_EQ(events.size(), next + c.extraText.size());
        for (size_t i = 0; i < c.extraText.size(); ++i) {
            EXPECT_EQ(events[next + i].type, EventType::Text);
            EXPECT_EQ(events[next + i].ch, c.extraText[i]);
        }
    }
}

TEST_F(SdlKeyTest, ReleasesRepeatsAndTextOfOtherWindows) {
    pushKey(SDL_KEYDOWN, SDLK_DOWN, SDL_SCANCODE_DOWN, 0, true);
    pushKey(SDL_KEYUP, SDLK_KP_4, SDL_SCANCODE_KP_4, KMOD_LCTRL);
    pushKey(SDL_KEYUP, SDLK_KP_4, SDL_SCANCODE_KP_4, KMOD_NUM);
    // Released after Shift: still the key that went down, or the layer would think it held forever.
    pushKey(SDL_KEYDOWN, SDLK_KP_3, SDL_SCANCODE_KP_3, KMOD_NUM | KMOD_LSHIFT);
    pushKey(SDL_KEYUP, SDLK_KP_3, SDL_SCANCODE_KP_3, KMOD_NUM);
    // Text input that is not right behind the key press stays a character of its own.
    pushKey(SDL_KEYDOWN, SDLK_b, SDL_SCANCODE_B, 0);
    pushKey(SDL_KEYUP, SDLK_b, SDL_SCANCODE_B, 0);
    pushText("b€");
    std::vector<Event> events = drain();
    ASSERT_EQ(events.size(), 9u);
    EXPECT_EQ(events[0].type, EventType::KeyDown);
    EXPECT_EQ(events[0].vk, VK_DOWN);
    EXPECT_TRUE(events[0].repeat);
    EXPECT_EQ(events[1].type, EventType::KeyUp);
    EXPECT_EQ(events[1].vk, VK_LEFT);
    EXPECT_EQ(events[1].mods, unsigned{ModCtrl});
    EXPECT_EQ(events[2].vk, VK_NUMPAD4);
    EXPECT_EQ(events[3].vk, VK_NEXT);
    EXPECT_EQ(events[4].type, EventType::KeyUp);
    EXPECT_EQ(events[4].vk, VK_NEXT);
    EXPECT_EQ(events[5].ch, 0u);
    EXPECT_EQ(events[6].type, EventType::KeyUp);
    EXPECT_EQ(events[7].type, EventType::Text);
    EXPECT_EQ(events[7].ch, uint32_t{'b'});
    EXPECT_EQ(events[8].ch, 0x20ACu);
}

TEST_F(SdlKeyTest, FocusMovingBetweenOurWindowsDoesNotReleaseHeldKeys) {
    nw::backend::WindowRequest request;
    request.width = 20;
    request.height = 20;
    NativeId menu = backend->createWindow(request);
    uint32_t menuSdlId = static_cast<nw::backend::sdl::SdlDisplay&>(*backend).sdlWindowId(menu);
    auto pushFocus = [](uint32_t sdlWindow, SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = sdlWindow;
        e.window.event = id;
        SDL_PushEvent(&e);
    };
    // What SDL reports when Alt+V opens a menu that takes the focus while Alt is down:
    // made-up releases and focus loss on the main window, focus and a made-up Alt press
    // on the menu, then the real Alt release.
    pushKey(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT);
    pushKey(SDL_KEYDOWN, SDLK_v, SDL_SCANCODE_V, KMOD_LALT);
    pushKey(SDL_KEYUP, SDLK_v, SDL_SCANCODE_V, KMOD_LALT);
    pushKey(SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT, 0);
    pushFocus(sdlId, SDL_WINDOWEVENT_FOCUS_LOST);
    pushFocus(menuSdlId, SDL_WINDOWEVENT_FOCUS_GAINED);
    std::swap(sdlId, menuSdlId);
    pushKey(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT);
    pushKey(SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT, 0);

    std::vector<Event> events = drain();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].vk, VK_MENU);
    EXPECT_EQ(events[1].vk, 'V');
    EXPECT_EQ(events[2].type, EventType::FocusLost);
    EXPECT_EQ(events[3].type, EventType::FocusGained);
    EXPECT_EQ(events[4].type, EventType::KeyUp);
    EXPECT_EQ(events[4].vk, VK_MENU);
    EXPECT_EQ(events[4].window, menu);
    // V did go up while the focus moved: its release arrives once the grace period is over.
    Event late;
    ASSERT_TRUE(backend->waitEvent(late, 5000));
    EXPECT_EQ(late.type, EventType::KeyUp);
    EXPECT_EQ(late.vk, 'V');
    EXPECT_EQ(late.mods, 0u);  // Alt went up meanwhile: the late release must not say it is held
    EXPECT_FALSE(backend->waitEvent(late, 0));
}

TEST_F(SdlKeyTest, AReleaseOutlivesTheWindowTheKeyWentDownIn) {
    nw::backend::WindowRequest request;
    request.width = 20;
    request.height = 20;
    NativeId dialog = backend->createWindow(request);
    uint32_t dialogSdlId = static_cast<nw::backend::sdl::SdlDisplay&>(*backend).sdlWindowId(dialog);
    std::swap(sdlId, dialogSdlId);
    pushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, 0);
    ASSERT_EQ(drain().size(), 1u);
    // Enter closes the dialog; SDL then reports the release for the window that is gone.
    backend->destroyWindow(dialog);
    pushKey(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN, 0);
    pushKey(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A, 0);  // never went down here: nothing to report
    std::vector<Event> events = drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, EventType::KeyUp);
    EXPECT_EQ(events[0].vk, VK_RETURN);
}

// A release followed by the window's focus loss may be one SDL made up for a key
// still held, or a real one (Enter closing a dialog). The display is asked which;
// a quick second press must count unless the key never went up.
TEST_F(SdlKeyTest, AQuickSecondPressAfterAFocusLossCountsUnlessTheKeyWasHeld) {
    struct Case {
        const char* name;
        SDL_Keycode sym;
        SDL_Scancode scancode;
        bool displaySaysUp;
        int vk;
        bool releasedAtOnce;  // the release comes before the focus loss, not held back
        bool secondPressCounts;
    };
    const Case cases[] = {
        {"real Enter release", SDLK_RETURN, SDL_SCANCODE_RETURN, true, VK_RETURN, true, true},
        // SDL hides the real release that follows its made-up one: a press proves it.
        {"made-up Enter release", SDLK_RETURN, SDL_SCANCODE_RETURN, false, VK_RETURN, false, true},
        {"real Alt release", SDLK_LALT, SDL_SCANCODE_LALT, true, VK_MENU, true, true},
        // SDL presses a held modifier again on the window that gains the focus.
        {"made-up Alt release", SDLK_LALT, SDL_SCANCODE_LALT, false, VK_MENU, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventTranslator translator([&](uint32_t id) { return id == sdlId ? window : NativeId{0}; },
                                   [&](SDL_Scancode) { return c.displaySaysUp; });
        std::deque<Event> out;
        auto translateQueue = [&](uint64_t now) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) translator.translate(e, now, out);
        };
        pushKey(SDL_KEYDOWN, c.sym, c.scancode, 0);
        pushKey(SDL_KEYUP, c.sym, c.scancode, 0);
        SDL_Event focusLost{};
        focusLost.type = SDL_WINDOWEVENT;
        focusLost.window.windowID = sdlId;
        focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&focusLost);
        translateQueue(1000);
        ASSERT_EQ(out.size(), c.releasedAtOnce ? 3u : 2u);
        EXPECT_EQ(out[0].type, EventType::KeyDown);
        EXPECT_EQ(out.back().type, EventType::FocusLost);
        if (c.releasedAtOnce) {
            EXPECT_EQ(out[1].type, EventType::KeyUp);
        }
        EXPECT_EQ(translator.msUntilDue(1000), c.releasedAtOnce ? -1 : int(EventTranslator::focusReleaseGraceMs));

        out.clear();
        pushKey(SDL_KEYDOWN, c.sym, c.scancode, 0);
        translateQueue(1020);
        translator.releaseDue(1000 + EventTranslator::focusReleaseGraceMs, out);
        std::vector<EventType> types;
        for (const Event& e : out) types.push_back(e.type);
        if (c.secondPressCounts) {
            // Down, up, down: the release (if it was held back) comes before the new press.
            std::vector<EventType> expected = {EventType::KeyDown};
            if (!c.releasedAtOnce) expected.insert(expected.begin(), EventType::KeyUp);
            EXPECT_EQ(types, expected);
            EXPECT_EQ(out.back().vk, c.vk);
        } else {
            EXPECT_TRUE(types.empty());  // still held: neither the release nor the press happened
        }
        EXPECT_EQ(translator.msUntilDue(2000), -1);
    }
}

TEST(SdlUtf8Test, DecodesAndReplacesMalformedSequences) {
    struct Case {
        const char* text;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {"aé€\xF0\x9D\x84\x9E", {'a', 0xE9, 0x20AC, 0x1D11E}},
        {"\xFF\x61", {0xFFFD, 'a'}},
        {"\xC3\x61", {0xFFFD, 'a'}},     // truncated: the next character survives
        {"\xC0\x80", {0xFFFD}},          // overlong
        {"\xED\xA0\x80", {0xFFFD}},      // surrogate
        {"\xF4\x90\x80\x80", {0xFFFD}},  // beyond U+10FFFF
        {"\xE2\x82", {0xFFFD}},          // cut off at the end
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> decoded;
        nw::backend::sdl::decodeUtf8(c.text, decoded);
        EXPECT_EQ(decoded, c.expected) << c.text;
    }
}

// Mouse and window events need no queue: the translator is driven with chosen times.
class SdlTranslatorTest : public ::testing::Test {
protected:
    EventTranslator translator{[](uint32_t sdlId) { return sdlId == 7 ? 1 : sdlId == 8 ? 2 : 0; }};
    std::deque<Event> out;

    Event button(Uint32 type, uint32_t sdlWindow, Uint8 sdlButton, int x, int y, uint32_t time) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = sdlWindow;
        e.button.button = sdlButton;
        e.button.x = x;
        e.button.y = y;
        e.button.timestamp = time;
        out.clear();
        translator.translate(e, time, out);
        return out.empty() ? Event{} : out.back();
    }
    void windowEvent(SDL_WindowEventID id, uint32_t sdlWindow, int a, int b, uint64_t now) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = sdlWindow;
        e.window.event = id;
        e.window.data1 = a;
        e.window.data2 = b;
        translator.translate(e, now, out);
    }
};

TEST_F(SdlTranslatorTest, SecondPressInTheSameWindowAndPlaceIsADoubleClick) {
    struct Press {
        uint32_t sdlWindow;
        Uint8 button;
        int x, y;
        uint32_t time;
        int window;
        int mappedButton;
        int clicks;
    };
    const Press presses[] = {
        {7, SDL_BUTTON_LEFT, 10, 10, 1000, 1, nw::backend::ButtonLeft, 1},
        {7, SDL_BUTTON_LEFT, 12, 8, 1200, 1, nw::backend::ButtonLeft, 2},
        {7, SDL_BUTTON_LEFT, 12, 8, 1300, 1, nw::backend::ButtonLeft, 1},    // a third press starts over
        {8, SDL_BUTTON_LEFT, 12, 8, 1400, 2, nw::backend::ButtonLeft, 1},    // another window
        {8, SDL_BUTTON_RIGHT, 12, 8, 1500, 2, nw::backend::ButtonRight, 1},  // another button
        {8, SDL_BUTTON_RIGHT, 15, 8, 1600, 2, nw::backend::ButtonRight, 1},  // moved too far
        {8, SDL_BUTTON_RIGHT, 15, 8, 2101, 2, nw::backend::ButtonRight, 1},  // too late
        {8, SDL_BUTTON_MIDDLE, 15, 8, 2200, 2, nw::backend::ButtonMiddle, 1},
        {8, SDL_BUTTON_MIDDLE, 15, 8, 2700, 2, nw::backend::ButtonMiddle, 2},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.time);
        Event e = button(SDL_MOUSEBUTTONDOWN, p.sdlWindow, p.button, p.x, p.y, p.time);
        EXPECT_EQ(e.type, EventType::MouseDown);
        EXPECT_EQ(e.window, p.window);
        EXPECT_EQ(e.button, p.mappedButton);
        EXPECT_EQ(e.x, p.x);
        EXPECT_EQ(e.y, p.y);
        EXPECT_EQ(e.clicks, p.clicks);
    }
    button(SDL_MOUSEBUTTONDOWN, 9, SDL_BUTTON_LEFT, 1, 1, 3000);  // a window that is gone
    EXPECT_TRUE(out.empty());
    button(SDL_MOUSEBUTTONDOWN, 7, SDL_BUTTON_X1, 1, 1, 3000);
    EXPECT_TRUE(out.empty());
}

TEST_F(SdlTranslatorTest, WheelNotchesAre120AwayFromTheUser) {
    struct Case {
        Sint32 y;
        Uint32 direction;
        int wheel;
    };
    const Case cases[] = {{1, SDL_MOUSEWHEEL_NORMAL, 120},
                          {-2, SDL_MOUSEWHEEL_NORMAL, -240},
                          {1, SDL_MOUSEWHEEL_FLIPPED, -120},
                          {0, SDL_MOUSEWHEEL_NORMAL, 0}};
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = 7;
        e.wheel.y = c.y;
        e.wheel.direction = c.direction;
        e.wheel.mouseX = 30;
        e.wheel.mouseY = 40;
        out.clear();
        translator.translate(e, 0, out);
        if (c.wheel == 0) {
            EXPECT_TRUE(out.empty());  // a sideways scroll means nothing here
            continue;
        }
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].type, EventType::MouseWheel);
        EXPECT_EQ(out[0].wheel, c.wheel);
        EXPECT_EQ(out[0].x, 30);
        EXPECT_EQ(out[0].y, 40);
    }
}

TEST_F(SdlTranslatorTest, MoveSizeEndComesOncePerWindowAfterItIsStillOrOnRelease) {
    windowEvent(SDL_WINDOWEVENT_MOVED, 7, 100, 200, 1000);
    windowEvent(SDL_WINDOWEVENT_RESIZED, 7, 640, 480, 1080);
    windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 7, 640, 480, 1080);  // follows every resize; says nothing new
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, EventType::Moved);
    EXPECT_EQ(out[0].x, 100);
    EXPECT_EQ(out[0].y, 200);
    EXPECT_EQ(out[1].type, EventType::Resized);
    EXPECT_EQ(out[1].width, 640);
    EXPECT_EQ(out[1].height, 480);
    out.clear();

    EXPECT_EQ(translator.msUntilDue(1100), 80);
    translator.releaseDue(1179, out);
    EXPECT_TRUE(out.empty());
    translator.releaseDue(1180, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, EventType::MoveSizeEnd);
    EXPECT_EQ(out[0].window, 1);
    EXPECT_EQ(translator.msUntilDue(1180), -1);

    // A button release ends a move at once, before the release itself is delivered.
    out.clear();
    windowEvent(SDL_WINDOWEVENT_MOVED, 8, 5, 5, 2000);
    button(SDL_MOUSEBUTTONUP, 8, SDL_BUTTON_LEFT, 3, 3, 2010);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, EventType::MoveSizeEnd);
    EXPECT_EQ(out[0].window, 2);
    EXPECT_EQ(out[1].type, EventType::MouseUp);

    // A window destroyed mid-move ends nothing.
    out.clear();
    windowEvent(SDL_WINDOWEVENT_MOVED, 7, 5, 5, 3000);
    translator.forget(1);
    translator.releaseDue(5000, out);
    EXPECT_EQ(out.size(), 1u);  // only the Moved
}

TEST_F(SdlTranslatorTest, WindowNotifications) {
    struct Case {
        SDL_WindowEventID id;
        EventType type;
    };
    const Case cases[] = {{SDL_WINDOWEVENT_CLOSE, EventType::CloseRequest},
                          {SDL_WINDOWEVENT_FOCUS_GAINED, EventType::FocusGained},
                          {SDL_WINDOWEVENT_FOCUS_LOST, EventType::FocusLost},
                          {SDL_WINDOWEVENT_EXPOSED, EventType::Exposed}};
    for (const Case& c : cases) {
        out.clear();
        windowEvent(c.id, 8, 0, 0, 0);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].type, c.type);
        EXPECT_EQ(out[0].window, 2);
    }
    out.clear();
    windowEvent(SDL_WINDOWEVENT_CLOSE, 9, 0, 0, 0);
    EXPECT_TRUE(out.empty());
}

}  // namespace
