// Pop-up menus driven the way the dialog driver drives them: an item chosen
// by a click on its label or by the keyboard, the menu dismissed with Esc or a
// click outside it. The owner hears the choice as a posted WM_COMMAND.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "testing/dialog_driver.h"
#include "testing/harness.h"
#include "testing/message_log.h"

using namespace nw::testing;

namespace {

class PopupMenu : public ::testing::Test {
protected:
    void SetUp() override {
        owner = CreateWindowExA(0, "Owner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 500, 400, nullptr,
                                nullptr, nullptr, nullptr);
        menu = CreatePopupMenu();
        AppendMenuA(menu, MF_STRING, 6, "Cu&t");
        AppendMenuA(menu, MF_STRING, 7, "&Copy");
        AppendMenuA(menu, MF_STRING, 8, "&Paste");
        h.pump();
    }
    std::vector<WPARAM> commands() {
        std::vector<WPARAM> ids;
        for (const auto& m : log.messages({WM_COMMAND})) ids.push_back(m.wParam);
        return ids;
    }
    Harness h;
    MessageLog log{"Owner"};
    HWND owner = nullptr;
    HMENU menu = nullptr;
};

TEST_F(PopupMenu, ChosenByClickOrKeyAndDismissedByEscOrAClickOutside) {
    struct Case {
        const char* name;
        std::function<void(HWND)> act;  // run once, with the menu's window
        std::vector<WPARAM> expected;
    };
    const Case cases[] = {
        {"click on a label", [&](HWND m) { EXPECT_TRUE(chooseMenuItem(h, m, "&Copy")); }, {7}},
        {"mnemonic letter", [&](HWND) { h.key('P', 'p'); }, {8}},
        {"arrow and Enter", [&](HWND) { h.key(VK_DOWN); }, {6}},
        {"Esc", [&](HWND) { h.key(VK_ESCAPE, 27); }, {}},
        {"click outside", [&](HWND) { h.click(owner, 450, 350); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        int idle = 0;
        h.onModalIdle([&](HWND m) {
            ++idle;
            if (idle == 1) c.act(m);
            else h.key(VK_RETURN, 13);  // only the arrow case is still open by now
        });
        EXPECT_TRUE(TrackPopupMenu(menu, TPM_LEFTALIGN, 150, 150, 0, owner, nullptr));
        h.pump();
        EXPECT_EQ(commands(), c.expected);
    }
    EXPECT_FALSE(chooseMenuItem(h, owner, "No such item"));
}

}  // namespace
