// The right-button menu: its entries for a top-level and a child editor, the
// graying rules, a chosen entry, and a fresh menu on every press.
#include "tests/app/editor_fixture.h"

namespace {

struct Entry {
    UINT id;  // 0 for a separator
    bool grayed;
};

// The menu holds these entries in this order, grayed or not.
void expectEntries(HMENU menu, const std::vector<Entry>& expected) {
    ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const UINT atPosition = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        EXPECT_EQ((atPosition & MF_SEPARATOR) != 0, expected[i].id == 0);
        if (expected[i].id == 0) continue;
        EXPECT_EQ(GetMenuState(menu, expected[i].id, MF_BYCOMMAND), atPosition);
        EXPECT_EQ((atPosition & MF_GRAYED) != 0, expected[i].grayed);
        EXPECT_EQ(atPosition & MF_CHECKED, 0u);
    }
}

class ContextMenu : public EditorTest {
protected:
    // Right-clicks a pane and lets act work the menu while it is up. The menu
    // stays built until the next press, so it can be looked at afterwards.
    void rightClick(HWND pane, POINT at, const std::function<void(HWND popup)>& act) {
        h.onModalIdle(act);
        h.click(pane, at.x, at.y, be::ButtonRight);
        h.pump();
    }
    void dismiss(HWND pane) {
        rightClick(pane, POINT{30, 40}, [&](HWND) { h.key(VK_ESCAPE); });
    }
};

TEST_F(ContextMenu, ATopLevelEditorOffersFileAndViewCommandsAtTheClick) {
    start(sequence(40));
    RECT popupRect{};
    rightClick(hexPane.window, POINT{30, 40}, [&](HWND popup) {
        GetWindowRect(popup, &popupRect);
        h.key(VK_ESCAPE);
    });
    expectEntries(contextMenu, {{1, false}, {2, false}, {0, false}, {10, false}, {11, false}});
    POINT click{30, 40};
    ClientToScreen(hexPane.window, &click);
    EXPECT_EQ(popupRect.left, click.x);
    EXPECT_EQ(popupRect.top, click.y);
    EXPECT_EQ(editor.octalMode, 0);  // Esc chose nothing
}

TEST_F(ContextMenu, ViewInOctalActsLikeTheMenuBarsOctal) {
    start(sequence(40));
    answerMenuWith({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});  // past Open, Save As and View in Hex
    h.click(asciiPane.window, asciiCell(3, 2).x, asciiCell(3, 2).y, be::ButtonRight);
    h.pump();
    EXPECT_EQ(editor.octalMode, 1);
    EXPECT_NE(GetMenuState(editor.viewMenu, commandOctalView, MF_BYCOMMAND) & MF_CHECKED, 0u);
    EXPECT_EQ(text(hexPane.window, 1, 0, 8), "000 001 ");
}

TEST_F(ContextMenu, EachPressBuildsANewMenuAndReleasesTheLast) {
    start(sequence(40));
    dismiss(hexPane.window);
    const HMENU first = contextMenu;
    dismiss(asciiPane.window);
    EXPECT_NE(contextMenu, first);
    EXPECT_EQ(GetMenuItemCount(first), -1);
    EXPECT_EQ(GetMenuItemCount(contextMenu), 5);
}

class ChildContextMenu : public ContextMenu {
protected:
    void SetUp() override {
        WNDCLASSEXA hostClass{};
        hostClass.cbSize = sizeof hostClass;
        hostClass.lpfnWndProc = DefWindowProcA;
        hostClass.lpszClassName = "Host";
        RegisterClassExA(&hostClass);
        host = CreateWindowExA(0, "Host", "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 600, nullptr, nullptr,
                               nullptr, nullptr);
        start(sequence(40), host, WS_CHILD | WS_VISIBLE);
    }
    std::vector<Entry> childEntries(bool noSelection, bool noText) {
        return {{1, false},  {2, false},  {0, false}, {6, noSelection}, {7, noSelection}, {8, noText},
                {10, false}, {11, false}, {0, false}, {12, false},      {13, false}};
    }
    HWND host = nullptr;
};

TEST_F(ChildContextMenu, GraysCutAndCopyWithoutASelectionAndPasteWithoutText) {
    dismiss(hexPane.window);
    expectEntries(contextMenu, childEntries(true, true));

    h.drag(hexPane.window, dataCell(1, 0), dataCell(4, 0));
    h.pump();
    h.backend().setClipboardText("41 42");
    dismiss(asciiPane.window);
    expectEntries(contextMenu, childEntries(false, false));
}

}  // namespace
