// Ctrl+G: the Go To Offset dialog takes a hexadecimal offset and puts the cursor
// there as Find puts it on a hit; anything else is refused with a message.
#include "tests/app/editor_fixture.h"
#include "testing/dialog_driver.h"

namespace {

namespace nt = nw::testing;

const char* const notANumber = "The offset is not a hexadecimal number.";
const char* const pastTheEnd = "The offset is past the end of the file.";

struct GoToCase {
    const char* name;
    const char* text;
    int offset;           // where the cursor ends, -1 where it must not move
    const char* message;  // nullptr for none
};

class GoTo : public EditorTest, public ::testing::WithParamInterface<GoToCase> {
protected:
    // Opens the dialog with Ctrl+G, types text and presses Ok; returns the message shown, if any.
    std::string goTo(const std::string& text) {
        nt::MessageBoxRecorder boxes;
        answerModals({[&](HWND dialog) {
                          EXPECT_EQ(windowText(dialog), "Go To Offset");
                          nt::typeInto(h, GetDlgItem(dialog, 800), text);
                          nt::clickButton(h, dialog, 801);
                      },
                      [&](HWND box) { nt::clickButton(h, box, IDOK); }});
        press('G', be::ModCtrl);
        h.onModalIdle(nullptr);
        if (boxes.shown().empty()) return "";
        EXPECT_EQ(boxes.shown()[0].caption, "Go To Offset");
        EXPECT_EQ(boxes.shown()[0].type, static_cast<UINT>(MB_OK | MB_ICONWARNING));
        return boxes.shown()[0].text;
    }
};

TEST_P(GoTo, MovesTheCursorOrRefusesAndChangesNothing) {
    const GoToCase& c = GetParam();
    start(sequence(4000));
    for (int i = 0; i < 3; ++i) press(VK_DOWN);
    press(VK_RIGHT);  // offset 48, second digit
    EXPECT_EQ(goTo(c.text), c.message ? c.message : "");
    const int offset = c.offset >= 0 ? c.offset : 48;
    EXPECT_EQ(editor.cursorOffset, offset);
    EXPECT_EQ(editor.cursorColumn, offset % 16);
    EXPECT_EQ(editor.cursorRow, offset / 16);
    EXPECT_EQ(editor.cursorDigit, c.offset >= 0 ? 0 : 1);
    // As Find places a hit: its row at the top, unless the page would run past the end.
    const int top = c.offset < 0 ? 0 : std::min(offset / 16, editor.document.rowCount - 25);
    EXPECT_EQ(editor.topRow, top);
    EXPECT_EQ(editor.cursorScreenRow, offset / 16 - top);
    EXPECT_EQ(documentBytes(), sequence(4000));
    EXPECT_EQ(GetFocus(), hexPane.window);
    EXPECT_EQ(backgroundAt(hexPane.window, 3 * (offset % 16) + 1 + editor.cursorDigit, offset / 16 - top),
              activeCursor);
}

const GoToCase goToCases[] = {
    {"Lowercase", "3c0", 0x3C0, nullptr},
    {"UppercaseWithPrefix", "0X3C0", 0x3C0, nullptr},
    {"LowercasePrefixAndBlanks", " 0x3c0 ", 0x3C0, nullptr},
    {"Zero", "0", 0, nullptr},
    {"OnTheLastPage", "f9f", 0xF9F, nullptr},
    {"TheEndPosition", "FA0", 4000, nullptr},
    {"PastTheEnd", "fa1", -1, pastTheEnd},
    {"FarPastTheEnd", "123456789abcdef", -1, pastTheEnd},
    {"Empty", "", -1, notANumber},
    {"PrefixAlone", "0x", -1, notANumber},
    {"NotHexadecimal", "3g0", -1, notANumber},
    {"Negative", "-10", -1, notANumber},
    {"TwoNumbers", "10 20", -1, notANumber},
};
INSTANTIATE_TEST_SUITE_P(GoTo, GoTo, ::testing::ValuesIn(goToCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoTo, EscAndTheCloseBoxLeaveItOpenAndCancelChangesNothing) {
    start(sequence(100));
    press(VK_TAB);
    int stillOpen = 0;
    answerModals({[&](HWND dialog) {
        nt::typeInto(h, GetDlgItem(dialog, 800), "20");
        h.key(VK_ESCAPE, 27);
        h.pump();
        SendMessageA(dialog, WM_CLOSE, 0, 0);
        h.pump();
        stillOpen = IsWindowVisible(dialog);
        nt::clickButton(h, dialog, 802);
    }});
    press('G', be::ModCtrl);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(editor.cursorOffset, 0);
    EXPECT_EQ(GetFocus(), asciiPane.window);
}

}  // namespace
