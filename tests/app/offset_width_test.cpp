// The offset pane is as wide as the document's largest row offset needs, and the
// other panes and the main window follow it through every change of length,
// view and font; no offset label is ever cut by the pane's edge.
#include <cstdio>

#include "comdlg/dialog_ids.h"
#include "tests/app/editor_fixture.h"
#include "testing/dialog_driver.h"

namespace {

namespace nt = nw::testing;
namespace cd = nw::comdlg;

// Adds pane-geometry and label checks to EditorTest; each test starts a document of a chosen
// length, drives it through h, menus and modal answers, and then checks the layout.
class OffsetWidth : public EditorTest {
protected:
    // A pane's rectangle in the main window's client coordinates.
    static RECT paneRect(HWND pane) {
        RECT rect;
        GetWindowRect(pane, &rect);
        POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
        // ScreenToClient converts one point at a time, so each corner is converted separately; the
        // result can then be compared with the main window's client origin.
        ScreenToClient(editor.mainWindow, &corners[0]);
        ScreenToClient(editor.mainWindow, &corners[1]);
        return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }

    // Panes side by side, the offset pane wide enough for its digits, the window around them.
    void expectLayout(int digits) {
        const int cw = editor.charWidth;
        const RECT offset = paneRect(offsetPane.window);
        const RECT data = paneRect(hexPane.window);
        const RECT ascii = paneRect(asciiPane.window);
        EXPECT_EQ(offset.left, 0);
        // The offset pane gets two widths beyond its digits, and labels start at position 1; for
        // example, five digits at a width of 8 pixels gives 56 pixels.
        EXPECT_EQ(offset.right - offset.left, (digits + 2) * cw);
        EXPECT_EQ(data.left, offset.right);
        // 50 = 16 × 3 + 2 and 66 = 16 × 4 + 2, so the data pane changes width with the view, but
        // its left edge still follows the offset pane.
        EXPECT_EQ(data.right - data.left, (editor.octalMode ? 66 : 50) * cw);
        EXPECT_EQ(ascii.left, data.right);
        EXPECT_EQ(ascii.right - ascii.left, 19 * cw);
        RECT window;
        GetWindowRect(editor.mainWindow, &window);
        // The outer width is the panes' right edge plus three frame widths, the scroll bar and one
        // pixel, so a wider offset pane must also widen the window.
        EXPECT_EQ(window.right - window.left,
                  ascii.right + 3 * GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CYVSCROLL) + 1);
    }

    // Every label of the page reads in full: the right digits, none of them cut.
    void expectWholeLabels() {
        const int rows = editor.bottomRow - editor.topRow;
        ASSERT_GT(rows, 0);
        for (int screenRow = 0; screenRow < rows; ++screenRow) {
            char label[16];
            const int length =
                std::snprintf(label, sizeof label, "%4X", static_cast<unsigned>(editor.topRow + screenRow) * 16);
            EXPECT_EQ(text(offsetPane.window, 1, screenRow, length), label) << "screen row " << screenRow;
            for (int i = 0; i < length; ++i) {
                const nw::gdi::DrawnChar* drawn = cell(offsetPane.window, 1 + i, screenRow);
                ASSERT_NE(drawn, nullptr) << label << " position " << i;
                // A glyph squeezed by the pane's edge would be drawn in a cell narrower than one
                // character width.
                EXPECT_EQ(drawn->cell.right - drawn->cell.left, editor.charWidth)
                    << label << ": character " << i << " is cut";
            }
        }
    }

    void insertZeros(const char* count) {
        // The answer is registered before the menu command opens the dialog, so it runs inside
        // that dialog's modal loop.
        answerModals({[&](HWND dialog) {
            nt::typeInto(h, GetDlgItem(dialog, 700), count);
            nt::clickButton(h, dialog, 701);
        }});
        menu('E', 'I');
    }

    void open(const std::string& chosen) {
        answerModals({[&](HWND) {
            h.type(chosen);
            h.key(VK_RETURN, 13);
        }});
        menu('F', 'O');
    }
};

// size is the document length in bytes, digits is the expected label width, and lastLabel is the
// label on the last row of the last page.
struct WidthCase {
    const char* name;
    int size;
    int digits;
    const char* lastLabel;
};

class LargestOffset : public OffsetWidth, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(LargestOffset, SetsTheOffsetPaneWidth) {
    const WidthCase& c = GetParam();
    start(Bytes(static_cast<size_t>(c.size)));
    expectLayout(c.digits);
    expectWholeLabels();
    press(VK_END);  // the last page, with the largest offset on its last row
    expectWholeLabels();
    EXPECT_EQ(text(offsetPane.window, 1, editor.bottomRow - editor.topRow - 1, c.digits), c.lastLabel);
    menu('V', 'O');
    expectLayout(c.digits);
    expectWholeLabels();
}

// The end position has its own row, so 0xFFF5 bytes end on row offset 0xFFF0 (four digits), while
// 0x10000 bytes need a row at 0x10000 (five digits).
const WidthCase widthCases[] = {
    {"four_digits_keep_six_widths", 0xFFF5, 4, "FFF0"},
    {"five_digits", 0x10000, 5, "10000"},
    {"seven_digits", 0x1000000, 7, "1000000"},
};
INSTANTIATE_TEST_SUITE_P(Offsets, LargestOffset, ::testing::ValuesIn(widthCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OffsetWidth, FollowsInsertAndDeleteAcrossFourDigits) {
    start(Bytes(0xFFF0));  // the end position's row is the last four-digit one
    expectLayout(4);
    RECT before;
    GetWindowRect(editor.mainWindow, &before);

    // Sixteen more zeros make 0x10000 bytes, which moves the end position's row to offset 0x10000
    // and the pane to five digits.
    insertZeros("16");
    expectLayout(5);
    press(VK_END);
    expectWholeLabels();
    EXPECT_EQ(text(offsetPane.window, 1, 24, 5), "10000");

    press(VK_HOME);
    // Selecting and deleting the first row's 16 bytes brings the document back to 0xFFF0 bytes.
    h.drag(hexPane.window, dataCell(0, 0), dataCell(15, 0));
    h.pump();
    press(VK_DELETE);
    expectLayout(4);
    RECT after;
    GetWindowRect(editor.mainWindow, &after);
    // Both the window's width and its left edge return to their values before the insert.
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.left, before.left);
}

TEST_F(OffsetWidth, FollowsTheOpenedDocument) {
    const std::string large = folder / "large.bin";
    writeBytes(large, Bytes(0x123456));
    start(Bytes{1, 2, 3});
    expectLayout(4);
    open(large);
    // 0x123456 bytes end on row offset 0x123450, which needs six digits.
    ASSERT_EQ(editor.document.size, 0x123456);
    expectLayout(6);
    press(VK_END);
    expectWholeLabels();
    open(path());
    expectLayout(4);
}

TEST_F(OffsetWidth, FollowsADocumentOpenedBeforeTheWindowShows) {
    const std::string large = folder / "large.bin";
    writeBytes(large, Bytes(0x10010));
    // The answer is queued before the window exists, because the open dialog appears while
    // createMainWindow runs with an empty file name.
    answerModals({[&](HWND) {
        h.type(large);
        h.key(VK_RETURN, 13);
    }});
    ASSERT_EQ(
        createMainWindow(nullptr, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, GetModuleHandleA(nullptr), ""), 1);
    h.pump();
    ASSERT_EQ(editor.document.size, 0x10010);
    // 0x10010 bytes end on row offset 0x10010, five digits.
    expectLayout(5);
    press(VK_END);
    expectWholeLabels();
}

TEST_F(OffsetWidth, FollowsANewFontSize) {
    start(Bytes(0x20000));
    answerModals({[&](HWND chooser) {
        nt::typeInto(h, GetDlgItem(chooser, cd::IdSizeField), "24");
        nt::clickButton(h, chooser, IDOK);
    }});
    const int oldWidth = editor.charWidth;
    menu('V', 'F');
    // Checking that the width really changed makes sure the layout below is measured with the new
    // font.
    ASSERT_NE(editor.charWidth, oldWidth);
    expectLayout(5);
    press(VK_END);
    expectWholeLabels();
}

}  // namespace
