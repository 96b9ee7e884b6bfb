// The keys beyond the menus add nothing to the menus and leave the keys the program
// already had as they were: the menu bar and its drop-downs hold what they held, the
// navigation and clipboard keys act as before, and every other control character and
// function key still does nothing.
#include "tests/app/editor_fixture.h"

namespace {

using Unchanged = EditorTest;

// Each drop-down by its place on the bar, with its command ids in order (0 a separator).
TEST_F(Unchanged, TheMenusHoldTheirItemsAndNoNewOnes) {
    start(sequence(40));
    HMENU bar = GetMenu(editor.mainWindow);
    ASSERT_EQ(GetMenuItemCount(bar), 5);
    const std::vector<std::pair<int, std::vector<UINT>>> dropDowns = {
        {0, {1, 2, 3}}, {1, {7, 6, 8, 9}}, {3, {10, 11, 0, 12, 13}}};
    for (const auto& [position, ids] : dropDowns) {
        SCOPED_TRACE(position);
        HMENU menu = GetSubMenu(bar, position);
        ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(ids.size()));
        for (size_t i = 0; i < ids.size(); ++i) {
            const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
            EXPECT_EQ((state & MF_SEPARATOR) != 0, ids[i] == 0);
            if (ids[i] != 0) {
                EXPECT_EQ(GetMenuState(menu, ids[i], MF_BYCOMMAND), state);
            }
        }
    }
    EXPECT_EQ(GetSubMenu(bar, 2), nullptr);  // F&ind and &About are commands of the bar itself
    EXPECT_EQ(GetSubMenu(bar, 4), nullptr);
    for (UINT id : {4u, 5u}) EXPECT_NE(GetMenuState(bar, id, MF_BYCOMMAND), 0xFFFFFFFFu);
    for (UINT id = 14; id <= 19; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(GetMenuState(bar, id, MF_BYCOMMAND), 0xFFFFFFFFu);
        for (const auto& [position, ids] : dropDowns)
            EXPECT_EQ(GetMenuState(GetSubMenu(bar, position), id, MF_BYCOMMAND), 0xFFFFFFFFu);
    }
}

struct KeyCase {
    const char* name;
    int vk;
    unsigned mods;
    int offset;  // where the cursor ends, from offset 35 (row 2), digit 1, page at row 1
    int digit;
    int topRow;
};

class DefinedKeys : public EditorTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DefinedKeys, ActAsBefore) {
    const KeyCase& c = GetParam();
    start(sequence(2000));
    SendMessageA(editor.mainWindow, WM_VSCROLL, SB_LINEDOWN, 0);
    h.click(hexPane.window, dataCell(3, 1).x, dataCell(3, 1).y);
    press(VK_RIGHT);
    ASSERT_EQ(editor.cursorOffset, 35);
    ASSERT_EQ(editor.cursorDigit, 1);
    press(c.vk, c.mods);
    EXPECT_EQ(editor.cursorOffset, c.offset);
    EXPECT_EQ(editor.cursorDigit, c.digit);
    EXPECT_EQ(editor.topRow, c.topRow);
    EXPECT_EQ(documentBytes(), sequence(2000));
}

const KeyCase keyCases[] = {
    {"PageDown", VK_NEXT, 0, 35, 1, 26}, {"PageUp", VK_PRIOR, 0, 35, 1, 1},  // not a whole page above: nothing
    {"Home", VK_HOME, 0, 0, 0, 0},       {"End", VK_END, 0, 2000, 0, 101},    {"Left", VK_LEFT, 0, 35, 0, 1},
    {"Right", VK_RIGHT, 0, 36, 0, 1},    {"Up", VK_UP, 0, 19, 1, 1},          {"Down", VK_DOWN, 0, 51, 1, 1},
    {"Tab", VK_TAB, 0, 35, 1, 1},        {"Backspace", VK_BACK, 0, 35, 1, 1}, {"Enter", VK_RETURN, 0, 35, 1, 1},
    {"Escape", VK_ESCAPE, 0, 35, 1, 1},  {"F1", VK_F1, 0, 35, 1, 1},          {"F2", VK_F2, 0, 35, 1, 1},
    {"F4", VK_F4, 0, 35, 1, 1},          {"F5", VK_F5, 0, 35, 1, 1},          {"F12", VK_F12, 0, 35, 1, 1},
};
INSTANTIATE_TEST_SUITE_P(Unchanged, DefinedKeys, ::testing::ValuesIn(keyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every control character but Tab, the clipboard's and the new commands' changes
// nothing in either pane and opens nothing; the same for the keys of 0x29 to 0x2C.
TEST_F(Unchanged, OtherControlCharactersAndKeysDoNothing) {
    start(sequence(40));
    h.backend().setClipboardText("41");
    answerModals({});  // any window that opens fails the test
    const std::vector<WPARAM> inUse = {0x03, 0x07, 0x09, 0x13, 0x16, 0x18, 0x19, 0x1A};
    for (HWND pane : {hexPane.window, asciiPane.window}) {
        SetFocus(pane);
        h.pump();
        for (WPARAM ch = 0; ch < 0x20; ++ch) {
            if (std::find(inUse.begin(), inUse.end(), ch) != inUse.end()) continue;
            SCOPED_TRACE(ch);
            SendMessageA(pane, WM_CHAR, ch, 0);
            h.pump();
            EXPECT_EQ(documentBytes(), sequence(40));
            EXPECT_EQ(editor.cursorOffset, 0);
        }
        for (WPARAM ch : {WPARAM(0x7F), WPARAM(0xE9)}) SendMessageA(pane, WM_CHAR, ch, 0);
        for (WPARAM vk = 0x29; vk <= 0x2C; ++vk) SendMessageA(pane, WM_KEYDOWN, vk, 0);
        h.pump();
        EXPECT_EQ(documentBytes(), sequence(40));
        EXPECT_EQ(editor.cursorOffset, 0);
    }
    std::string clipboard;
    ASSERT_TRUE(h.backend().getClipboardText(clipboard));
    EXPECT_EQ(clipboard, "41");
}

// The main window still ignores every command id the menus do not use, the new
// keys' included: they reach it as a message of their own.
TEST_F(Unchanged, CommandIdsBeyondTheMenusDoNothing) {
    start(sequence(40));
    answerModals({});  // Find, Go To or Save As opening would fail the test
    SetFocus(hexPane.window);
    h.pump();
    SendMessageA(hexPane.window, WM_CHAR, 'f', 0);  // a change that undo would take back
    h.pump();
    const std::vector<unsigned char> typed = documentBytes();
    ASSERT_NE(typed, sequence(40));
    for (WPARAM id : {0, 14, 15, 16, 17, 18, 19, 20, 1999, 2001, 0xFFFF}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(SendMessageA(editor.mainWindow, WM_COMMAND, id, 0), 0);
        h.pump();
        EXPECT_EQ(documentBytes(), typed);
        EXPECT_NE(editor.mainWindow, nullptr);
    }
}

}  // namespace
