// Copy, Cut and Paste through the menu bar, the pane keys and a hosted editor's
// context menu: the clipboard text byte for byte, the paste cases and warnings,
// and the cursor brought into view after a long paste.
#include <cstdio>
#include <cstring>

#include "shell/scroll_bar.h"
#include "tests/app/editor_fixture.h"
#include "testing/dialog_driver.h"

namespace {

namespace nt = nw::testing;

// Sentinel texts, in place of an empty string, let a failed open or a missing CF_TEXT block show
// in a failed expectation instead of passing for an empty copy. The optional blockSize receives
// the clipboard block's allocated size.
std::string clipboardText(SIZE_T* blockSize = nullptr) {
    std::string text;
    if (!OpenClipboard(nullptr)) return "<not opened>";
    HANDLE block = GetClipboardData(CF_TEXT);
    if (const char* memory = block ? static_cast<const char*>(GlobalLock(block)) : nullptr) {
        text = memory;
        if (blockSize) *blockSize = GlobalSize(block);
        GlobalUnlock(block);
    } else {
        text = "<no text>";
    }
    CloseClipboard();
    return text;
}

// The block holds the text with its terminating zero. After SetClipboardData the clipboard owns
// the block, so it is not freed here.
void putOnClipboard(const std::string& text) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

enum class Route { MenuBar, Keys };

class Clipboard : public EditorTest {
protected:
    // Drags over the cells of two columns of a row in the data or ASCII pane: the
    // cursor stays where the drag began, the anchor goes where it ends.
    void select(bool inAscii, int fromColumn, int toColumn, int row = 0) {
        HWND pane = inAscii ? asciiPane.window : hexPane.window;
        const POINT from = inAscii ? asciiCell(fromColumn, row) : dataCell(fromColumn, row);
        const POINT to = inAscii ? asciiCell(toColumn, row) : dataCell(toColumn, row);
        h.drag(pane, from, to);
        h.pump();
    }
    void placeCursor(bool inAscii, int column, int row) {
        const POINT at = inAscii ? asciiCell(column, row) : dataCell(column, row);
        h.click(inAscii ? asciiPane.window : hexPane.window, at.x, at.y);
        h.pump();
    }
    // Runs Copy (C), Cut (T) or Paste (P) from the Edit menu or with its control key.
    void command(char mnemonic, Route route) {
        if (route == Route::MenuBar) {
            menu('E', mnemonic);
            return;
        }
        // Cut is Ctrl+X and Paste is Ctrl+V; any other mnemonic counts as Copy and uses Ctrl+C.
        const char control = mnemonic == 'T' ? 'X' : mnemonic == 'P' ? 'V' : 'C';
        // The character code is the control character that the combination types: for 'V' it is 86
        // - 65 + 1 = 22.
        h.key(control, static_cast<uint32_t>(control - 'A' + 1), be::ModCtrl);
        h.pump();
    }
    // -1 in both anchor fields means no selection; either field set counts as one.
    bool hasSelection() const { return editor.anchorScreenRow != -1 || editor.anchorColumn != -1; }
};

struct CopyCase {
    const char* name;
    Bytes bytes;
    bool octal;
    bool inAscii;
    int fromColumn, toColumn;
    Route route;
    std::string expected;
};

class CopyText : public Clipboard, public ::testing::WithParamInterface<CopyCase> {};

// After Copy the selection is dropped and the document is left unchanged, whichever pane, view or
// route was used.
TEST_P(CopyText, PutsTheSelectionOnTheClipboardAndDropsIt) {
    const CopyCase& c = GetParam();
    start(c.bytes);
    if (c.octal) menu('V', 'O');
    select(c.inAscii, c.fromColumn, c.toColumn);
    ASSERT_TRUE(hasSelection());
    command('C', c.route);
    SIZE_T blockSize = 0;
    EXPECT_EQ(clipboardText(&blockSize), c.expected);
    EXPECT_EQ(blockSize, c.expected.size() + 1);  // the block holds the text and its zero, no more
    EXPECT_FALSE(hasSelection());
    EXPECT_EQ(documentBytes(), c.bytes);
}

// Holds a zero byte, 0xFF, a line feed and 0x07 in one row. Hex gives each byte two lowercase
// digits and a space, so columns 0 to 2 give "00 ff 10 ", and in octal the same bytes give 000,
// 377 and 020. A drag from 6 back to 5 still copies bytes 5 and 6, and a drag from 7 to 14 copies
// only bytes 7 and 8, the last two.
const Bytes sample{0x00, 0xFF, 0x10, 0x41, 0x0A, 0x41, 0x00, 0x42, 0x07};
const CopyCase copyCases[] = {
    {"Hex", sample, false, false, 0, 2, Route::Keys, "00 ff 10 "},
    {"Octal", sample, true, false, 0, 2, Route::MenuBar, "000 377 020 "},
    {"AsciiLineFeed", sample, false, true, 3, 4, Route::Keys, "A\n"},
    {"AsciiStopsAtAZeroByte", sample, false, true, 5, 7, Route::MenuBar, "A"},
    {"AdjacentBytesDraggedBackwards", sample, false, false, 6, 5, Route::Keys, "41 00 "},
    // The far end lies in the cells after the last byte: only the document's bytes go.
    {"FarEndPastTheLastByte", sample, false, false, 7, 14, Route::Keys, "42 07 "},
};
INSTANTIATE_TEST_SUITE_P(Clipboard, CopyText, ::testing::ValuesIn(copyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each byte gives three characters, so 100000 bytes give 300000. Only every 997th byte is
// compared, to keep the test short.
TEST_F(Clipboard, CopiesALongSelectionWhole) {
    const Bytes bytes = sequence(100000);
    start(bytes);
    // Dragging from column 1 back to column 0 leaves the cursor at 1 and the anchor at 0. Moving
    // the cursor to the last offset then stretches the selection over the whole document without a
    // drag across pages.
    select(false, 1, 0);          // the anchor in the first cell
    editor.cursorOffset = 99999;  // the cursor far below it
    command('C', Route::MenuBar);
    const std::string text = clipboardText();
    ASSERT_EQ(text.size(), 300000u);
    for (size_t i = 0; i < bytes.size(); i += 997) {
        char expected[4];
        std::snprintf(expected, sizeof expected, "%02x ", bytes[i]);
        ASSERT_EQ(text.substr(3 * i, 3), expected) << "byte " << i;
    }
    // The last byte's expected "9f" is 99999 modulo 256, which is 159.
    EXPECT_EQ(text.substr(3 * 99999), "9f ");
}

TEST_F(Clipboard, CutRemovesTheBytesWhoseTextReachedTheClipboard) {
    start(sequence(40));
    select(false, 5, 6);
    command('T', Route::Keys);
    EXPECT_EQ(clipboardText(), "05 06 ");
    EXPECT_EQ(editor.document.size, 38);
    // With bytes 5 and 6 cut, the rest move up two places: the size is 38, and the byte that was 7
    // now sits at offset 5.
    EXPECT_EQ(documentBytes()[5], 7);
    EXPECT_FALSE(hasSelection());
    // In the hex pane, byte 5 of the top row starts at text column 1 + 3 * 5 = 16, so the six
    // characters there show the bytes that moved up.
    EXPECT_EQ(text(hexPane.window, 1 + 3 * 5, 0, 6), "07 08 ");

    // From the ASCII pane the text ends at a zero byte: the bytes after it could
    // not reach the clipboard, so none are removed.
    select(true, 0, 2);
    command('T', Route::MenuBar);
    EXPECT_EQ(clipboardText(), "");
    EXPECT_EQ(editor.document.size, 38);
    EXPECT_FALSE(hasSelection());
    // Columns 1 to 3 now hold bytes 1, 2 and 3, none of them zero, so all three reach the
    // clipboard and the size drops from 38 to 35.
    select(true, 1, 3);
    command('T', Route::MenuBar);
    EXPECT_EQ(clipboardText(), "\1\2\3");
    EXPECT_EQ(editor.document.size, 35);
}

TEST_F(Clipboard, CutKeepsTheBytesWhenTheClipboardIsHeldElsewhere) {
    start(sequence(40));
    putOnClipboard("before");
    select(false, 5, 6);
    // A plain STATIC window is enough to hold the clipboard open.
    HWND other = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(OpenClipboard(other));  // another window holds it open
    // The editor cannot open the clipboard while the other window holds it. Cut then leaves the
    // bytes, the selection and the old clipboard text as they were.
    command('T', Route::Keys);
    CloseClipboard();
    EXPECT_EQ(documentBytes(), sequence(40));
    EXPECT_TRUE(hasSelection());
    EXPECT_EQ(clipboardText(), "before");
}

struct PasteCase {
    const char* name;
    bool octal;
    bool inAscii;
    int cursor;  // a column of the top row
    std::string text;
    Bytes expected;  // the first six bytes afterwards
    int expectedCursor;
    const char* warning;  // null when none shows
};

class Paste : public Clipboard, public ::testing::WithParamInterface<PasteCase> {};

// Every case starts from the same six bytes with the cursor on the top row, so the cursor's column
// equals its offset. A warning box is answered with OK and recorded.
TEST_P(Paste, OverwritesInPlaceOrWarns) {
    const PasteCase& c = GetParam();
    start(Bytes{0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5});
    if (c.octal) menu('V', 'O');
    placeCursor(c.inAscii, c.cursor, 0);
    putOnClipboard(c.text);
    nt::MessageBoxRecorder boxes;
    answerModals({[&](HWND box) { nt::clickButton(h, box, IDOK); }});
    command('P', c.inAscii ? Route::MenuBar : Route::Keys);
    EXPECT_EQ(documentBytes(), c.expected);
    EXPECT_EQ(editor.cursorOffset, c.expectedCursor);
    EXPECT_EQ(editor.cursorColumn, c.expectedCursor);
    if (!c.warning) {
        EXPECT_TRUE(boxes.shown().empty());
        return;
    }
    ASSERT_FALSE(boxes.shown().empty());
    const nt::MessageBoxRecord& box = boxes.shown().front();
    EXPECT_EQ(box.text, c.warning);
    EXPECT_EQ(box.caption, "Invalid data");
    EXPECT_EQ(box.type, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_EQ(box.owner, nullptr);
}

const char* const badHex = "Invalid Hex string.  Paste in ASCII window";
const char* const badOctal = "Invalid Octal string.  Paste in ASCII window.";
// Hex and octal text overwrites from the cursor without growing the document: "41 42 43" at column
// 1 fills offsets 1 to 3 and leaves the cursor at 4, and octal "101 012" is 0x41 and 0x0A. Empty
// or blank text is invalid in the hex and octal views. In the ASCII pane, empty text changes
// nothing and blanks are written as spaces. At offset 6, past the last byte, nothing is written,
// and from offset 3 only three of the ten characters fit.
const PasteCase pasteCases[] = {
    {"Hex", false, false, 1, "41 42 43", Bytes{0xA0, 0x41, 0x42, 0x43, 0xA4, 0xA5}, 4, nullptr},
    {"Octal", true, false, 0, "101 012", Bytes{0x41, 0x0A, 0xA2, 0xA3, 0xA4, 0xA5}, 2, nullptr},
    {"InvalidHex", false, false, 0, "4g", Bytes{0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5}, 0, badHex},
    {"InvalidOctal", true, false, 0, "101 9", Bytes{0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5}, 0, badOctal},
    {"EmptyHex", false, false, 0, "", Bytes{0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5}, 0, badHex},
    {"BlanksInHex", false, false, 0, "   ", Bytes{0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5}, 0, badHex},
    {"BlanksInOctal", true, false, 0, " \t ", Bytes{0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5}, 0, badOctal},
    {"TextInAscii", false, true, 2, "4g", Bytes{0xA0, 0xA1, '4', 'g', 0xA4, 0xA5}, 4, nullptr},
    {"EmptyInAscii", false, true, 2, "", Bytes{0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5}, 2, nullptr},
    {"BlanksInAscii", false, true, 2, "  ", Bytes{0xA0, 0xA1, ' ', ' ', 0xA4, 0xA5}, 4, nullptr},
    {"AtTheEnd", false, false, 6, "41 42", Bytes{0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5}, 6, nullptr},
    {"TenBytesThreeBeforeTheEnd", false, true, 3, "0123456789", Bytes{0xA0, 0xA1, 0xA2, '0', '1', '2'}, 6, nullptr},
};
INSTANTIATE_TEST_SUITE_P(Clipboard, Paste, ::testing::ValuesIn(pasteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The 2501-character text overwrites the first 2501 dots and stops there, so byte 2501 is still a
// dot and the cursor lands just after the text.
TEST_F(Clipboard, PastesALongTextWholeAndLeavesTheSelectionAlone) {
    start(Bytes(3000, 0x2E));
    select(true, 0, 3);
    const std::string text(2500, 'x');
    putOnClipboard(text + "y");
    placeCursor(true, 0, 0);
    command('P', Route::Keys);
    const Bytes bytes = documentBytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 2502), text + "y.");
    EXPECT_EQ(editor.cursorOffset, 2501);
}

struct ScrollCase {
    const char* name;
    int length;  // of the text pasted at offset 0
    int topRow;
    int cursorScreenRow;
};

class PasteBelowTheView : public Clipboard, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(PasteBelowTheView, ScrollsOnlyPastTheFirstByteBelowThePage) {
    const ScrollCase& c = GetParam();
    start(Bytes(2000, 0x2E));  // 125 rows and the end row
    // 2000 bytes at 16 to a row make 125 rows. A bottomRow of 25 means rows 0 to 24 fill the page
    // at first.
    ASSERT_EQ(editor.bottomRow, 25);
    placeCursor(true, 0, 0);
    putOnClipboard(std::string(static_cast<size_t>(c.length), 'x'));
    command('P', Route::Keys);
    EXPECT_EQ(editor.cursorOffset, c.length);
    EXPECT_EQ(editor.topRow, c.topRow);
    // The cursor's row is length / 16 and its column is length % 16.
    EXPECT_EQ(editor.cursorRow, c.length / 16);
    EXPECT_EQ(editor.cursorScreenRow, c.cursorScreenRow);
    EXPECT_EQ(editor.cursorColumn, c.length % 16);
    // The scroll bar follows the new top row.
    EXPECT_EQ(GetScrollPos(editor.mainWindow, SB_VERT), scrollPosForRow(editor.topRow, editor.document.rowCount));
    if (c.cursorScreenRow < editor.visibleRows) {  // the partly visible row below the page shows nothing
        // The ASCII pane draws column c at text column c + 1. The active cursor's colour there
        // shows that the cursor is drawn where the model puts it.
        EXPECT_EQ(backgroundAt(asciiPane.window, c.length % 16 + 1, c.cursorScreenRow), activeCursor);
    }
}

// A 400-byte paste puts the cursor at row 25, column 0, the first byte below the page, and the
// view stays put with the cursor on screen row 25. 401 bytes put it at column 1 of that row, which
// scrolls row 25 to the top. 1990 bytes reach row 124, column 6. The top row stops at 101, a page
// of 25 rows before the 126 rows counting the end row, which leaves the cursor on screen row 23.
const ScrollCase scrollCases[] = {
    {"FirstByteBelowThePageStays", 400, 0, 25},
    {"OneFurtherScrollsItToTheTop", 401, 25, 0},
    {"NearTheEndStopsAtTheLastPage", 1990, 101, 23},
};
INSTANTIATE_TEST_SUITE_P(Clipboard, PasteBelowTheView, ::testing::ValuesIn(scrollCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The editor is created as a visible child of a plain top-level host window, and as such it offers
// the context menu used below.
class HostedClipboard : public Clipboard {
protected:
    void SetUp() override {
        WNDCLASSEXA hostClass{};
        hostClass.cbSize = sizeof hostClass;
        hostClass.lpfnWndProc = DefWindowProcA;
        hostClass.lpszClassName = "Host";
        RegisterClassExA(&hostClass);
        host = CreateWindowExA(0, "Host", "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 600, nullptr, nullptr,
                               nullptr, nullptr);
        start(sequence(40), host, WS_CHILD | WS_VISIBLE);
    }
    void fromContextMenu(HWND pane, const char* label) {
        bool chosen = false;
        // On each idle turn of the popup menu the item is tried once. If it cannot be chosen,
        // Escape closes the menu so that the pump returns, and the expectation below reports the
        // label.
        h.onModalIdle([&](HWND popup) {
            if (!chosen) chosen = nt::chooseMenuItem(h, popup, label);
            if (!chosen) h.key(VK_ESCAPE);
        });
        h.click(pane, 30, 5, be::ButtonRight);
        h.pump();
        EXPECT_TRUE(chosen) << label;
    }
    HWND host = nullptr;
};

// The Cut removes byte 4, so the document shrinks to 39 bytes before "ff fe" overwrites offsets 0
// and 1.
TEST_F(HostedClipboard, ContextMenuCopiesCutsAndPastes) {
    select(false, 2, 3);
    fromContextMenu(hexPane.window, "Copy");
    EXPECT_EQ(clipboardText(), "02 03 ");
    EXPECT_FALSE(hasSelection());

    select(true, 4, 4);
    fromContextMenu(asciiPane.window, "Cut");
    EXPECT_EQ(clipboardText(), "\x04");
    EXPECT_EQ(editor.document.size, 39);

    putOnClipboard("ff fe");
    placeCursor(false, 0, 0);
    fromContextMenu(hexPane.window, "Paste");
    EXPECT_EQ(documentBytes()[0], 0xFF);
    EXPECT_EQ(documentBytes()[1], 0xFE);
    EXPECT_EQ(editor.cursorOffset, 2);
}

}  // namespace
