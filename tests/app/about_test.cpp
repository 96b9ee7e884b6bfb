// The About dialog closes through Ok alone and hands the keyboard back to the pane.
#include "tests/app/editor_fixture.h"
#include "testing/dialog_driver.h"

namespace {

namespace nt = nw::testing;

// Escape and the close box are each tried on the open dialog. The next two steps check that the
// same dialog is still there, and only the click on Ok at the third step closes it.
TEST_F(EditorTest, AboutClosesOnlyThroughOk) {
    start(sequence(40));
    // With the keyboard in the ASCII pane first, the end of the test shows focus returning to that
    // pane and not to a default one.
    press(VK_TAB);  // the ASCII pane has the keyboard
    HWND about = nullptr;
    answerModals({[&](HWND dialog) {
                      about = dialog;
                      EXPECT_EQ(windowText(dialog), "About Nibwise");
                      EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 400));
                      // The disabled main window shows that the dialog is modal. Control 401 shows
                      // its example text but is disabled.
                      EXPECT_FALSE(IsWindowEnabled(editor.mainWindow));
                      HWND example = GetDlgItem(dialog, 401);
                      EXPECT_EQ(
                          windowText(example),
                          "Example.  Use Find to locate ascii d17...and replace with d2. (hex code = replace 63 31 "
                          "37 00 04 04 with 64 32 00 04 04)");
                      EXPECT_FALSE(IsWindowEnabled(example));
                      h.key(VK_ESCAPE, 27);
                  },
                  [&](HWND dialog) {
                      EXPECT_EQ(dialog, about);
                      h.closeBox(dialog);
                  },
                  [&](HWND dialog) {
                      EXPECT_EQ(dialog, about);
                      nt::clickButton(h, dialog, 400);
                  }});
    // Alt+A opens the About dialog, which runs the three answers in turn.
    h.key('A', 0, be::ModAlt);
    h.pump();
    ASSERT_NE(about, nullptr);
    EXPECT_FALSE(IsWindow(about));
    EXPECT_TRUE(IsWindowEnabled(editor.mainWindow));
    EXPECT_EQ(GetFocus(), asciiPane.window);
}

}  // namespace
