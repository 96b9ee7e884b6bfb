// The standard vertical scroll bar: range and position, showing and hiding,
// and the WM_VSCROLL sequences its arrows, track and thumb send.
#include <gtest/gtest.h>

#include "testing/harness.h"
#include "testing/message_log.h"

using nw::testing::Harness;
using nw::testing::MessageLog;

namespace {

// A 300 x 200 window with no edge or menu: the bar is the rightmost
// SM_CXVSCROLL pixels, so window and client coordinates coincide.
class UserScroll : public ::testing::Test {
protected:
    void SetUp() override {
        hwnd = CreateWindowExA(0, "Recorder", "Scroll", WS_POPUP | WS_VISIBLE | WS_VSCROLL, 0, 0, 300, 200, nullptr,
                               nullptr, nullptr, nullptr);
        SetScrollRange(hwnd, SB_VERT, 0, 100, TRUE);
        barX = 300 - GetSystemMetrics(SM_CXVSCROLL) / 2;
        arrow = GetSystemMetrics(SM_CYVSCROLL);
        h.pump();
        log.clear();
    }
    std::vector<std::pair<int, int>> scrolls() {
        std::vector<std::pair<int, int>> out;
        for (auto& m : log.messages({WM_VSCROLL})) out.push_back({LOWORD(m.wParam), HIWORD(m.wParam)});
        return out;
    }

    Harness h;
    MessageLog log;
    HWND hwnd = nullptr;
    int barX = 0, arrow = 0;
};

TEST_F(UserScroll, PositionIsClampedToTheRangeAndTheOldOneReturned) {
    struct Case {
        int min, max, set, previous, result;
    };
    const Case cases[] = {
        {0, 100, 50, 0, 50},
        {0, 100, 150, 50, 100},
        {0, 100, -5, 100, 0},
        {0, 0xFFFF, 0xFFFF, 0, 0xFFFF},
        {0, 0x2FFFF, 0x20000, 0xFFFF, 0x20000},  // 32-bit ranges, as Windows allows
        {10, 20, 5, 20, 10},                     // a narrower range pulls the position in first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        ASSERT_TRUE(SetScrollRange(hwnd, SB_VERT, c.min, c.max, TRUE));
        int min = -1, max = -1;
        GetScrollRange(hwnd, SB_VERT, &min, &max);
        EXPECT_EQ(min, c.min);
        EXPECT_EQ(max, c.max);
        EXPECT_EQ(SetScrollPos(hwnd, SB_VERT, c.set, TRUE), c.previous);
        EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), c.result);
    }
}

TEST_F(UserScroll, AnEmptyRangeHidesTheBarAndWidensTheClientArea) {
    RECT client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 300 - GetSystemMetrics(SM_CXVSCROLL));
    SetScrollRange(hwnd, SB_VERT, 0, 0, TRUE);
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 300);
    SetScrollRange(hwnd, SB_VERT, 0, 5, TRUE);
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client.right, 300 - GetSystemMetrics(SM_CXVSCROLL));
    const auto sizes = log.messages({WM_SIZE});
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(LOWORD(sizes[0].lParam), 300);
    EXPECT_EQ(LOWORD(sizes[1].lParam), 300 - GetSystemMetrics(SM_CXVSCROLL));
}

TEST_F(UserScroll, TheBarCoversTextThatWasDrawnWhereItAppears) {
    SetScrollRange(hwnd, SB_VERT, 0, 0, TRUE);
    h.pump();
    HDC dc = GetDC(hwnd);
    TextOutA(dc, 300 - 12, 20, "WW", 2);
    ReleaseDC(hwnd, dc);
    ASSERT_NE(h.charAt(hwnd, barX, 27), nullptr);
    SetScrollRange(hwnd, SB_VERT, 0, 100, TRUE);
    h.pump();
    EXPECT_EQ(h.charAt(hwnd, barX, 27), nullptr);
}

TEST_F(UserScroll, ArrowsAndTrackSendTheirCodeThenEndScroll) {
    struct Case {
        const char* name;
        int position;
        int y;
        int code;
    };
    const Case cases[] = {
        {"up arrow", 50, 5, SB_LINEUP},
        {"down arrow", 50, 195, SB_LINEDOWN},
        {"track above the thumb", 50, 30, SB_PAGEUP},
        {"track below the thumb", 50, 170, SB_PAGEDOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetScrollPos(hwnd, SB_VERT, c.position, TRUE);
        log.clear();
        h.click(hwnd, barX, c.y);
        h.pump();
        EXPECT_EQ(scrolls(), (std::vector<std::pair<int, int>>{{c.code, 0}, {SB_ENDSCROLL, 0}}));
        EXPECT_TRUE(log.messages({WM_LBUTTONDOWN, WM_LBUTTONUP}).empty());  // the bar is not client area
    }
}

TEST_F(UserScroll, HoldingAnArrowRepeatsUntilReleased) {
    h.mouseDown(hwnd, barX, 195);
    h.pump();
    h.advanceTime(399);
    h.pump();
    EXPECT_EQ(scrolls().size(), 1u);  // the first repeat waits a moment
    h.advanceTime(1);
    h.pump();
    h.advanceTime(50);
    h.pump();
    h.advanceTime(50);
    h.pump();
    EXPECT_EQ(scrolls().size(), 4u);
    h.mouseUp(hwnd, barX, 195);
    h.pump();
    h.advanceTime(500);
    h.pump();
    const auto all = scrolls();
    ASSERT_EQ(all.size(), 5u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(all[i].first, SB_LINEDOWN);
    EXPECT_EQ(all[4].first, SB_ENDSCROLL);
}

TEST_F(UserScroll, DraggingTheThumbTracksThenSetsThePosition) {
    // Position 0: the thumb sits just below the up arrow.
    const int thumbMiddle = arrow + arrow / 2;
    h.drag(hwnd, POINT{barX, thumbMiddle}, POINT{barX, 400}, 4);
    h.pump();
    const auto all = scrolls();
    ASSERT_GE(all.size(), 4u);
    int last = -1;
    for (size_t i = 0; i + 2 < all.size(); ++i) {
        EXPECT_EQ(all[i].first, SB_THUMBTRACK);
        EXPECT_GE(all[i].second, last);
        last = all[i].second;
    }
    EXPECT_EQ(last, 100);  // dragged past the end: the thumb stops at the range's end
    EXPECT_EQ(all[all.size() - 2], (std::pair<int, int>{SB_THUMBPOSITION, 100}));
    EXPECT_EQ(all.back().first, SB_ENDSCROLL);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 0);  // the window moves the thumb itself, if it wants
}

}  // namespace
