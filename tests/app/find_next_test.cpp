// F3: the last confirmed search again, without the dialog, with the same hits and
// the same messages as confirming it again in the Find dialog; with nothing searched
// yet it opens the dialog.
#include "tests/app/editor_fixture.h"
#include "testing/dialog_driver.h"

namespace {

namespace nt = nw::testing;

class FindNext : public EditorTest {
protected:
    // Where one search step left the cursor and the page, and what it said.
    struct Outcome {
        int cursor, topRow, lastFound;
        std::string message;
        bool operator==(const Outcome&) const = default;
    };
    friend std::ostream& operator<<(std::ostream& out, const Outcome& o) {
        return out << o.cursor << "/" << o.topRow << "/" << o.lastFound << " \"" << o.message << "\"";
    }

    // One search step: F3, or the Find dialog confirmed with text (which a dialog
    // opened by F3 gets as well). Message boxes are acknowledged.
    Outcome step(bool byKey, const std::string& text) {
        nt::MessageBoxRecorder boxes;
        h.onModalIdle([&](HWND modal) {
            if (nt::isMessageBox(modal)) {
                nt::clickButton(h, modal, IDOK);
                return;
            }
            dialogsOpened += 1;
            nt::typeInto(h, GetDlgItem(modal, 300), text);
            nt::clickButton(h, modal, 320);
        });
        if (byKey) press(VK_F3);
        else press('I', be::ModAlt);  // F&ind on the menu bar
        h.onModalIdle(nullptr);
        std::string said;
        for (const nt::MessageBoxRecord& box : boxes.shown()) {
            EXPECT_EQ(box.caption, "String Not Found");
            EXPECT_EQ(box.type, static_cast<UINT>(MB_OK));
            said += box.text;
        }
        return Outcome{editor.cursorOffset, editor.topRow, editor.document.lastFoundOffset, said};
    }

    int dialogsOpened = 0;
};

TEST_F(FindNext, StepsThroughTheHitsAsTheDialogDoes) {
    startWith(2000, {{100, "d17"}, {110, "d17"}, {700, "d17"}});
    // Five steps: three hits, the wrap, then one from a row the user moved to.
    auto run = [&](bool byKey) {
        std::vector<Outcome> outcomes;
        for (int i = 0; i < 5; ++i) {
            if (i == 4) {
                for (int up = 0; up < 10; ++up) press(VK_UP);
            }
            outcomes.push_back(step(byKey, "d17"));
        }
        return outcomes;
    };
    const std::vector<Outcome> byDialog = run(false);
    ASSERT_EQ(dialogsOpened, 5);
    EXPECT_EQ(byDialog[0], (Outcome{100, 6, 100, ""}));
    EXPECT_EQ(byDialog[1], (Outcome{110, 6, 110, ""}));
    EXPECT_EQ(byDialog[2], (Outcome{700, 43, 700, ""}));
    EXPECT_EQ(byDialog[3], (Outcome{100, 6, 100, ""}));  // wrapped to the start

    // The same from the same start, with the text still remembered.
    press(VK_HOME);
    editor.document.lastFoundOffset = -1;
    const std::vector<Outcome> byKey = run(true);
    EXPECT_EQ(dialogsOpened, 5);  // none opened by F3
    EXPECT_EQ(byKey, byDialog);
}

TEST_F(FindNext, WithNothingSearchedYetItOpensFindThenRepeatsWhatWasConfirmed) {
    startWith(200, {{100, "d17"}, {110, "d17"}});
    EXPECT_EQ(step(true, "d17"), (Outcome{100, 0, 100, ""}));
    EXPECT_EQ(dialogsOpened, 1);
    EXPECT_EQ(step(true, ""), (Outcome{110, 0, 110, ""}));
    EXPECT_EQ(step(true, ""), (Outcome{110, 0, 110, "Additional occurances of string not found."}));
    EXPECT_EQ(dialogsOpened, 1);
    EXPECT_EQ(GetFocus(), hexPane.window);
}

TEST_F(FindNext, RepeatsATextThatIsNotThereWithItsMessageAndDropsTheSelection) {
    startWith(64, {{20, "d17"}});
    EXPECT_EQ(step(false, "D17").message, "Search string not found.");
    h.drag(asciiPane.window, asciiCell(2, 1), asciiCell(5, 1));
    h.pump();
    ASSERT_TRUE(editor.hasSelection());
    const Outcome again = step(true, "");
    EXPECT_EQ(again.message, "Search string not found.");
    EXPECT_EQ(again.cursor, 18);  // where the drag put it
    EXPECT_FALSE(editor.hasSelection());
    EXPECT_EQ(GetFocus(), asciiPane.window);
    EXPECT_EQ(dialogsOpened, 1);
}

}  // namespace
