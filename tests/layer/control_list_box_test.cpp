// The LISTBOX control: sorting, the LB_ messages and their errors, keyboard,
// mouse and wheel, notifications, and its scroll bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/dialog_driver.h"
#include "testing/harness.h"
#include "testing/message_log.h"

using namespace nw::testing;

namespace {

// Each test gets a fresh visible parent window and a font from SetUp; list() builds the LISTBOX
// under test as a child of that window, and the helpers read the list's state back through LB_
// messages and the parent's logged WM_COMMANDs.
class ListBoxControl : public ::testing::Test {
protected:
    void SetUp() override {
        parent = CreateWindowExA(0, "Parent", "Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300, nullptr,
                                 nullptr, nullptr, nullptr);
        font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    }
    // Items go in through LB_ADDSTRING, so with LBS_SORT they land in sorted order rather than the
    // order given. The pump lets the new list finish its pending messages before a test looks at
    // it. Every list gets control id 600, so tests destroy one list before making the next.
    HWND list(DWORD style, int height = 105, std::vector<const char*> items = {}) {
        HWND l = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "", WS_CHILD | WS_VISIBLE | style, 10, 10, 120, height,
                                 parent, reinterpret_cast<HMENU>(600), nullptr, nullptr);
        SendMessageA(l, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        for (const char* item : items) SendMessageA(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        h.pump();
        return l;
    }
    // Reads every item back in index order, so each item must be shorter than the 64-character
    // buffer; an empty list gives an empty vector.
    static std::vector<std::string> items(HWND l) {
        std::vector<std::string> out;
        const int n = static_cast<int>(SendMessageA(l, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[64];
            SendMessageA(l, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            out.push_back(text);
        }
        return out;
    }
    // Keeps only the selection-change and double-click codes, in the order logged, so focus and
    // other notifications never disturb the expected lists.
    std::vector<int> notifications() {
        std::vector<int> codes;
        for (const auto& m : log.messages({WM_COMMAND}))
            if (HIWORD(m.wParam) == LBN_SELCHANGE || HIWORD(m.wParam) == LBN_DBLCLK) codes.push_back(HIWORD(m.wParam));
        return codes;
    }
    // Gives LB_ERR (-1) when nothing is selected.
    int selected(HWND l) { return static_cast<int>(SendMessageA(l, LB_GETCURSEL, 0, 0)); }
    // Measures the height of a text line in the test font on the list's own DC; the tests use it
    // as the height of one item row.
    int rowHeight(HWND l) {
        HDC dc = GetDC(l);
        SelectObject(dc, font);
        TEXTMETRICA tm;
        GetTextMetricsA(dc, &tm);
        ReleaseDC(l, dc);
        return tm.tmHeight;
    }

    Harness h;
    MessageLog log{"Parent"};
    HWND parent = nullptr;
    HFONT font = nullptr;
};

// These are added unsorted; sorted, they read Active Cursor, Background, Inactive Cursor,
// Selection, Text, which gives the indexes the keyboard test expects.
const std::vector<const char*> kColours = {"Active Cursor", "Inactive Cursor", "Selection", "Text", "Background"};

TEST_F(ListBoxControl, SortedListsOrderWithoutRegardToCaseAndOthersKeepTheirOrder) {
    struct Case {
        DWORD style;
        std::vector<const char*> added;
        std::vector<std::string> shown;
    };
    // In the second case "apple" arrives after "Apple" and compares equal to it ignoring case, so
    // it goes after it; without LBS_SORT the added order is kept as it is.
    const Case cases[] = {
        {LBS_SORT, kColours, {"Active Cursor", "Background", "Inactive Cursor", "Selection", "Text"}},
        {LBS_SORT, {"banana", "Apple", "cherry", "apple"}, {"Apple", "apple", "banana", "cherry"}},
        {0, {"banana", "Apple", "cherry"}, {"banana", "Apple", "cherry"}},
    };
    for (const Case& c : cases) {
        const HWND l = list(c.style, 105, c.added);
        EXPECT_EQ(items(l), c.shown);
        DestroyWindow(l);
    }
    // LB_ADDSTRING reports where the string went.
    const HWND l = list(LBS_SORT, 105, {"b", "d"});
    // "C" falls between "b" and "d" ignoring case, so it goes to index 1.
    EXPECT_EQ(SendMessageA(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("C")), 1);
}

TEST_F(ListBoxControl, MessagesAndTheirErrors) {
    const HWND l = list(0, 105, {"one", "two", "three"});
    char text[16];
    struct Case {
        const char* name;
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT expected;
    };
    // All cases share one list of three items and none of them changes it. An insert at 4 is past
    // the end, because 3 would append; "three" is 5 long; a find from start 2 wraps round, tries
    // "one", then matches "two" at 1. The last case holds only because the failed LB_SETCURSEL
    // selected nothing.
    const Case cases[] = {
        {"text of an item past the end", LB_GETTEXT, 3, reinterpret_cast<LPARAM>(text), LB_ERR},
        {"length of an item", LB_GETTEXTLEN, 2, 0, 5},
        {"length past the end", LB_GETTEXTLEN, 9, 0, LB_ERR},
        {"insert past the end", LB_INSERTSTRING, 4, reinterpret_cast<LPARAM>("x"), LB_ERR},
        {"delete past the end", LB_DELETESTRING, 3, 0, LB_ERR},
        {"select past the end", LB_SETCURSEL, 3, 0, LB_ERR},
        {"find a prefix without regard to case", LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("TW"),
         1},
        {"find wraps from the item after start", LB_FINDSTRING, 1, reinterpret_cast<LPARAM>("t"), 2},
        {"find wraps past the end", LB_FINDSTRING, 2, reinterpret_cast<LPARAM>("t"), 1},
        {"find nothing", LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("z"), LB_ERR},
        {"no selection at first", LB_GETCURSEL, 0, 0, LB_ERR},
    };
    for (const Case& c : cases) EXPECT_EQ(SendMessageA(l, c.msg, c.wParam, c.lParam), c.expected) << c.name;

    // Select "three". Inserting "zero" in front moves it to index 3, and appending with -1 lands
    // at 4. Deleting at 0 returns the 4 items left and moves the selection back to 2. Deleting
    // index 2 then removes the selected item itself.
    EXPECT_EQ(SendMessageA(l, LB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(SendMessageA(l, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zero")), 0);
    EXPECT_EQ(selected(l), 3);  // the selection stays with its item
    EXPECT_EQ(SendMessageA(l, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("last")), 4);
    EXPECT_EQ(SendMessageA(l, LB_DELETESTRING, 0, 0), 4);
    EXPECT_EQ(selected(l), 2);
    EXPECT_EQ(SendMessageA(l, LB_DELETESTRING, 2, 0), 3);
    EXPECT_EQ(selected(l), LB_ERR);  // its item went
    EXPECT_EQ(items(l), (std::vector<std::string>{"one", "two", "last"}));
    EXPECT_EQ(SendMessageA(l, LB_SETCURSEL, 1, 0), 1);
    // -1 clears the selection, yet the call reports LB_ERR.
    EXPECT_EQ(SendMessageA(l, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
    EXPECT_EQ(selected(l), LB_ERR);
    // The length returned leaves out the terminating null.
    EXPECT_EQ(SendMessageA(l, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text)), 3);
    EXPECT_STREQ(text, "two");
    SendMessageA(l, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageA(l, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ListBoxControl, KeysMoveTheSelectionAndNotify) {
    const HWND l = list(LBS_SORT | LBS_NOTIFY, 105, kColours);
    // h.key takes no window, so the list has to hold the focus for the keys to reach it.
    SetFocus(l);
    struct Case {
        int vk;
        uint32_t ch;
        int expected;
        bool notifies;
    };
    // The cases run in order on one list, each starting from the selection the previous one left.
    // Down with nothing selected picks 0, and keys at an end neither move nor notify. A letter
    // picks the first item starting with it: 'i' gives 2 and 't' gives 4, while 'z' matches
    // nothing. The page keys reach the ends because all five rows fit.
    const Case cases[] = {
        {VK_DOWN, 0, 0, true}, {VK_END, 0, 4, true},  {VK_DOWN, 0, 4, false}, {VK_HOME, 0, 0, true},
        {VK_UP, 0, 0, false},  {'I', 'i', 2, true},   {'T', 't', 4, true},    {'A', 'a', 0, true},
        {'Z', 'z', 0, false},  {VK_NEXT, 0, 4, true}, {VK_PRIOR, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.vk) + " to " + std::to_string(c.expected));
        // The log is cleared for each key so that only this key's notifications are checked.
        log.clear();
        h.key(c.vk, c.ch);
        h.pump();
        EXPECT_EQ(selected(l), c.expected);
        EXPECT_EQ(notifications(), c.notifies ? std::vector<int>{LBN_SELCHANGE} : std::vector<int>{});
    }
}

TEST_F(ListBoxControl, ClickSelectsAndDoubleClickNotifiesOnlyWithLbsNotify) {
    for (DWORD style : {static_cast<DWORD>(LBS_NOTIFY), static_cast<DWORD>(0)}) {
        SCOPED_TRACE(style);
        const HWND l = list(style, 105, kColours);
        // One and a half rows down is the middle of the second item, whose index is 1.
        const int y = rowHeight(l) + rowHeight(l) / 2;  // the second row
        log.clear();
        h.click(l, 20, y);
        h.pump();
        EXPECT_EQ(selected(l), 1);
        EXPECT_EQ(GetFocus(), l);
        // This is a count of 2 on the item already selected. With LBS_NOTIFY the expected log
        // holds one SELCHANGE from the first click and only a DBLCLK from this one; without it,
        // the log holds nothing.
        h.click(l, 20, y, nw::backend::ButtonLeft, 2);
        h.pump();
        EXPECT_EQ(notifications(), style ? (std::vector<int>{LBN_SELCHANGE, LBN_DBLCLK}) : std::vector<int>{});
        // A click below the last item changes nothing.
        h.click(l, 20, 6 * rowHeight(l) + 2);
        h.pump();
        // The click at six rows plus 2 pixels falls past the fifth item yet inside the 105-pixel
        // list, so the selection stays at 1.
        EXPECT_EQ(selected(l), 1);
        DestroyWindow(l);
    }
}

TEST_F(ListBoxControl, ItemsThatDoNotFitBringAScrollBarTheKeysAndTheWheelScroll) {
    std::vector<std::string> names;
    std::vector<const char*> added;
    for (int i = 0; i < 20; ++i) names.push_back("item " + std::to_string(100 + i));
    // The pointers are taken only after names is complete, so no growth of the vector can move the
    // strings under them.
    for (const auto& n : names) added.push_back(n.c_str());
    // Height 71 gives room for five 12-pixel rows plus the client edge, with 7 pixels over; the
    // test expects the list to drop those from its client area.
    const HWND l = list(WS_VSCROLL, 5 * 12 + 4 + 7, added);  // five rows, some left over
    RECT client;
    GetClientRect(l, &client);
    EXPECT_EQ(client.bottom % rowHeight(l), 0) << "a list shows whole rows only";
    const int rows = client.bottom / rowHeight(l);
    int low = -1, high = -1;
    // The range runs from 0 to the top index that shows the last item: with 5 whole rows, that is
    // 0 to 15.
    GetScrollRange(l, SB_VERT, &low, &high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 20 - rows);
    // One notch down (a negative delta) moves the top index by 3.
    h.wheel(l, 10, 10, -WHEEL_DELTA);
    h.pump();
    EXPECT_EQ(SendMessageA(l, LB_GETTOPINDEX, 0, 0), 3);
    EXPECT_EQ(GetScrollPos(l, SB_VERT), 3);
    SetFocus(l);
    h.key(VK_END);
    h.pump();
    // End selects item 19 and scrolls just far enough to show it at the bottom.
    EXPECT_EQ(SendMessageA(l, LB_GETTOPINDEX, 0, 0), 20 - rows);
    SendMessageA(l, LB_SETCURSEL, 0, 0);
    // Selecting item 0 scrolls it back into view at the top.
    EXPECT_EQ(SendMessageA(l, LB_GETTOPINDEX, 0, 0), 0);
    // Few enough items: the bar goes away.
    while (SendMessageA(l, LB_GETCOUNT, 0, 0) > 2) SendMessageA(l, LB_DELETESTRING, 0, 0);
    // Two items fit without scrolling, so the range is expected to collapse to a single value.
    GetScrollRange(l, SB_VERT, &low, &high);
    EXPECT_EQ(high, low);
}

}  // namespace
