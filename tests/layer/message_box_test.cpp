// MessageBoxA: each set of buttons and what every way out returns, what the
// box shows, its owner, and its size and place.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "testing/dialog_driver.h"
#include "testing/harness.h"
#include "testing/message_log.h"
#include "user/window_manager.h"

using namespace nw::testing;
using nw::backend::ModAlt;

namespace {

// Each test gets its own harness to drive windows and input, plus a message log and a recorder for
// message box calls. window() makes a visible 400x300 top-level window.
class MessageBox : public ::testing::Test {
protected:
    HWND window(const char* title) {
        return CreateWindowExA(0, "Other", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                               nullptr, nullptr, nullptr);
    }
    Harness h;
    MessageLog log{"Other"};
    MessageBoxRecorder recorder;
};

TEST_F(MessageBox, TheDesktopSeesADialogModalForItsOwnerOnly) {
    const HWND owner = window("Owner");
    h.pump();
    const auto* ownerNative = h.nativeWindow(owner);
    ASSERT_NE(ownerNative, nullptr);
    for (const bool owned : {true, false}) {
        SCOPED_TRACE(owned ? "owned" : "no owner");
        bool looked = false;
        // The callback runs while the box is waiting for input; `looked` keeps the checks to the
        // first run.
        h.onModalIdle([&](HWND box) {
            if (looked) return;
            looked = true;
            const auto* native = h.nativeWindow(box);
            ASSERT_NE(native, nullptr);
            EXPECT_TRUE(native->request.dialog);
            EXPECT_TRUE(native->request.closable);
            EXPECT_FALSE(native->request.resizable || native->request.minimizable || native->request.maximizable);
            // Transient for the owner and modal over it; with no owner, it stands alone.
            if (owned) EXPECT_EQ(h.backend().window(native->request.owner), ownerNative);
            else EXPECT_EQ(native->request.owner, 0);
            // The box is marked modal only when it has an owner.
            EXPECT_EQ(native->modal, owned);
            // Enter closes the box, so MessageBoxA returns and the loop moves on.
            h.key(VK_RETURN);
        });
        EXPECT_EQ(MessageBoxA(owned ? owner : nullptr, "Text", "Title", MB_OK), IDOK);
        EXPECT_TRUE(looked);
    }
}

TEST_F(MessageBox, EachButtonSetReturnsTheIdOfTheWayOutTaken) {
    enum Action { Click, Enter, Esc, CloseBox, AltKey };
    struct Case {
        UINT type;
        std::vector<std::string> buttons;
        Action action;
        const char* what;  // the button text to click, or the Alt letter
        int expected;
    };
    // MB_OK answers IDOK to every way out; MB_YESNO has no Cancel, so Esc gives IDNO.
    // MB_DEFBUTTON2 makes Enter pick the second button. The '&' in a label marks its Alt letter.
    const Case cases[] = {
        {MB_OK, {"OK"}, Click, "OK", IDOK},
        {MB_OK, {"OK"}, Enter, "", IDOK},
        {MB_OK, {"OK"}, Esc, "", IDOK},
        {MB_OK, {"OK"}, CloseBox, "", IDOK},
        {MB_OKCANCEL, {"OK", "Cancel"}, Click, "Cancel", IDCANCEL},
        {MB_OKCANCEL, {"OK", "Cancel"}, Enter, "", IDOK},
        {MB_OKCANCEL, {"OK", "Cancel"}, Esc, "", IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON2, {"OK", "Cancel"}, Enter, "", IDCANCEL},
        {MB_YESNO, {"&Yes", "&No"}, Click, "Yes", IDYES},
        {MB_YESNO, {"&Yes", "&No"}, Esc, "", IDNO},
        {MB_YESNO, {"&Yes", "&No"}, AltKey, "N", IDNO},
        {MB_YESNOCANCEL, {"&Yes", "&No", "Cancel"}, Click, "No", IDNO},
        {MB_YESNOCANCEL, {"&Yes", "&No", "Cancel"}, CloseBox, "", IDCANCEL},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, {"&Yes", "&No", "Cancel"}, Enter, "", IDNO},
    };
    for (const Case& c : cases) {
        // The trace names the type, the target and the action number, so a failing row can be
        // found.
        SCOPED_TRACE(std::to_string(c.type) + " " + c.what + " action " + std::to_string(c.action));
        h.onModalIdle([&](HWND box) {
            ASSERT_TRUE(isMessageBox(box));
            EXPECT_EQ(readMessageBox(box).buttons, c.buttons);
            switch (c.action) {
            case Click: EXPECT_TRUE(clickButton(h, box, c.what)); break;
            // The second argument is the character code: 13 for Enter and 27 for Esc.
            case Enter: h.key(VK_RETURN, 13); break;
            case Esc: h.key(VK_ESCAPE, 27); break;
            case CloseBox: h.closeBox(box); break;
            // The key code is the upper case letter and the character is its lower case form: 'N'
            // is 78, and 78 - 65 + 97 = 110, which is 'n'.
            case AltKey: h.key(c.what[0], static_cast<uint32_t>(c.what[0] - 'A' + 'a'), ModAlt); break;
            }
        });
        EXPECT_EQ(MessageBoxA(nullptr, "Question?", "Caption", c.type), c.expected);
    }
}

TEST_F(MessageBox, ShowsItsCaptionAsTheWindowTitleWithItsTextAndIcon) {
    std::string title, labelText;
    h.onModalIdle([&](HWND box) {
        title = textOf(box);
        // The text is shown as written: an '&' marks no mnemonic.
        const HWND label = GetDlgItem(box, 0xFFFF);
        labelText = textOf(label);
        // Visibility is checked only on the top-level entry that is the box itself.
        for (const auto& top : h.topLevels()) {
            if (top.hwnd == box) {
                EXPECT_TRUE(top.visible);
            }
        }
        // The icon is drawn at the top left: more than the face colour there.
        const uint32_t face = h.pixel(box, 1, 1);
        int painted = 0;
        // The 50x50 corner holds 2500 pixels, and more than 300 of them must differ from the pixel
        // at (1, 1).
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x) painted += h.pixel(box, x, y) != face ? 1 : 0;
        EXPECT_GT(painted, 300);
        h.key(VK_RETURN, 13);
    });
    EXPECT_EQ(MessageBoxA(nullptr, "Could not open file for output. A&B", "Error", MB_ICONERROR), IDOK);
    EXPECT_EQ(title, "Error");
    EXPECT_EQ(labelText, "Could not open file for output. A&B");
    ASSERT_EQ(recorder.shown().size(), 1u);
    const MessageBoxRecord& r = recorder.shown()[0];
    EXPECT_EQ(r.caption, "Error");
    EXPECT_EQ(r.text, "Could not open file for output. A&B");
    // 0xF0 is the icon part of the type, so only the icon flag is compared.
    EXPECT_EQ(r.type & 0xF0u, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(r.owner, nullptr);
    EXPECT_EQ(r.result, IDOK);
}

TEST_F(MessageBox, AnOwnerIsDisabledMeanwhileAndWithoutOneNothingIs) {
    const HWND main = window("Main");
    const HWND other = window("Other");
    h.pump();
    for (HWND owner : {main, static_cast<HWND>(nullptr)}) {
        SCOPED_TRACE(owner ? "owned" : "no owner");
        h.onModalIdle([&](HWND box) {
            // The main window is disabled only while it is the owner; `other` stays enabled in
            // both cases.
            EXPECT_EQ(IsWindowEnabled(main), owner ? FALSE : TRUE);
            EXPECT_TRUE(IsWindowEnabled(other));
            EXPECT_EQ(GetParent(box), owner);
            // Centred on the owner, else on the screen.
            RECT r, around{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
            GetWindowRect(box, &r);
            if (owner) GetWindowRect(owner, &around);
            // The centres are compared within one pixel to allow for integer halving.
            EXPECT_NEAR((r.left + r.right) / 2, (around.left + around.right) / 2, 1);
            EXPECT_NEAR((r.top + r.bottom) / 2, (around.top + around.bottom) / 2, 1);
            h.key(VK_RETURN, 13);
        });
        EXPECT_EQ(MessageBoxA(owner, "Text", "Caption", MB_OK), IDOK);
        // The owner is enabled again once the box returns.
        EXPECT_TRUE(IsWindowEnabled(main));
    }
    const HWND gone = window("Gone");
    DestroyWindow(gone);
    // An owner that has been destroyed makes MessageBoxA return 0.
    EXPECT_EQ(MessageBoxA(gone, "Text", "Caption", MB_OK), 0);
}

TEST_F(MessageBox, TheBoxIsSizedToItsText) {
    // Each call opens a box, records its client size, and closes it with Enter.
    auto sizeFor = [&](const char* text) {
        SIZE size{};
        h.onModalIdle([&](HWND box) {
            RECT r;
            GetClientRect(box, &r);
            size = SIZE{r.right, r.bottom};
            h.key(VK_RETURN, 13);
        });
        MessageBoxA(nullptr, text, "Caption", MB_OK);
        return size;
    };
    const SIZE shortText = sizeFor("Short.");
    const SIZE longText = sizeFor("Search string not found. Search string not found. Search string not found.");
    const SIZE twoLines = sizeFor("Line one.\nLine two.");
    EXPECT_GT(longText.cx, shortText.cx);
    // A longer single line makes the box wider but not taller.
    EXPECT_EQ(longText.cy, shortText.cy);
    EXPECT_GT(twoLines.cy, shortText.cy);
}

TEST_F(MessageBox, ALongPathStaysOnTheScreenBrokenOverLinesAndWhole) {
    std::string path = "/home/user/";
    while (path.size() < 1090) path += "very_long_folder_name/";
    path += "dump.bin";
    const std::string text = "Cannot open " + path + " for reading.";
    int screenWidth = 0, screenHeight = 0;
    h.backend().screenSize(screenWidth, screenHeight);
    h.onModalIdle([&](HWND box) {
        RECT r;
        GetWindowRect(box, &r);
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.right, screenWidth);
        EXPECT_LE(r.bottom, screenHeight);
        RECT ok;
        GetWindowRect(controlByText(box, "OK"), &ok);
        EXPECT_GE(ok.left, r.left);
        EXPECT_LE(ok.right, r.right);
        EXPECT_LE(ok.bottom, r.bottom);
        // Every character is on screen, the path cut where lines end, in reading order.
        std::vector<nw::gdi::DrawnChar> chars = nw::user::lookup(box)->frame->chars;
        // Sorting by row and then by column rebuilds reading order; the stable sort keeps drawing
        // order among equal positions.
        std::stable_sort(chars.begin(), chars.end(), [](const auto& a, const auto& b) {
            return a.cell.top != b.cell.top ? a.cell.top < b.cell.top : a.cell.left < b.cell.left;
        });
        std::string shown;
        int lines = 0, lastTop = -1;
        for (const auto& c : chars) {
            // Each new row adds a line and a space, so the path is split by spaces wherever it
            // wraps. For that reason only its first 40 characters and its end are searched for.
            if (c.cell.top != lastTop) ++lines, lastTop = c.cell.top, shown += ' ';
            shown += static_cast<char>(c.ch);
        }
        EXPECT_NE(shown.find(path.substr(0, 40)), std::string::npos);
        EXPECT_NE(shown.find("dump.bin for reading."), std::string::npos);
        // More than ten rows shows the text was wrapped rather than cut off.
        EXPECT_GT(lines, 10);
        h.key(VK_RETURN, 13);
    });
    EXPECT_EQ(MessageBoxA(nullptr, text.c_str(), "Nibwise", MB_OK | MB_ICONERROR), IDOK);
}

}  // namespace
