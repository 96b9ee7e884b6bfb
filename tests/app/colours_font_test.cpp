// Change Colors and Change Font from the View menu: the colours take effect at
// once, all five are stored on Done and shown in the panes, the background brush
// is replaced, and a new font face re-lays out the window and is stored.
#include <string>

#include "comdlg/dialog_ids.h"
#include "tests/app/editor_fixture.h"
#include "testing/dialog_driver.h"

namespace {

namespace nt = nw::testing;
namespace cd = nw::comdlg;

class Colours : public EditorTest {
protected:
    // Selects a list entry with the keyboard, as sorted: 0 Active Cursor,
    // 1 Background, 2 Inactive Cursor, 3 Selection, 4 Text.
    void selectEntry(HWND dialog, int index) {
        // Home and then index presses of Down select by position in the sorted list, whatever was
        // selected before.
        HWND list = GetDlgItem(dialog, 600);
        SetFocus(list);
        h.key(VK_HOME);
        for (int i = 0; i < index; ++i) h.key(VK_DOWN);
    }
    // Works the colour chooser, one field per idle turn so that each gets its own
    // keys: red, green and blue typed in, then OK.
    std::vector<std::function<void(HWND)>> choose(int red, int green, int blue) {
        // Each returned step types one value into the chooser field with the given id, and the
        // last step presses OK. The chooser's four idle turns use up the four steps in order.
        auto field = [this](int id, int value) {
            return [this, id, value](HWND chooser) { nt::typeInto(h, GetDlgItem(chooser, id), std::to_string(value)); };
        };
        return {field(cd::IdRed, red), field(cd::IdGreen, green), field(cd::IdBlue, blue),
                [this](HWND chooser) { nt::clickButton(h, chooser, IDOK); }};
    }
    // The steps in order, the chooser's among them.
    static std::vector<std::function<void(HWND)>> steps(std::vector<std::vector<std::function<void(HWND)>>> groups) {
        std::vector<std::function<void(HWND)>> all;
        for (auto& group : groups) all.insert(all.end(), group.begin(), group.end());
        return all;
    }
    static std::string stored(const char* name) {
        char text[64] = "";
        return readSetting(name, text, sizeof text) ? text : "<none>";
    }
    // The background brush belongs to the window class, so reading it through each window shows
    // whether the class was given the new brush.
    HBRUSH classBrush(HWND window) const {
        return reinterpret_cast<HBRUSH>(static_cast<LONG_PTR>(GetClassLongA(window, GCL_HBRBACKGROUND)));
    }
};

// Text is changed twice and Background once before Done. The checks in between show that the
// editor's colours change at once, while nothing is stored until Done.
TEST_F(Colours, ChangesTakeEffectAtOnceAndAllFiveAreStoredOnDone) {
    start(sequence(40));
    writeSetting("Text", "1");  // stale values that Done must overwrite
    writeSetting("Background", "2");
    const HBRUSH oldBrush = editor.backgroundBrush;
    HWND colours = nullptr;
    answerModals(
        steps({{[&](HWND dialog) {
                    colours = dialog;
                    EXPECT_EQ(windowText(dialog), "Change Colors");
                    HWND list = GetDlgItem(dialog, 600);
                    EXPECT_EQ(GetFocus(), list);
                    // No entry is selected when the dialog opens.
                    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
                    const char* sorted[] = {"Active Cursor", "Background", "Inactive Cursor", "Selection", "Text"};
                    ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 5);
                    for (int i = 0; i < 5; ++i) {
                        char entry[32] = "";
                        SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(entry));
                        EXPECT_STREQ(entry, sorted[i]);
                    }
                    nt::clickButton(h, dialog, 602);  // nothing selected: no chooser
                },
                [&](HWND dialog) {
                    EXPECT_EQ(dialog, colours);
                    selectEntry(dialog, 4);
                    nt::clickButton(h, dialog, 602);
                }},
               choose(200, 0, 0),
               {[&](HWND dialog) {  // a second change of Text: only the last is stored
                   // The first chooser's colour is already applied when the dialog gets its next
                   // turn.
                   EXPECT_EQ(editor.textColor, RGB(200, 0, 0));
                   selectEntry(dialog, 4);
                   nt::clickButton(h, dialog, 602);
               }},
               choose(1, 2, 3),
               {[&](HWND dialog) {
                   EXPECT_EQ(editor.textColor, RGB(1, 2, 3));
                   EXPECT_EQ(stored("Text"), "1");  // nothing stored before Done
                   selectEntry(dialog, 1);
                   nt::clickButton(h, dialog, 602);
               }},
               choose(10, 20, 30),
               {[&](HWND dialog) {
                   EXPECT_EQ(editor.backgroundColor, RGB(10, 20, 30));
                   // A new background colour brings a new brush, and the classes of the three
                   // panes and of the main window all point at it.
                   EXPECT_NE(editor.backgroundBrush, oldBrush);
                   for (HWND window : {offsetPane.window, hexPane.window, asciiPane.window, editor.mainWindow})
                       EXPECT_EQ(classBrush(window), editor.backgroundBrush);
                   // 601 is Done.
                   nt::clickButton(h, dialog, 601);
               }}}));
    menu('V', 'C');
    ASSERT_NE(colours, nullptr);
    EXPECT_FALSE(IsWindow(colours));

    // The stored values are COLORREFs in decimal, red in the low byte: 255 is RGB(255, 0, 0),
    // 16711680 (0xFF0000) is RGB(0, 0, 255), 65280 is RGB(0, 255, 0), 197121 (0x030201) is RGB(1,
    // 2, 3) and 1971210 (0x1E140A) is RGB(10, 20, 30). The three colours left unchanged are
    // written as well.
    EXPECT_EQ(stored("Active Cursor"), "255");
    EXPECT_EQ(stored("Inactive Cursor"), "16711680");
    EXPECT_EQ(stored("Selection"), "65280");
    EXPECT_EQ(stored("Text"), "197121");
    EXPECT_EQ(stored("Background"), "1971210");

    // Column 4 of the top row is a digit cell of the hex pane, drawn with the chosen text and
    // background colours.
    const nw::gdi::DrawnChar* digit = cell(hexPane.window, 4, 0);
    ASSERT_NE(digit, nullptr);
    EXPECT_EQ(digit->text, RGB(1, 2, 3));
    EXPECT_EQ(digit->background, RGB(10, 20, 30));
    // Row 10 lies below the three rows of 40 bytes, where only the background is painted. The
    // expected value puts red in the high byte, the reverse of a COLORREF.
    EXPECT_EQ(h.pixel(hexPane.window, 5, 10 * editor.lineHeight), 0x0A141Eu);  // below the last row
}

// Enter, Escape and the close box each leave the dialog open, because each following step meets
// the same handle.
TEST_F(Colours, KeysAndTheCloseBoxLeaveItOpenAndACancelledChooserChangesNothing) {
    start(sequence(40));
    const HBRUSH oldBrush = editor.backgroundBrush;
    HWND colours = nullptr;
    int chooserRed = -1;
    answerModals({[&](HWND dialog) {
                      colours = dialog;
                      h.key(VK_RETURN, 13);
                  },
                  [&](HWND dialog) {
                      EXPECT_EQ(dialog, colours);
                      h.key(VK_ESCAPE, 27);
                  },
                  [&](HWND dialog) {
                      EXPECT_EQ(dialog, colours);
                      h.closeBox(dialog);
                  },
                  [&](HWND dialog) {
                      EXPECT_EQ(dialog, colours);
                      // A double-click on an entry changes it.
                      HWND list = GetDlgItem(dialog, 600);
                      selectEntry(dialog, 0);
                      // A double-click, a click count of 2, opens the chooser for the selected
                      // entry.
                      h.click(list, 5, 3, be::ButtonLeft, 2);
                  },
                  [&](HWND chooser) {
                      EXPECT_NE(chooser, colours);
                      chooserRed = static_cast<int>(GetDlgItemInt(chooser, cd::IdRed, nullptr, FALSE));
                      // Escape closes the chooser and leaves the colour as it was.
                      h.key(VK_ESCAPE, 27);
                  },
                  [&](HWND dialog) {
                      selectEntry(dialog, 1);
                      nt::clickButton(h, dialog, 602);
                  },
                  [&](HWND chooser) { nt::clickButton(h, chooser, IDCANCEL); },
                  [&](HWND dialog) {
                      EXPECT_EQ(dialog, colours);
                      nt::clickButton(h, dialog, 601);
                  }});
    menu('V', 'C');
    EXPECT_EQ(chooserRed, 255);  // the chooser opened on the active cursor's colour
    EXPECT_EQ(editor.activeCursorColor, activeCursor);
    EXPECT_EQ(editor.backgroundColor, background);
    EXPECT_EQ(editor.backgroundBrush, oldBrush);
    EXPECT_EQ(classBrush(hexPane.window), oldBrush);
}

// Each pass opens the hosted context menu, picks one label, records the title of the window that
// opens and closes that window. The colours dialog closes through Done (601), and the font
// chooser, titled "Font", through Cancel.
TEST_F(Colours, AHostedEditorsContextMenuOpensBothChoosers) {
    WNDCLASSEXA hostClass{};
    hostClass.cbSize = sizeof hostClass;
    hostClass.lpfnWndProc = DefWindowProcA;
    hostClass.lpszClassName = "Host";
    RegisterClassExA(&hostClass);
    HWND host = CreateWindowExA(0, "Host", "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 600, nullptr, nullptr,
                                nullptr, nullptr);
    start(sequence(40), host, WS_CHILD | WS_VISIBLE);
    for (const char* label : {"Change Colors", "Change Font"}) {
        std::string opened;
        bool chosen = false;
        h.onModalIdle([&](HWND modal) {
            if (!chosen) {
                chosen = nt::chooseMenuItem(h, modal, label);
                if (!chosen) h.key(VK_ESCAPE);
                return;
            }
            opened = windowText(modal);
            if (!nt::clickButton(h, modal, 601))
                nt::clickButton(h, modal, IDCANCEL);  // Done, or the font chooser's Cancel
        });
        h.click(hexPane.window, 30, 5, be::ButtonRight);
        h.pump();
        EXPECT_TRUE(chosen) << label;
        EXPECT_EQ(opened, std::string(label) == "Change Colors" ? "Change Colors" : "Font") << label;
    }
}

TEST_F(EditorTest, ANewFontFaceIsStoredAndLaysTheWindowOut) {
    start(sequence(40));
    const HFONT oldFont = editor.font;
    std::string chosenFace;
    // The step picks the first family whose name differs from the stored FontName, selects it with
    // the keys and accepts.
    answerModals({[&](HWND chooser) {
        HWND families = GetDlgItem(chooser, cd::IdFamilies);
        const LRESULT count = SendMessageA(families, LB_GETCOUNT, 0, 0);
        // Without a second family there would be no other face to choose.
        ASSERT_GT(count, 1);
        // Any fixed-pitch face other than the current one.
        char current[64] = "";
        readSetting("FontName", current, sizeof current);
        char face[64] = "";
        int index = 0;
        for (; index < count; ++index) {
            SendMessageA(families, LB_GETTEXT, index, reinterpret_cast<LPARAM>(face));
            if (std::string(face) != current) break;
        }
        chosenFace = face;
        SetFocus(families);
        h.key(VK_HOME);
        for (int i = 0; i < index; ++i) h.key(VK_DOWN);
        nt::clickButton(h, chooser, IDOK);
    }});
    menu('V', 'F');
    ASSERT_FALSE(chosenFace.empty());
    char stored[64] = "";
    ASSERT_TRUE(readSetting("FontName", stored, sizeof stored));
    EXPECT_EQ(chosenFace, stored);
    ASSERT_TRUE(readSetting("FontSize", stored, sizeof stored));
    // A stored size of 0 would mean that no height was written with the face.
    EXPECT_NE(std::atoi(stored), 0);
    EXPECT_NE(editor.font, oldFont);

    HDC dc = GetDC(hexPane.window);
    SelectObject(dc, editor.font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    ReleaseDC(hexPane.window, dc);
    // The character width follows the new font's average width.
    EXPECT_EQ(editor.charWidth, metrics.tmAveCharWidth);
    RECT window;
    GetWindowRect(editor.mainWindow, &window);
    // The window is 75 character widths, three frame widths, a scroll bar and one pixel wide, so a
    // new face changes its width.
    EXPECT_EQ(window.right - window.left,
              75 * editor.charWidth + 3 * GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CYVSCROLL) + 1);
    // Row 1 starts at byte 16, which is 0x10, so its first cells read "10 11 ".
    EXPECT_EQ(text(hexPane.window, 1, 1, 6), "10 11 ");
}

}  // namespace
