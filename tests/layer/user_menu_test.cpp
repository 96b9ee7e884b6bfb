// Menus: the menu API, and the menu bar driven by the keyboard and the mouse,
// with drop-downs in pop-up windows of their own.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "testing/harness.h"
#include "testing/message_log.h"

using nw::testing::Harness;
using nw::testing::MessageLog;
namespace be = nw::backend;

namespace {

// WM_COMMAND identifiers of the menu items. commands() compares against these, and the by-command
// calls look items up with them.
enum Command { Open = 1, SaveAs = 2, Exit = 3, About = 5, Cut = 6, Copy = 7, Paste = 8, Hex = 10, Octal = 11 };

struct Menus {
    HMENU bar, file, edit, view;
};

// The bar's item order (File, Edit, View, About) is what GetSubMenu positions and barItem's x
// offsets rely on. The File drop-down has four rows, one of them a separator.
Menus buildMenus() {
    Menus m{CreateMenu(), CreatePopupMenu(), CreatePopupMenu(), CreatePopupMenu()};
    AppendMenuA(m.file, MF_STRING, Open, "&Open");
    AppendMenuA(m.file, MF_STRING, SaveAs, "&Save As");
    AppendMenuA(m.file, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(m.file, MF_STRING, Exit, "E&xit");
    AppendMenuA(m.edit, MF_STRING | MF_GRAYED, Cut, "Cu&t");
    AppendMenuA(m.edit, MF_STRING, Copy, "&Copy");
    AppendMenuA(m.edit, MF_STRING, Paste, "&Paste");
    AppendMenuA(m.view, MF_STRING | MF_CHECKED, Hex, "&Hex");
    AppendMenuA(m.view, MF_STRING, Octal, "&Octal");
    AppendMenuA(m.bar, MF_POPUP, reinterpret_cast<UINT_PTR>(m.file), "&File");
    AppendMenuA(m.bar, MF_POPUP, reinterpret_cast<UINT_PTR>(m.edit), "&Edit");
    AppendMenuA(m.bar, MF_POPUP, reinterpret_cast<UINT_PTR>(m.view), "&View");
    AppendMenuA(m.bar, MF_STRING, About, "&About");
    return m;
}

class UserMenu : public ::testing::Test {
protected:
    void SetUp() override {
        menus = buildMenus();
        // Short on purpose: the drop-downs reach below the window.
        hwnd = CreateWindowExA(0, "Recorder", "Menus", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 60, nullptr,
                               menus.bar, nullptr, nullptr);
        SetFocus(hwnd);
        h.pump();
        // Drops the creation, focus and paint messages so commands() and the message checks see
        // only what each test causes.
        log.clear();
    }
    // Collects the wParam of every logged WM_COMMAND in order. Each one must have lParam 0, which
    // marks it as coming from a menu rather than a control.
    std::vector<WPARAM> commands() {
        std::vector<WPARAM> out;
        for (auto& m : log.messages({WM_COMMAND})) {
            EXPECT_EQ(m.lParam, 0);
            out.push_back(m.wParam);
        }
        return out;
    }
    // Window coordinates of a point inside the n-th bar item (the bar starts at the top).
    POINT barItem(int n) {
        const int widths[] = {10, 40, 75, 110};  // inside "File", "Edit", "View", "About" in the GUI font
        return POINT{widths[n], GetSystemMetrics(SM_CYMENU) / 2};
    }
    // The drop-down showing while a menu loop runs, and its n-th row (counting separators).
    static POINT dropDownItem(HWND popup, int n, int rows, int separators) {
        RECT r;
        GetClientRect(popup, &r);
        const int edge = 3, separator = 8;
        // Client height minus both edges and every separator, split evenly among the real items.
        // For 4 rows with 1 separator and an 80-pixel client: (80 - 6 - 8) / 3 = 22.
        const int itemHeight = (r.bottom - 2 * edge - separators * separator) / (rows - separators);
        // Every row before n is counted as a full item, so the result matches only rows above the
        // first separator. With the 22 above, n = 1 gives y = 3 + 22 + 11 = 36.
        return POINT{r.right / 2, edge + n * itemHeight + itemHeight / 2};
    }

    Harness h;
    MessageLog log;
    Menus menus{};
    HWND hwnd = nullptr;
};

TEST_F(UserMenu, ItemStatesAreSetAndReportedByCommandOrPosition) {
    EXPECT_EQ(GetMenuItemCount(menus.bar), 4);
    EXPECT_EQ(GetSubMenu(menus.bar, 1), menus.edit);
    EXPECT_EQ(GetSubMenu(menus.bar, 3), nullptr);
    EXPECT_EQ(GetMenu(hwnd), menus.bar);
    EXPECT_EQ(GetMenuState(menus.bar, Hex, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    // CheckMenuItem returns the previous check state. Called by command on the bar, it finds Hex
    // inside the View drop-down.
    EXPECT_EQ(CheckMenuItem(menus.bar, Hex, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(menus.view, 1, MF_BYPOSITION | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_EQ(GetMenuState(menus.view, Octal, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(EnableMenuItem(menus.bar, Cut, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(GetMenuState(menus.edit, Cut, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(GetMenuState(menus.file, 2, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    // An unknown command, or a position out of range, gives -1 from both CheckMenuItem and
    // GetMenuState.
    EXPECT_EQ(CheckMenuItem(menus.bar, 999, MF_CHECKED), static_cast<DWORD>(-1));
    EXPECT_EQ(GetMenuState(menus.bar, 999, MF_BYCOMMAND), static_cast<UINT>(-1));

    // Once destroyed, the handle is refused everywhere: the count is -1, appending fails, a second
    // destroy fails, and it cannot become a window's bar.
    EXPECT_TRUE(DestroyMenu(menus.view));
    EXPECT_EQ(GetMenuItemCount(menus.view), -1);
    EXPECT_FALSE(AppendMenuA(menus.view, MF_STRING, 1, "x"));
    EXPECT_FALSE(DestroyMenu(menus.view));
    EXPECT_FALSE(SetMenu(hwnd, menus.view));
}

TEST_F(UserMenu, SettingOrRemovingTheBarResizesTheClientArea) {
    RECT withBar, without;
    GetClientRect(hwnd, &withBar);
    EXPECT_TRUE(SetMenu(hwnd, nullptr));
    GetClientRect(hwnd, &without);
    EXPECT_EQ(without.bottom - withBar.bottom, GetSystemMetrics(SM_CYMENU));
    EXPECT_TRUE(SetMenu(hwnd, menus.bar));
    // One WM_SIZE for removing the bar and one for putting it back, in that order, each carrying
    // the new client height.
    const auto sizes = log.messages({WM_SIZE});
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(HIWORD(sizes[0].lParam), without.bottom);
    EXPECT_EQ(HIWORD(sizes[1].lParam), withBar.bottom);
    // The key is handled only at the pump below, after the bar is removed again, so it arrives as
    // a WM_SYSCHAR and no menu opens.
    h.key('F', 0, be::ModAlt);  // with no bar, Alt+F is an ordinary system key
    EXPECT_TRUE(SetMenu(hwnd, nullptr));
    h.pump();
    EXPECT_EQ(log.messages({WM_SYSCHAR}).size(), 1u);
}

TEST_F(UserMenu, KeysDriveTheMenuBar) {
    struct Step {
        int vk;
        unsigned mods;
    };
    struct Case {
        const char* name;
        std::vector<Step> keys;
        std::vector<WPARAM> expected;
    };
    const Step altDown{VK_MENU, be::ModAlt};
    // Each case is a key sequence and the commands it must produce. Enter takes the highlighted
    // item, a mnemonic takes its item at once, and two Escapes close the drop-down and then leave
    // the bar.
    const Case cases[] = {
        {"alt+F then enter takes the first item", {{'F', be::ModAlt}, {VK_RETURN, 0}}, {Open}},
        {"down moves to the next item", {{'F', be::ModAlt}, {VK_DOWN, 0}, {VK_RETURN, 0}}, {SaveAs}},
        {"up wraps past the separator", {{'F', be::ModAlt}, {VK_UP, 0}, {VK_RETURN, 0}}, {Exit}},
        {"a mnemonic in the drop-down chooses", {{'F', be::ModAlt}, {'X', 0}}, {Exit}},
        {"escape twice leaves without a command", {{'F', be::ModAlt}, {VK_ESCAPE, 0}, {VK_ESCAPE, 0}}, {}},
        {"F10 selects the bar, enter opens, enter chooses", {{VK_F10, 0}, {VK_RETURN, 0}, {VK_RETURN, 0}}, {Open}},
        {"right moves along the bar", {{VK_F10, 0}, {VK_RIGHT, 0}, {VK_DOWN, 0}, {VK_DOWN, 0}, {VK_RETURN, 0}}, {Copy}},
        {"alt alone then a letter", {altDown, {VK_MENU, 0}, {'V', 0}, {VK_DOWN, 0}, {VK_RETURN, 0}}, {Octal}},
        {"a bar item without drop-down sends at once", {{'A', be::ModAlt}}, {About}},
        {"a grayed item is never chosen",
         {{'E', be::ModAlt}, {'T', 0}, {VK_RETURN, 0}, {VK_ESCAPE, 0}, {VK_ESCAPE, 0}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        for (const Step& s : c.keys) {
            // A VK_MENU step with modifiers sends only the key-down, so Alt stays held until the
            // plain VK_MENU step that follows. Pressing and releasing Alt alone selects the bar,
            // and then 'V' opens View.
            if (s.vk == VK_MENU && s.mods) {
                h.keyDown(VK_MENU, 0, s.mods);
                continue;
            }
            h.key(s.vk, 0, s.mods);
        }
        // All the keys are queued first and then pumped together, so the menu loop works through
        // the whole sequence.
        h.pump();
        EXPECT_EQ(commands(), c.expected);
        // Each case must end with every drop-down pop-up destroyed, leaving only the main window.
        EXPECT_EQ(h.topLevels().size(), 1u);  // no drop-down left behind
    }
}

TEST_F(UserMenu, ClickingTheBarDropsDownAPopUpWindowAndAClickChooses) {
    RECT mainRect, popupRect{};
    GetWindowRect(hwnd, &mainRect);
    // Runs once the drop-down opened by the click on the bar is waiting. The pop-up must be a
    // second top-level window, and the move followed by a click chooses its second row, "&Save
    // As".
    h.onModalIdle([&](HWND popup) {
        ASSERT_NE(popup, hwnd);
        ASSERT_EQ(h.topLevels().size(), 2u);
        GetWindowRect(popup, &popupRect);
        const POINT saveAs = dropDownItem(popup, 1, 4, 1);
        h.mouseMove(popup, saveAs.x, saveAs.y);
        h.click(popup, saveAs.x, saveAs.y);
    });
    const POINT file = barItem(0);
    h.clickWindow(hwnd, file.x, file.y);
    h.pump();
    EXPECT_EQ(commands(), (std::vector<WPARAM>{SaveAs}));
    // The drop-down lines up with the main window's left edge.
    EXPECT_EQ(popupRect.left, mainRect.left);
    EXPECT_GT(popupRect.bottom, mainRect.bottom);  // its own native window, not clipped to the main one
    EXPECT_EQ(h.topLevels().size(), 1u);
}

TEST_F(UserMenu, GrayedItemsIgnoreClicksAndAClickElsewhereCloses) {
    int idle = 0;
    h.onModalIdle([&](HWND popup) {
        ++idle;
        // The first idle clicks the grayed "Cu&t". The menu stays open, so a second idle follows,
        // and that one clicks outside the drop-down.
        if (idle == 1) {
            const POINT cut = dropDownItem(popup, 0, 3, 0);
            h.click(popup, cut.x, cut.y);
        } else {
            h.click(hwnd, 150, 10);  // the client area: the menu closes, the click is not delivered
        }
    });
    const POINT edit = barItem(1);
    h.clickWindow(hwnd, edit.x, edit.y);
    h.pump();
    // Exactly two idles shows that the grayed click neither chose anything nor closed the menu.
    EXPECT_EQ(idle, 2);
    EXPECT_TRUE(commands().empty());
    EXPECT_TRUE(log.messages({WM_LBUTTONDOWN}).empty());
}

TEST_F(UserMenu, DropDownsShowGrayedAndNormalItemsInTheirColours) {
    bool looked = false;
    h.onModalIdle([&](HWND popup) {
        // After the first Escape closes the drop-down the loop idles again with the bar selected.
        // This branch then leaves the bar instead of inspecting it a second time.
        if (looked) {
            h.key(VK_ESCAPE);  // back on the bar: leave it
            return;
        }
        looked = true;
        const POINT cut = dropDownItem(popup, 0, 3, 0);
        const POINT copy = dropDownItem(popup, 1, 3, 0);
        const int textX = 3 + 18 + 2;  // edge, check-mark column, into the first letter
        const auto* grayed = h.charAt(popup, textX, cut.y);
        const auto* normal = h.charAt(popup, textX, copy.y);
        ASSERT_NE(grayed, nullptr);
        ASSERT_NE(normal, nullptr);
        EXPECT_EQ(grayed->ch, 'C');
        // The grayed item's text is drawn in grey, the enabled one in black, while both start with
        // 'C'.
        EXPECT_EQ(grayed->text, RGB(128, 128, 128));
        EXPECT_EQ(normal->ch, 'C');
        EXPECT_EQ(normal->text, RGB(0, 0, 0));
        h.key(VK_ESCAPE);
    });
    h.key('E', 0, be::ModAlt);
    h.pump();
    EXPECT_TRUE(looked);
}

// The statement inside EXPECT_NONFATAL_FAILURE cannot use local variables or the fixture's
// members, so the test copies what it needs into these namespace-scope variables first.
Harness* current = nullptr;
HWND menuWindow = nullptr;

TEST_F(UserMenu, AMenuLoopWithNothingToDoFailsTheTestInsteadOfHanging) {
    current = &h;
    menuWindow = hwnd;
    // No idle callback is set, so the menu loop has nothing to feed it. The harness must report a
    // non-fatal failure containing this text, and the checks after it require that the menu was
    // closed without a command.
    EXPECT_NONFATAL_FAILURE(
        {
            current->key('F', 0, be::ModAlt);
            current->pump();
        },
        "modal loop went idle");
    EXPECT_EQ(h.topLevels().size(), 1u);
    EXPECT_TRUE(commands().empty());
}

TEST_F(UserMenu, TrackPopupMenuReturnsTheChosenCommand) {
    h.onModalIdle([&](HWND) {
        // With TPM_RETURNCMD the chosen identifier comes back as the return value and no
        // WM_COMMAND is sent, as the empty commands() check below confirms.
        h.key(VK_DOWN);
        h.key(VK_DOWN);
        h.key(VK_RETURN);
    });
    EXPECT_EQ(TrackPopupMenu(menus.edit, TPM_RETURNCMD, 150, 150, 0, hwnd, nullptr), Copy);
    EXPECT_TRUE(commands().empty());
    h.onModalIdle([&](HWND) { h.key('P'); });
    // Without TPM_RETURNCMD the call returns nonzero and the choice arrives as a WM_COMMAND, which
    // the pump then delivers. 'P' is the mnemonic of "&Paste".
    EXPECT_TRUE(TrackPopupMenu(menus.edit, 0, 150, 150, 0, hwnd, nullptr));
    h.pump();
    EXPECT_EQ(commands(), (std::vector<WPARAM>{Paste}));
}

TEST_F(UserMenu, OpenMenusLeaveTheFocusAndActivationWhereTheyWere) {
    const HWND pane = CreateWindowExA(0, "Recorder", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, hwnd,
                                      reinterpret_cast<HMENU>(1), nullptr, nullptr);
    SetFocus(pane);
    h.pump();
    // Runs the same checks once for the bar's drop-down and once for TrackPopupMenu.
    for (const bool tracked : {false, true}) {
        SCOPED_TRACE(tracked ? "TrackPopupMenu" : "drop-down");
        log.clear();
        int idle = 0;
        h.onModalIdle([&](HWND popup) {
            if (idle++ == 0) {
                // The first idle simulates the native focus moving to the pop-up and then moves
                // the highlight. The second idle checks that the program's focus and active window
                // stayed put, then closes with Escape.
                h.nativeFocus(popup);  // native window managers focus a window that appears
                h.key(VK_DOWN);
                return;
            }
            EXPECT_EQ(GetFocus(), pane);
            EXPECT_EQ(GetActiveWindow(), hwnd);
            h.key(VK_ESCAPE);
        });
        if (tracked) {
            TrackPopupMenu(menus.edit, TPM_RETURNCMD, 150, 150, 0, hwnd, nullptr);
        } else {
            h.key('F', 0, be::ModAlt);
            h.pump();
        }
        EXPECT_GT(idle, 1);
        EXPECT_EQ(GetFocus(), pane);
        // Opening and closing the menu must send no focus or activation messages to the program's
        // windows.
        EXPECT_TRUE(log.messages({WM_KILLFOCUS, WM_SETFOCUS, WM_ACTIVATE}).empty());
    }
}

}  // namespace

TEST_F(UserMenu, AClickInAnotherProgramOrLosingTheKeyboardClosesTheMenuWithNoCommand) {
    struct Case {
        const char* name;
        bool tracked;  // TrackPopupMenu rather than the bar's drop-down
        bool byFocus;  // the program loses the keyboard rather than seeing a click outside it
    };
    const Case cases[] = {
        {"drop-down, click outside", false, false},
        {"drop-down, focus lost", false, true},
        {"pop-up, click outside", true, false},
        {"pop-up, focus lost", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        int idle = 0;
        bool tracking = false;
        h.onModalIdle([&](HWND) {
            if (++idle > 1) return;  // still open: the loop is cancelled and the test fails below
            // Records whether the backend watches for clicks outside the program while the menu is
            // open; after closing it must no longer do so.
            tracking = h.backend().tracksOutsideClicks();
            h.key(VK_DOWN);  // an item is highlighted, yet nothing is chosen
            if (c.byFocus) h.nativeFocusLost(hwnd);
            else h.outsideClick(1200, 1000);
        });
        if (c.tracked) {
            // A menu tracked with TPM_RETURNCMD that closes without a choice returns 0, even
            // though Down had highlighted an item.
            EXPECT_EQ(TrackPopupMenu(menus.edit, TPM_RETURNCMD, 150, 150, 0, hwnd, nullptr), 0);
        } else {
            h.key('F', 0, be::ModAlt);
        }
        h.pump();
        EXPECT_EQ(idle, 1);
        EXPECT_TRUE(tracking);
        EXPECT_FALSE(h.backend().tracksOutsideClicks());
        EXPECT_EQ(h.topLevels().size(), 1u);
        EXPECT_TRUE(commands().empty());
        // Once the menu closes, the keyboard focus is back on the main window.
        EXPECT_EQ(GetFocus(), hwnd);
    }
}

TEST_F(UserMenu, TheKeyboardLeavingAnotherWindowLeavesTheMenuOpen) {
    const HWND other = CreateWindowExA(0, "Recorder", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 100, 200, 100,
                                       nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(hwnd);
    h.pump();
    h.onModalIdle([&](HWND) {
        // A focus loss reported for the other window, not the menu's owner, must leave the menu
        // open, so the Enter that follows chooses "&Open".
        h.nativeFocusLost(other);  // late news of the activation before the menu opened
        h.key(VK_RETURN);
    });
    h.key('F', 0, be::ModAlt);
    h.pump();
    EXPECT_EQ(commands(), (std::vector<WPARAM>{Open}));
}
