// Windows and messages: creation, sending and posting, painting, moving,
// destruction, focus, and refusal of bogus handles.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "testing/harness.h"
#include "testing/message_log.h"

using nw::testing::Harness;
using nw::testing::MessageLog;

// Compares all four edges so EXPECT_EQ can compare RECT values.
bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

namespace {

class UserWindow : public ::testing::Test {
protected:
    // A top-level window at (100, 50), 300 by 200. It stays hidden unless the style includes
    // WS_VISIBLE.
    HWND top(DWORD style = WS_OVERLAPPEDWINDOW, DWORD exStyle = 0) {
        return CreateWindowExA(exStyle, "Recorder", "Top", style, 100, 50, 300, 200, nullptr, nullptr, nullptr,
                               nullptr);
    }
    // The control identifier travels in the HMENU argument, as Windows expects for child windows.
    HWND child(HWND parent, int x, int y, int w, int h, int id = 1, DWORD style = WS_CHILD | WS_VISIBLE) {
        return CreateWindowExA(0, "Recorder", "", style, x, y, w, h, parent,
                               reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
    }
    // A class of windows that paint nothing but their red background.
    static bool registerRedClass() {
        WNDCLASSEXA red{};
        red.cbSize = sizeof red;
        red.lpfnWndProc = DefWindowProcA;
        red.hbrBackground = CreateSolidBrush(RGB(255, 0, 0));
        red.lpszClassName = "Red";
        return RegisterClassExA(&red) != 0;
    }
    // Keeps only the messages for hwnd from the log's chosen ids, in the order they arrived.
    std::vector<UINT> sequence(HWND hwnd, std::initializer_list<UINT> only) {
        std::vector<UINT> out;
        for (auto& m : log.messages(only))
            if (m.hwnd == hwnd) out.push_back(m.msg);
        return out;
    }

    Harness h;
    // The class brush fills erased areas with RGB(0, 128, 0), which the pixel checks read back as
    // 0x008000.
    MessageLog log{"Recorder", 0, CreateSolidBrush(RGB(0, 128, 0))};
};

TEST_F(UserWindow, CreationDeliversCreateAndTheFirstSizeAtTheRightTime) {
    struct Case {
        const char* name;
        DWORD style;
        bool isChild;
        bool sizedBeforeShow;
    };
    const Case cases[] = {
        {"child", WS_CHILD, true, true},
        {"pop-up", WS_POPUP, false, true},
        {"overlapped", WS_OVERLAPPEDWINDOW, false, false},
    };
    const HWND parent = top();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        const HWND hwnd = c.isChild ? child(parent, 0, 0, 50, 40, 1, c.style) : top(c.style);
        ASSERT_TRUE(IsWindow(hwnd));
        const std::vector<UINT> created = sequence(hwnd, {WM_NCCREATE, WM_CREATE, WM_SIZE});
        ASSERT_GE(created.size(), 2u);
        EXPECT_EQ(created[0], static_cast<UINT>(WM_NCCREATE));
        EXPECT_EQ(created[1], static_cast<UINT>(WM_CREATE));
        // A third message means WM_SIZE came during creation. Children and pop-ups get it then;
        // overlapped windows get it only when first shown, as the next check confirms.
        EXPECT_EQ(created.size() == 3, c.sizedBeforeShow);
        log.clear();
        ShowWindow(hwnd, SW_SHOWNORMAL);
        EXPECT_EQ(sequence(hwnd, {WM_SIZE}).size(), c.sizedBeforeShow ? 0u : 1u);
    }
}

TEST_F(UserWindow, CreationFailsWhenCreateReturnsMinusOne) {
    log.setHandler([](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_CREATE) return -1;
        return std::nullopt;
    });
    EXPECT_EQ(top(), nullptr);
    // Even when creation fails, the window still receives WM_DESTROY and WM_NCDESTROY after the
    // refused WM_CREATE.
    EXPECT_EQ(log.ids({WM_CREATE, WM_DESTROY, WM_NCDESTROY}), (std::vector<UINT>{WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
    EXPECT_TRUE(h.topLevels().empty());
}

TEST_F(UserWindow, SendMessageRunsTheProcedureAtOnceAndNests) {
    const HWND hwnd = top();
    log.setHandler([](HWND w, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_USER) return SendMessageA(w, WM_USER + 1, wParam * 10, 0) + 1;
        if (msg == WM_USER + 1) return static_cast<LRESULT>(wParam);
        return std::nullopt;
    });
    log.clear();
    // The nested send returns 4 * 10 = 40, and the outer handler adds 1.
    EXPECT_EQ(SendMessageA(hwnd, WM_USER, 4, 0), 41);
    EXPECT_EQ(log.ids(), (std::vector<UINT>{WM_USER, WM_USER + 1}));
}

TEST_F(UserWindow, GetMessageReturnsPostedMessagesInOrderThenZeroOnQuit) {
    const HWND hwnd = top();
    PostMessageA(hwnd, WM_USER, 1, 0);
    PostMessageA(hwnd, WM_USER + 1, 2, 0);
    // Posted after the two messages, so GetMessageA returns them first and then FALSE for WM_QUIT,
    // whose wParam carries the exit code 7.
    PostQuitMessage(7);
    MSG msg;
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7u);
}

// Namespace-scope because the statement inside EXPECT_NONFATAL_FAILURE cannot use local variables.
MSG starvedMessage;

TEST_F(UserWindow, GetMessageWithNoInputToComeFailsTheTestAndQuitsInsteadOfHanging) {
    top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    h.pump();
    // With nothing queued and no input to come, GetMessageA must not block. The harness reports
    // the wait as a non-fatal failure and returns FALSE with WM_QUIT.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(GetMessageA(&starvedMessage, nullptr, 0, 0), FALSE), "waited for input");
    EXPECT_EQ(starvedMessage.message, static_cast<UINT>(WM_QUIT));
}

TEST_F(UserWindow, PaintComesWhenNothingElseIsQueuedParentsBeforeChildren) {
    const HWND parent = top();
    ShowWindow(parent, SW_SHOW);
    const HWND kid = child(parent, 10, 10, 50, 50);
    h.pump();
    log.clear();
    InvalidateRect(parent, nullptr, TRUE);
    // Posted after the invalidation yet delivered first: WM_PAINT is produced only when the queue
    // is otherwise empty.
    PostMessageA(parent, WM_USER, 0, 0);
    h.pump();
    const auto seen = log.messages({WM_USER, WM_PAINT});
    // The posted message, then the parent's paint, then the child's, because the parent's
    // whole-client invalidation also covers the child.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].msg, static_cast<UINT>(WM_USER));
    EXPECT_EQ(seen[1].hwnd, parent);
    EXPECT_EQ(seen[2].hwnd, kid);
}

TEST_F(UserWindow, UpdateWindowPaintsAtOnceErasingOnlyWhenAsked) {
    const HWND hwnd = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    h.pump();
    for (BOOL erase : {TRUE, FALSE}) {
        SCOPED_TRACE(erase);
        log.clear();
        InvalidateRect(hwnd, nullptr, erase);
        UpdateWindow(hwnd);
        // UpdateWindow sends WM_PAINT at once, and the erase happens inside that paint's handling,
        // so WM_ERASEBKGND is logged after it, and only when the invalidation asked for erasing.
        const std::vector<UINT> expected =
            erase ? std::vector<UINT>{WM_PAINT, WM_ERASEBKGND} : std::vector<UINT>{WM_PAINT};
        EXPECT_EQ(log.ids({WM_PAINT, WM_ERASEBKGND}), expected);
        log.clear();
        h.pump();
        // The synchronous paint validated the window, so no WM_PAINT remains for the pump.
        EXPECT_TRUE(log.ids({WM_PAINT}).empty());
    }
    // The default erase filled the client area with the class brush.
    EXPECT_EQ(h.pixel(hwnd, 5, 5), 0x008000u);
}

TEST_F(UserWindow, TheUpdateRegionGrowsWithInvalidationAndShrinksWithValidation) {
    const HWND hwnd = top(WS_POPUP | WS_VISIBLE);
    h.pump();
    RECT r;
    EXPECT_FALSE(GetUpdateRect(hwnd, &r, FALSE));
    const RECT a{10, 10, 20, 20}, b{50, 5, 60, 15};
    InvalidateRect(hwnd, &a, FALSE);
    InvalidateRect(hwnd, &b, FALSE);
    EXPECT_TRUE(GetUpdateRect(hwnd, &r, FALSE));
    // The update area is kept as one bounding rectangle: a and b combine into {10, 5, 60, 20}.
    EXPECT_EQ(r, (RECT{10, 5, 60, 20}));
    const RECT leftHalf{0, 0, 30, 200};
    ValidateRect(hwnd, &leftHalf);
    GetUpdateRect(hwnd, &r, FALSE);
    // Validating the strip x < 30 trims the bounding rectangle to {30, 5, 60, 20}, even though b
    // alone would be {50, 5, 60, 15}.
    EXPECT_EQ(r, (RECT{30, 5, 60, 20}));
    // Validating with nullptr clears the whole area, so the pump below produces no WM_PAINT.
    ValidateRect(hwnd, nullptr);
    log.clear();
    h.pump();
    EXPECT_TRUE(log.ids({WM_PAINT}).empty());
}

TEST_F(UserWindow, InvalidatingAParentRepaintsTheChildrenItCoversUnlessItClipsThem) {
    for (DWORD clip : {DWORD{0}, static_cast<DWORD>(WS_CLIPCHILDREN)}) {
        SCOPED_TRACE(clip);
        const HWND parent = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE | clip);
        const HWND covered = child(parent, 0, 0, 40, 40, 1);
        const HWND elsewhere = child(parent, 100, 100, 40, 40, 2);
        h.pump();
        log.clear();
        RECT corner{0, 0, 20, 20};
        // The corner reaches only the child at (0, 0). Without WS_CLIPCHILDREN that child is
        // repainted, while the child at (100, 100) never is.
        InvalidateRect(parent, &corner, TRUE);
        h.pump();
        EXPECT_EQ(sequence(covered, {WM_PAINT}).size(), clip ? 0u : 1u);
        EXPECT_TRUE(sequence(elsewhere, {WM_PAINT}).empty());
        DestroyWindow(parent);
    }
}

TEST_F(UserWindow, ChildFramesAreRedrawnAfterTheParentPaintsOverThem) {
    const HWND parent = top(WS_POPUP | WS_VISIBLE);
    const HWND framed = child(parent, 10, 10, 50, 50, 1, WS_CHILD | WS_VISIBLE | WS_BORDER);
    h.pump();
    struct Case {
        const char* name;
        RECT invalid;  // parent client coordinates
    };
    // The second invalid rectangle reaches the child's left border at parent x = 10 but not its
    // client area, yet the border must still be redrawn over the parent's paint.
    const Case cases[] = {{"all of it", {0, 0, 300, 200}}, {"only the child's border", {0, 0, 11, 200}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InvalidateRect(parent, &c.invalid, TRUE);
        h.pump();
        EXPECT_EQ(h.screenPixel(framed, -1, -1), 0x000000u);  // the border's corner
        EXPECT_EQ(h.screenPixel(framed, -1, 20), 0x000000u);
        EXPECT_EQ(h.screenPixel(parent, 5, 5), 0x008000u);
    }
}

TEST_F(UserWindow, AChildUpdatedBeforeItsParentPaintsIsPaintedAgainOverTheParentsPaint) {
    ASSERT_TRUE(registerRedClass());
    const HWND parent = top(WS_POPUP | WS_VISIBLE);
    const HWND pane =
        CreateWindowExA(0, "Red", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, parent, nullptr, nullptr, nullptr);
    h.pump();
    // The parent's paint is still to come when the child paints at once.
    InvalidateRect(parent, nullptr, TRUE);
    // The child paints at once, while the parent's paint is still pending and erases over the
    // child afterwards. The red check below shows the child is painted again after that.
    UpdateWindow(pane);
    h.pump();
    EXPECT_EQ(h.screenPixel(pane, 20, 20), 0xFF0000u);
    EXPECT_EQ(h.screenPixel(parent, 5, 150), 0x008000u);
}

TEST_F(UserWindow, AParentThatClipsChildrenNeverLeavesItsPaintOverThem) {
    ASSERT_TRUE(registerRedClass());
    struct Case {
        const char* name;
        RECT child;  // parent client coordinates
    };
    const Case cases[] = {{"a band across the parent", {0, 0, 300, 40}}, {"an island", {100, 60, 140, 100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND parent = top(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
        CreateWindowExA(0, "Red", "", WS_CHILD | WS_VISIBLE, c.child.left, c.child.top, c.child.right - c.child.left,
                        c.child.bottom - c.child.top, parent, nullptr, nullptr, nullptr);
        h.pump();
        InvalidateRect(parent, nullptr, TRUE);
        h.pump();
        // With WS_CLIPCHILDREN the parent's green fill must leave the red child intact, both for a
        // child touching the parent's edges and for one surrounded by the parent.
        EXPECT_EQ(h.screenPixel(parent, c.child.left + 5, c.child.top + 5), 0xFF0000u);
        EXPECT_EQ(h.screenPixel(parent, 5, 150), 0x008000u);
        DestroyWindow(parent);
    }
}

TEST_F(UserWindow, DrawingThroughGetDcReachesTheScreenWhenTheLoopIsIdle) {
    const HWND hwnd = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    h.pump();
    HDC dc = GetDC(hwnd);
    RECT box{0, 0, 10, 10};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &box, red);
    // GetDC drawing is not presented until the pump lets the loop go idle.
    EXPECT_NE(h.screenPixel(hwnd, 5, 5), 0xFF0000u);
    h.pump();
    EXPECT_EQ(h.screenPixel(hwnd, 5, 5), 0xFF0000u);
    // A context that is never released still gets its later drawing presented.
    RECT other{20, 0, 30, 10};
    FillRect(dc, &other, red);
    h.pump();
    EXPECT_EQ(h.screenPixel(hwnd, 25, 5), 0xFF0000u);
    // ReleaseDC returns 1 when it releases the context.
    EXPECT_EQ(ReleaseDC(hwnd, dc), 1);

    // A context held while its window moves draws where the window now is.
    const HWND kid = child(hwnd, 0, 0, 40, 40);
    h.pump();
    HDC kidDC = GetDC(kid);
    // The context was taken while the child was at (0, 0). Drawing through it after the move must
    // land at the child's new place, (100, 100) in the parent.
    MoveWindow(kid, 100, 100, 40, 40, TRUE);
    h.pump();
    FillRect(kidDC, &box, red);
    h.pump();
    EXPECT_EQ(h.screenPixel(hwnd, 105, 105), 0xFF0000u);
    // The point (45, 45) lies just outside the child's old 40 by 40 area and shows the parent's
    // green.
    EXPECT_EQ(h.screenPixel(hwnd, 5 + 40, 5 + 40), 0x008000u);
    ReleaseDC(kid, kidDC);
    DeleteObject(red);
}

TEST_F(UserWindow, MoveWindowReportsOnlyWhatChanged) {
    struct Case {
        const char* name;
        RECT to;
        bool moved, sized;
    };
    const Case cases[] = {
        {"same place", {100, 50, 400, 250}, false, false},
        {"moved", {120, 60, 420, 260}, true, false},
        {"sized", {120, 60, 500, 300}, false, true},
        {"both", {0, 0, 200, 100}, true, true},
    };
    const HWND hwnd = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const auto& native = *h.backend().window(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        EXPECT_TRUE(MoveWindow(hwnd, c.to.left, c.to.top, c.to.right - c.to.left, c.to.bottom - c.to.top, TRUE));
        EXPECT_EQ(log.ids({WM_MOVE}).size(), c.moved ? 1u : 0u);
        EXPECT_EQ(log.ids({WM_SIZE}).size(), c.sized ? 1u : 0u);
        RECT r;
        GetWindowRect(hwnd, &r);
        EXPECT_EQ(r.left, c.to.left);
        EXPECT_EQ(r.bottom, c.to.bottom);
        // The native window must be asked for the same position and width.
        EXPECT_EQ(native.request.x, c.to.left);
        EXPECT_EQ(native.request.width, c.to.right - c.to.left);
    }
}

TEST_F(UserWindow, DestroyReachesParentBeforeChildrenAndTheCloseBoxDestroysByDefault) {
    const HWND parent = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND first = child(parent, 0, 0, 10, 10, 1);
    const HWND second = child(parent, 20, 0, 10, 10, 2);
    const HWND grandchild = child(first, 0, 0, 5, 5, 3);
    h.pump();
    log.clear();
    // The close box sends WM_CLOSE, which the default procedure answers by destroying the window.
    h.closeBox(parent);
    h.pump();
    const auto seen = log.messages({WM_CLOSE, WM_DESTROY});
    // WM_CLOSE, then WM_DESTROY depth-first in creation order: the parent, the first child, its
    // grandchild, then the second child.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].msg, static_cast<UINT>(WM_CLOSE));
    EXPECT_EQ(seen[1].hwnd, parent);
    EXPECT_EQ(seen[2].hwnd, first);
    EXPECT_EQ(seen[3].hwnd, grandchild);
    EXPECT_EQ(seen[4].hwnd, second);
    for (HWND gone : {parent, first, second, grandchild}) EXPECT_FALSE(IsWindow(gone));
    EXPECT_EQ(h.backend().window(1), nullptr);
}

TEST_F(UserWindow, SetFocusMovesTheFocusWithKillAndSetAndReturnsThePrevious) {
    const HWND parent = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND a = child(parent, 0, 0, 10, 10, 1);
    const HWND b = child(parent, 20, 0, 10, 10, 2);
    SetFocus(a);
    log.clear();
    EXPECT_EQ(SetFocus(b), a);
    const auto seen = log.messages({WM_KILLFOCUS, WM_SETFOCUS});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].hwnd, a);
    // Each side names the other: WM_KILLFOCUS carries the window gaining focus, and WM_SETFOCUS
    // the one losing it.
    EXPECT_EQ(seen[0].wParam, reinterpret_cast<WPARAM>(b));
    EXPECT_EQ(seen[1].hwnd, b);
    EXPECT_EQ(seen[1].wParam, reinterpret_cast<WPARAM>(a));
    EXPECT_EQ(GetFocus(), b);
    EXPECT_EQ(GetActiveWindow(), parent);
}

// As the owner of a modal dialog: a window that is disabled, or inside one, cannot
// take the keyboard, so a program setting the focus there leaves it with the dialog.
TEST_F(UserWindow, SetFocusRefusesDisabledWindowsAndThoseInsideThem) {
    const HWND owner = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const HWND pane = child(owner, 0, 0, 10, 10, 1);
    const HWND dialog = CreateWindowExA(0, "Recorder", "Dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 150, 80, 100, 80,
                                        owner, nullptr, nullptr, nullptr);
    const HWND field = child(dialog, 0, 0, 10, 10, 2);
    const HWND disabledField = child(dialog, 20, 0, 10, 10, 3, WS_CHILD | WS_VISIBLE | WS_DISABLED);
    // Focusing the dialog's field also makes the dialog the active window before the owner is
    // disabled.
    SetFocus(field);
    EnableWindow(owner, FALSE);
    log.clear();
    // The pane lies inside the disabled owner, the owner is disabled itself, and the field is
    // disabled. Each refusal returns nullptr, sets ERROR_INVALID_PARAMETER and leaves focus and
    // activation unchanged.
    for (HWND refused : {pane, owner, disabledField}) {
        SetLastError(0);
        EXPECT_EQ(SetFocus(refused), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        EXPECT_EQ(GetFocus(), field);
        EXPECT_EQ(GetActiveWindow(), dialog);
    }
    EXPECT_TRUE(log.messages({WM_KILLFOCUS, WM_SETFOCUS, WM_ACTIVATE, WM_NCACTIVATE}).empty());
    EnableWindow(owner, TRUE);
    // Once the owner is enabled again, the pane can take the focus. The field is returned as the
    // previous focus, and the owner becomes active.
    EXPECT_EQ(SetFocus(pane), field);
    EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(UserWindow, TheUsersMoveAndResizeEndWithExitSizeMove) {
    const HWND hwnd = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    h.pump();
    log.clear();
    h.userMove(hwnd, 300, 200);
    h.pump();
    // A user move reports only WM_MOVE, a resize only WM_SIZE, and each ends with WM_EXITSIZEMOVE.
    EXPECT_EQ(log.ids({WM_MOVE, WM_SIZE, WM_EXITSIZEMOVE}), (std::vector<UINT>{WM_MOVE, WM_EXITSIZEMOVE}));
    log.clear();
    h.userResize(hwnd, 500, 400);
    h.pump();
    EXPECT_EQ(log.ids({WM_MOVE, WM_SIZE, WM_EXITSIZEMOVE}), (std::vector<UINT>{WM_SIZE, WM_EXITSIZEMOVE}));
    RECT r;
    GetWindowRect(hwnd, &r);
    // Moved to (300, 200) and then sized to 500 by 400, so the corner stays and the right and
    // bottom edges are 800 and 600.
    EXPECT_EQ(r, (RECT{300, 200, 800, 600}));
}

TEST_F(UserWindow, BogusAndStaleHandlesAreRefused) {
    const HWND stale = top();
    DestroyWindow(stale);
    const HWND live = top();  // may reuse the stale one's slot
    const HWND forged = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x12345678));
    // Handles of other kinds never pass for a window.
    HANDLE file = CreateFileA("/dev/null", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    HMENU menu = CreateMenu();
    const HWND fileAsWindow = reinterpret_cast<HWND>(file);
    const HWND blockAsWindow = reinterpret_cast<HWND>(block);
    const HWND menuAsWindow = reinterpret_cast<HWND>(menu);
    // Every window call must refuse each handle: nullptr, a destroyed window, an arbitrary value,
    // and handles of other kinds cast to HWND.
    for (HWND bad : {HWND{nullptr}, stale, forged, fileAsWindow, blockAsWindow, menuAsWindow}) {
        SCOPED_TRACE(reinterpret_cast<uintptr_t>(bad));
        RECT r;
        EXPECT_FALSE(IsWindow(bad));
        EXPECT_EQ(SendMessageA(bad, WM_USER, 0, 0), 0);
        EXPECT_FALSE(InvalidateRect(bad, nullptr, TRUE));
        EXPECT_FALSE(UpdateWindow(bad));
        EXPECT_FALSE(MoveWindow(bad, 0, 0, 10, 10, TRUE));
        EXPECT_FALSE(DestroyWindow(bad));
        EXPECT_FALSE(GetClientRect(bad, &r));
        EXPECT_EQ(SetScrollPos(bad, SB_VERT, 3, TRUE), 0);
        EXPECT_FALSE(SetScrollRange(bad, SB_VERT, 0, 10, TRUE));
        EXPECT_EQ(SetFocus(bad), nullptr);
        EXPECT_EQ(GetParent(bad), nullptr);
    }
    EXPECT_FALSE(PostMessageA(stale, WM_USER, 0, 0));
    EXPECT_EQ(GetDC(stale), nullptr);
    EXPECT_TRUE(IsWindow(live));
    // The check also runs the other way: a menu handle is not a memory block, and a block is not a
    // menu.
    EXPECT_EQ(GlobalLock(reinterpret_cast<HGLOBAL>(menu)), nullptr);
    EXPECT_EQ(GetMenuItemCount(reinterpret_cast<HMENU>(block)), -1);
    EXPECT_TRUE(CloseHandle(file));
    GlobalFree(block);
    DestroyMenu(menu);
}

TEST_F(UserWindow, ClassesAreRegisteredOncePerNameAndKeptWhileInUse) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "RECORDER";  // class names ignore case
    // Registering "RECORDER" fails because the fixture's "Recorder" class already exists under a
    // name that differs only in case.
    EXPECT_EQ(RegisterClassExA(&wc), 0);
    const HWND hwnd = top();
    // A class cannot be unregistered while a window of it exists. After the window is gone it can
    // be, and creating another window of it then fails.
    EXPECT_FALSE(UnregisterClassA("Recorder", nullptr));
    DestroyWindow(hwnd);
    EXPECT_TRUE(UnregisterClassA("Recorder", nullptr));
    EXPECT_EQ(top(), nullptr);
}

TEST_F(UserWindow, TheSystemControlClassesExistBeforeAnyDialogOrMessageBox) {
    // Each control is created in an ordinary window, first thing after a reset,
    // and answers a message of its own class.
    struct Case {
        const char* cls;
        UINT msg;
        LRESULT expected;
    };
    const Case cases[] = {
        {"BUTTON", BM_GETCHECK, BST_CHECKED},  // created checked below
        {"edit", WM_GETTEXTLENGTH, 5},         // class names ignore case
        {"Static", WM_GETTEXTLENGTH, 5},
        {"LISTBOX", LB_GETCOUNT, 0},
    };
    const HWND parent = top();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        // The button is made an auto check box so BM_SETCHECK below can check it and BM_GETCHECK
        // report it.
        const DWORD style = WS_CHILD | WS_VISIBLE | (std::string(c.cls) == "BUTTON" ? BS_AUTOCHECKBOX : 0);
        const HWND control = CreateWindowExA(0, c.cls, "hello", style, 0, 0, 80, 20, parent, nullptr, nullptr, nullptr);
        ASSERT_NE(control, nullptr);
        if (std::string(c.cls) == "BUTTON") SendMessageA(control, BM_SETCHECK, BST_CHECKED, 0);
        // The edit and static controls report 5, the length of their "hello" text, and the new
        // list box reports 0 items.
        EXPECT_EQ(SendMessageA(control, c.msg, 0, 0), c.expected);
    }
}

TEST_F(UserWindow, ModuleIconsLoadByNameAndReachTheNativeWindow) {
    const HINSTANCE module = GetModuleHandleA(nullptr);
    const HICON icon = LoadIconA(module, "ProgramIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIconA(module, "programicon"), icon);  // resource names ignore case
    EXPECT_EQ(LoadIconA(module, "NoSuchIcon"), nullptr);
    // The name is looked up only in the given module; an unknown instance gives nullptr.
    EXPECT_EQ(LoadIconA(reinterpret_cast<HINSTANCE>(0x1234), "ProgramIcon"), nullptr);

    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hIcon = icon;
    wc.lpszClassName = "Iconic";
    ASSERT_NE(RegisterClassExA(&wc), 0);
    const HWND hwnd =
        CreateWindowExA(0, "Iconic", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, module, nullptr);
    // Bringing the window to the foreground makes its native window the focused one, which is how
    // the backend record is found below.
    ASSERT_TRUE(SetForegroundWindow(hwnd));
    const auto* native = h.backend().window(h.backend().focused());
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->icon.width, 32);
    EXPECT_EQ(native->icon.height, 32);
    EXPECT_TRUE(DestroyWindow(hwnd));
}

TEST_F(UserWindow, WindowLongsHoldStyleIdUserDataAndProcedure) {
    const HWND parent = top();
    const HWND kid = child(parent, 0, 0, 10, 10, 42);
    EXPECT_EQ(GetWindowLongA(kid, GWL_ID), 42);
    EXPECT_EQ(GetDlgCtrlID(kid), 42);
    EXPECT_TRUE(GetWindowLongA(kid, GWL_STYLE) & WS_CHILD);
    // SetWindowLongA returns the previous value, 0 for fresh user data.
    EXPECT_EQ(SetWindowLongA(kid, GWL_USERDATA, 1234), 0);
    EXPECT_EQ(GetWindowLongA(kid, GWL_USERDATA), 1234);
    SetWindowLongPtrA(kid, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&log));
    EXPECT_EQ(reinterpret_cast<MessageLog*>(GetWindowLongPtrA(kid, GWLP_USERDATA)), &log);

    // Subclassing through the 32-bit form: the old procedure stays callable.
    static LONG original;
    original = GetWindowLongA(kid, GWL_WNDPROC);
    struct Sub {
        static LRESULT CALLBACK proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
            if (m == WM_USER) return 99;
            // The 32-bit value is widened back to a pointer to call the old procedure, which must
            // still work for this test to pass.
            return CallWindowProcA(reinterpret_cast<WNDPROC>(static_cast<LONG_PTR>(original)), w, m, wp, lp);
        }
    };
    SetWindowLongPtrA(kid, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Sub::proc));
    EXPECT_EQ(SendMessageA(kid, WM_USER, 0, 0), 99);
    log.clear();
    // Messages the subclass does not handle reach the logging procedure, so only WM_USER + 5 is
    // logged.
    SendMessageA(kid, WM_USER + 5, 0, 0);
    EXPECT_EQ(log.ids(), (std::vector<UINT>{WM_USER + 5}));
    EXPECT_NE(SetWindowLongA(kid, GWL_WNDPROC, original), 0);
    // With the original procedure back, WM_USER is no longer intercepted and the logging
    // procedure's default result, 0, is returned.
    EXPECT_EQ(SendMessageA(kid, WM_USER, 0, 0), 0);
}

TEST_F(UserWindow, TextAndGeometryAreReportedLikeWindows) {
    const HWND hwnd = top(WS_OVERLAPPEDWINDOW | WS_VISIBLE, WS_EX_CLIENTEDGE);
    EXPECT_TRUE(SetWindowTextA(hwnd, "Nibwise - file.bin"));
    char buffer[8];
    // An 8-byte buffer holds 7 characters and the terminator; the return value counts only the
    // copied characters, while the full length is 18.
    EXPECT_EQ(GetWindowTextA(hwnd, buffer, sizeof buffer), 7);
    EXPECT_STREQ(buffer, "Nibwise");
    EXPECT_EQ(GetWindowTextLengthA(hwnd), 18);
    EXPECT_EQ(h.topLevels().at(0).title, "Nibwise - file.bin");
    EXPECT_EQ(h.backend().window(1)->request.titleUtf8, "Nibwise - file.bin");

    // Bytes that are not UTF-8 reach the native title as Latin-1 characters.
    SetWindowTextA(hwnd, "caf\xE9.bin");
    // The single byte 0xE9, not valid UTF-8 on its own, becomes the two UTF-8 bytes of the same
    // Latin-1 character in the native title.
    EXPECT_EQ(h.backend().window(1)->request.titleUtf8, "caf\xC3\xA9.bin");
    char raw[16];
    GetWindowTextA(hwnd, raw, sizeof raw);
    EXPECT_STREQ(raw, "caf\xE9.bin");  // while the program gets its own bytes back

    RECT client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(client, (RECT{0, 0, 300 - 4, 200 - 4}));  // the two-pixel client edge all round
    POINT p{0, 0};
    ClientToScreen(hwnd, &p);
    // The client origin is the window's corner (100, 50) plus the two-pixel edge.
    EXPECT_EQ(p.x, 102);
    EXPECT_EQ(p.y, 52);
    ScreenToClient(hwnd, &p);
    EXPECT_EQ(p.x, 0);
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    ASSERT_TRUE(GetWindowPlacement(hwnd, &wp));
    EXPECT_EQ(wp.rcNormalPosition, (RECT{100, 50, 400, 250}));
    wp.length = 0;
    // GetWindowPlacement requires length to equal the structure size, so 0 makes it fail.
    EXPECT_FALSE(GetWindowPlacement(hwnd, &wp));

    // An absurd size is cut down instead of exhausting memory for the framebuffer.
    EXPECT_TRUE(MoveWindow(hwnd, 0, 0, 1 << 30, 1 << 30, TRUE));
    RECT r;
    GetWindowRect(hwnd, &r);
    EXPECT_GT(r.right, 1000);
    // The size is accepted but limited, so the window ends up wider than 1000 and no wider than
    // 16384.
    EXPECT_LE(r.right, 16384);
}

}  // namespace

namespace {

TEST(UserScreen, DeviceCapsReportTheBackendsScreen) {
    // Set before the Harness is built. The test then checks that the screen DC's HORZRES and
    // VERTRES match whatever screenSize the backend reports.
    nw::gdi::setScreenSize(640, 480);
    Harness h;
    int width = 0, height = 0;
    h.backend().screenSize(width, height);
    HDC dc = GetDC(nullptr);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), width);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), height);
    ReleaseDC(nullptr, dc);
}

}  // namespace

TEST_F(UserWindow, TheDesktopIsToldOnlyOfTheFrameButtonsAndSizingTheStylesAskFor) {
    struct Case {
        const char* name;
        DWORD style;
        bool decorated, resizable, minimizable, maximizable, closable;
    };
    // WS_SYSMENU decides closable, and the minimise and maximise boxes count only together with
    // it. WS_THICKFRAME decides resizable, and a pop-up without a caption is left undecorated.
    const Case cases[] = {
        {"overlapped window", WS_OVERLAPPEDWINDOW, true, true, true, true, true},
        {"fixed frame with a close box", WS_POPUP | WS_CAPTION | WS_SYSMENU, true, false, false, false, true},
        {"boxes without a window menu", WS_OVERLAPPED | WS_CAPTION | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, true, false,
         false, false, false},
        {"maximise box, fixed frame", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX, true, false, false,
         true, true},
        {"sizing border only", WS_POPUP | WS_CAPTION | WS_THICKFRAME, true, true, false, false, false},
        {"plain pop-up", WS_POPUP, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND hwnd = top(c.style);
        const auto* native = h.nativeWindow(hwnd);
        ASSERT_NE(native, nullptr);
        const nw::backend::WindowRequest& r = native->request;
        EXPECT_EQ(r.decorated, c.decorated);
        EXPECT_EQ(r.resizable, c.resizable);
        EXPECT_EQ(r.minimizable, c.minimizable);
        EXPECT_EQ(r.maximizable, c.maximizable);
        EXPECT_EQ(r.closable, c.closable);
        EXPECT_FALSE(r.dialog);
        DestroyWindow(hwnd);
    }
}
