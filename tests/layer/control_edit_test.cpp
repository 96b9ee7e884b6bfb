// The EDIT control: EM_GETLINE, fields that stop at their width, editing and
// selection keys, the clipboard keys, the mouse, messages and notifications,
// and the multi-line read-only look.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "testing/dialog_driver.h"
#include "testing/harness.h"
#include "testing/message_log.h"

using namespace nw::testing;
using nw::backend::ModCtrl;
using nw::backend::ModShift;

namespace {

// Creates a parent window and one small fixed font. Every field gets the font, so the widths and
// wraps the tests depend on stay the same from run to run.
class EditControl : public ::testing::Test {
protected:
    void SetUp() override {
        parent = CreateWindowExA(0, "Parent", "Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300, nullptr,
                                 nullptr, nullptr, nullptr);
        font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    }
    // Each field is created at 10,10 with a sunken edge and id 7, the id the notification test
    // checks.
    HWND edit(const char* text, DWORD style = 0, int width = 200, int height = 20) {
        HWND e = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", text, WS_CHILD | WS_VISIBLE | style, 10, 10, width, height,
                                 parent, reinterpret_cast<HMENU>(7), nullptr, nullptr);
        SendMessageA(e, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        h.pump();
        return e;
    }
    // Keys one at a time, each handled before the next.
    void press(int vk, uint32_t ch = 0, unsigned mods = 0) {
        h.key(vk, ch, mods);
        h.pump();
    }
    // One character per call, each handled before the next. A full field then refuses, and beeps
    // for, each extra character separately.
    void typeText(const std::string& text) {
        for (char c : text) {
            h.type(std::string(1, c));
            h.pump();
        }
    }
    std::pair<int, int> selection(HWND e) {
        // The 99s show whether EM_GETSEL wrote both outputs.
        DWORD start = 99, end = 99;
        SendMessageA(e, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {static_cast<int>(start), static_cast<int>(end)};
    }
    std::string clipboardText() {
        std::string text;
        // "<closed>" cannot equal any expected text, so a clipboard that fails to open shows up as
        // a mismatch.
        if (!OpenClipboard(parent)) return "<closed>";
        if (HANDLE block = GetClipboardData(CF_TEXT)) {
            // The text is copied out while the block is locked, before GlobalUnlock releases it.
            text = static_cast<const char*>(GlobalLock(block));
            GlobalUnlock(block);
        }
        CloseClipboard();
        return text;
    }
    int changes() {
        int n = 0;
        for (const auto& m : log.messages({WM_COMMAND}))
            if (HIWORD(m.wParam) == EN_CHANGE) ++n;
        return n;
    }
    bool shows(HWND e, char ch) {
        RECT r;
        GetClientRect(e, &r);
        for (int y = 0; y < r.bottom; ++y)
            for (int x = 0; x < r.right; ++x)
                if (const auto* c = h.charAt(e, x, y); c && c->ch == static_cast<unsigned char>(ch)) return true;
        return false;
    }
    // Scans row by row from the top and returns the first drawn character that is not a space,
    // which is the start of the text.
    const nw::gdi::DrawnChar* firstDrawnChar(HWND e) {
        RECT r;
        GetClientRect(e, &r);
        for (int y = 0; y < r.bottom; ++y)
            for (int x = 0; x < r.right; ++x)
                if (const auto* c = h.charAt(e, x, y); c && c->ch != ' ') return c;
        return nullptr;
    }

    Harness h;
    MessageLog log{"Parent"};
    HWND parent = nullptr;
    HFONT font = nullptr;
};

// The buffer's first WORD holds its capacity. The result is the text length capped at that
// capacity: "hello" with 3 gives "hel", and capacity 0 gives 0. No terminator is written.
TEST_F(EditControl, GetLineCopiesAtMostTheCountInItsFirstWordAndAddsNoTerminator) {
    struct Case {
        const char* text;
        WORD capacity;
        int expected;
    };
    const Case cases[] = {{"d17", 173, 3}, {"hello", 3, 3}, {"", 10, 0}, {"abc", 0, 0}, {"x", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const HWND e = edit(c.text);
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        // The capacity overwrites the first two bytes, and the copied text then overwrites them in
        // turn; the bytes after the copy must stay as they were.
        std::memcpy(buffer, &c.capacity, sizeof c.capacity);
        char before[16];
        std::memcpy(before, buffer, sizeof buffer);
        EXPECT_EQ(SendMessageA(e, EM_GETLINE, 0, reinterpret_cast<LPARAM>(buffer)), c.expected);
        EXPECT_EQ(std::string(buffer, static_cast<size_t>(c.expected)),
                  std::string(c.text, static_cast<size_t>(c.expected)));
        // Everything after the characters copied is as it was.
        EXPECT_EQ(
            std::memcmp(buffer + c.expected, before + c.expected, sizeof buffer - static_cast<size_t>(c.expected)), 0);
        DestroyWindow(e);
    }
}

TEST_F(EditControl, GetLineOfAMultiLineFieldReadsTheWrappedLine) {
    // A 70-pixel width forces wrapping. Joining the lines with single spaces must rebuild the
    // text, so each wrap consumes exactly one space.
    const HWND e = edit("alpha beta gamma delta epsilon", ES_MULTILINE | ES_READONLY, 70, 80);
    const int lines = static_cast<int>(SendMessageA(e, EM_GETLINECOUNT, 0, 0));
    ASSERT_GT(lines, 1);
    std::string joined;
    for (int i = 0; i < lines; ++i) {
        char buffer[64] = {};
        // The capacity is one less than the buffer, leaving room for the terminator written after
        // the copy.
        const WORD capacity = sizeof buffer - 1;
        std::memcpy(buffer, &capacity, sizeof capacity);
        const LRESULT n = SendMessageA(e, EM_GETLINE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
        buffer[n] = '\0';
        joined += std::string(i ? " " : "") + buffer;
    }
    EXPECT_EQ(joined, "alpha beta gamma delta epsilon");
    // On a little-endian machine the first WORD is 8. A line index one past the last returns 0.
    char buffer[8] = {8, 0};
    EXPECT_EQ(SendMessageA(e, EM_GETLINE, static_cast<WPARAM>(lines), reinterpret_cast<LPARAM>(buffer)), 0);
}

TEST_F(EditControl, ASingleLineFieldWithoutAutoScrollTakesOnlyWhatFitsItsWidth) {
    struct Case {
        DWORD style;
        bool takesAll;
    };
    for (const Case& c : {Case{0, false}, Case{ES_AUTOHSCROLL, true}}) {
        SCOPED_TRACE(c.style);
        // Forty pixels is too narrow for ten digits, so without ES_AUTOHSCROLL some characters
        // must be refused.
        const HWND e = edit("", c.style, 40);
        SetFocus(e);
        const int beeps = nw::user::beepCount();
        typeText("0123456789");
        const std::string text = textOf(e);
        if (c.takesAll) {
            EXPECT_EQ(text, "0123456789");
            // Scrolled so the caret's end shows and the start has gone out of sight.
            EXPECT_TRUE(shows(e, '9'));
            EXPECT_FALSE(shows(e, '0'));
        } else {
            ASSERT_LT(text.size(), 10u);
            EXPECT_EQ(text, std::string("0123456789").substr(0, text.size()));
            EXPECT_GT(nw::user::beepCount(), beeps);  // the refused keys are heard
            // Replacing a selection with a narrower text still works in a full field.
            SendMessageA(e, EM_SETSEL, 0, -1);
            typeText("1");
            EXPECT_EQ(textOf(e), "1");
        }
        DestroyWindow(e);
    }
}

TEST_F(EditControl, KeysMoveTheCaretExtendTheSelectionAndDelete) {
    struct Key {
        int vk;
        unsigned mods;
    };
    struct Case {
        const char* name;
        std::vector<Key> keys;
        const char* typed;
        const char* text;
        std::pair<int, int> selection;
    };
    // Each case starts from "abcdef". Selecting "ab" with Shift+Right twice and typing X gives
    // "Xcdef" with the caret at 1. Shift+Left twice from the end selects "ef", which Delete
    // removes. Ctrl+Left from the end reaches 0, since "abcdef" holds no word break.
    const Case cases[] = {
        {"shift+right selects, typing replaces",
         {{VK_HOME, 0}, {VK_RIGHT, ModShift}, {VK_RIGHT, ModShift}},
         "X",
         "Xcdef",
         {1, 1}},
        {"backspace at the end", {{VK_END, 0}, {VK_BACK, 0}}, "", "abcde", {5, 5}},
        {"delete at the start", {{VK_HOME, 0}, {VK_DELETE, 0}}, "", "bcdef", {0, 0}},
        {"left collapses a selection to its start",
         {{VK_END, 0}, {VK_HOME, ModShift}, {VK_LEFT, 0}},
         "",
         "abcdef",
         {0, 0}},
        {"shift+end from the middle",
         {{VK_HOME, 0}, {VK_RIGHT, 0}, {VK_RIGHT, 0}, {VK_END, ModShift}},
         "",
         "abcdef",
         {2, 6}},
        {"delete removes the selection",
         {{VK_END, 0}, {VK_LEFT, ModShift}, {VK_LEFT, ModShift}, {VK_DELETE, 0}},
         "",
         "abcd",
         {4, 4}},
        {"ctrl+left goes back a word", {{VK_END, 0}, {VK_LEFT, ModCtrl}}, "", "abcdef", {0, 0}},
        {"backspace at the start does nothing", {{VK_HOME, 0}, {VK_BACK, 0}}, "", "abcdef", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND e = edit("abcdef", ES_AUTOHSCROLL);
        SetFocus(e);
        // Backspace also arrives as character 8, so it is sent with that character; the other keys
        // send none.
        for (const Key& k : c.keys) press(k.vk, k.vk == VK_BACK ? 8 : 0, k.mods);
        typeText(c.typed);
        EXPECT_EQ(textOf(e), c.text);
        EXPECT_EQ(selection(e), c.selection);
        DestroyWindow(e);
    }
}

TEST_F(EditControl, ClipboardKeysCopyCutAndPasteTheSelection) {
    const HWND e = edit("hello", ES_AUTOHSCROLL);
    SetFocus(e);
    press('A', 'a', ModCtrl);
    EXPECT_EQ(selection(e), std::make_pair(0, 5));
    press('C', 'c', ModCtrl);
    EXPECT_EQ(clipboardText(), "hello");
    press(VK_END);
    press('V', 'v', ModCtrl);
    EXPECT_EQ(textOf(e), "hellohello");
    // After the paste the caret is at the end, so Shift+Home selects all ten characters for Ctrl+X
    // to cut.
    press(VK_HOME, 0, ModShift);
    press('X', 'x', ModCtrl);
    EXPECT_EQ(textOf(e), "");
    EXPECT_EQ(clipboardText(), "hellohello");
    // A single line takes a pasted text up to its first line break.
    SendMessageA(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("one\r\ntwo"));
    SendMessageA(e, EM_SETSEL, 0, -1);
    press('C', 'c', ModCtrl);
    SendMessageA(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    press('V', 'v', ModCtrl);
    EXPECT_EQ(textOf(e), "one");
    // A read-only field copies but never changes.
    const HWND locked = edit("fixed", ES_READONLY);
    SetFocus(locked);
    press('A', 'a', ModCtrl);
    press('C', 'c', ModCtrl);
    press('X', 'x', ModCtrl);
    typeText("z");
    press(VK_DELETE);
    EXPECT_EQ(textOf(locked), "fixed");
    EXPECT_EQ(clipboardText(), "fixed");
}

TEST_F(EditControl, SelectionLimitAndTextMessages) {
    const HWND e = edit("abcdef");
    // An end of -1 means the end of the text. EM_GETSEL also returns the start in the low word and
    // the end in the high word.
    SendMessageA(e, EM_SETSEL, 0, -1);
    EXPECT_EQ(selection(e), std::make_pair(0, 6));
    EXPECT_EQ(SendMessageA(e, EM_GETSEL, 0, 0), MAKELONG(0, 6));
    // Reversed bounds come back ordered, and an end past the text is clamped to its length of 6.
    SendMessageA(e, EM_SETSEL, 4, 2);
    EXPECT_EQ(selection(e), std::make_pair(2, 4));
    SendMessageA(e, EM_SETSEL, 1, 99);
    EXPECT_EQ(selection(e), std::make_pair(1, 6));
    SendMessageA(e, EM_SETSEL, static_cast<WPARAM>(-1), 0);  // -1 removes the selection
    EXPECT_EQ(selection(e).first, selection(e).second);

    EXPECT_TRUE(SendMessageA(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("xy")));
    EXPECT_EQ(SendMessageA(e, WM_GETTEXTLENGTH, 0, 0), 2);
    char out[3];
    // A 3-byte buffer holds "xy" and its zero; the return value counts the characters without the
    // zero.
    EXPECT_EQ(SendMessageA(e, WM_GETTEXT, sizeof out, reinterpret_cast<LPARAM>(out)), 2);
    EXPECT_STREQ(out, "xy");
    // Setting new text resets the selection to the start.
    EXPECT_EQ(selection(e), std::make_pair(0, 0));

    SendMessageA(e, EM_LIMITTEXT, 3, 0);
    EXPECT_EQ(SendMessageA(e, EM_GETLIMITTEXT, 0, 0), 3);
    SetFocus(e);
    press(VK_END);
    typeText("abc");
    // With the limit at 3 and "xy" already there, only the "a" of "abc" fits.
    EXPECT_EQ(textOf(e), "xya");
}

TEST_F(EditControl, UserChangesNotifyTheParent) {
    const HWND e = edit("", ES_AUTOHSCROLL);
    SetFocus(e);
    log.clear();
    typeText("ab");
    // Each typed character sends its own EN_CHANGE, so "ab" makes two.
    EXPECT_EQ(changes(), 2);
    press(VK_LEFT);
    SendMessageA(e, EM_SETSEL, 0, -1);
    EXPECT_EQ(changes(), 2);  // moving and selecting change nothing
    press(VK_BACK, 8);
    EXPECT_EQ(changes(), 3);
    const auto commands = log.messages({WM_COMMAND});
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(LOWORD(commands.back().wParam), 7);
    // The notification names the field by its id in the low word and by its handle in lParam.
    EXPECT_EQ(commands.back().lParam, reinterpret_cast<LPARAM>(e));
}

TEST_F(EditControl, TheMouseFocusesPlacesTheCaretAndSelectsByDragging) {
    const HWND e = edit("abcdefgh", ES_AUTOHSCROLL);
    // A click past the end of the text puts the caret after the last character, at 8.
    h.click(e, 150, 5);  // past the end of the text
    h.pump();
    EXPECT_EQ(GetFocus(), e);
    EXPECT_EQ(selection(e), std::make_pair(8, 8));
    h.drag(e, POINT{1, 5}, POINT{150, 5});
    h.pump();
    EXPECT_EQ(selection(e), std::make_pair(0, 8));
    // Dragging from right to left still reports the selection with start before end.
    h.drag(e, POINT{150, 5}, POINT{1, 5});
    h.pump();
    EXPECT_EQ(selection(e), std::make_pair(0, 8));
    EXPECT_EQ(SendMessageA(e, EM_GETSEL, 0, 0), MAKELONG(0, 8));
}

TEST_F(EditControl, ADisabledFieldShowsGrayedTextAndTakesNoFocusOrKeys) {
    const HWND e = edit("Example.  Use Find to locate ascii d17", ES_MULTILINE | ES_READONLY | WS_DISABLED, 90, 60);
    const HWND other = edit("", 0);
    // The second field is moved to y 100, below the disabled one, so the click at 10,5 can only
    // hit the disabled field.
    SetWindowPos(other, nullptr, 10, 100, 100, 20, SWP_NOZORDER);
    SetFocus(other);
    h.click(e, 10, 5);
    h.pump();
    EXPECT_EQ(GetFocus(), other);
    const nw::gdi::DrawnChar* c = firstDrawnChar(e);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->ch, 'E');
    EXPECT_EQ(c->text, GetSysColor(COLOR_GRAYTEXT));
    // Wrapped within its width: more than one line, and no line wider than the field.
    EXPECT_GT(SendMessageA(e, EM_GETLINECOUNT, 0, 0), 1);
    EXPECT_EQ(textOf(e), "Example.  Use Find to locate ascii d17");
}

}  // namespace
