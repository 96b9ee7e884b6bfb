// What the panes show: rows, cursor cells and the selection, read back as the
// characters and colours drawn on the headless display.
#include <gtest/gtest.h>

#include <string>

#include "panes/panes.h"
#include "panes/rendering.h"
#include "testing/harness.h"
#include "unit/document_fixture.h"

namespace {

// Renders document rows, the cursor and the selection into three child windows of a real frame,
// then reads the result back through the harness, which records each drawn character with its text
// and background colour. The fixture creates the frame and panes, measures a fixed-pitch font and
// reloads the global editor with it. Tests draw rows with drawAllRows, paint a cursor or selection
// on top, then probe single cells with at, text and look. The five colours differ, so lookOf can
// tell normal text, active and inactive cursor cells and the selection apart.
const COLORREF textColor = RGB(0x20, 0x21, 0x22);
const COLORREF backgroundColor = RGB(0x40, 0x41, 0x42);
const COLORREF activeColor = RGB(0x60, 0x61, 0x62);
const COLORREF inactiveColor = RGB(0x80, 0x81, 0x82);
const COLORREF selectionColor = RGB(0xA0, 0xA1, 0xA2);

// Mixed covers a cell whose colours match no single look, or a run of cells whose looks differ.
enum class Look { Normal, Active, Inactive, Selected, Missing, Mixed };

// The panes need only a window to draw into, so every message goes to the default handler.
LRESULT CALLBACK plainPaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

class Rendering : public ::testing::Test {
protected:
    // Creates the frame and three side-by-side child panes held in the global pane objects, then
    // pumps messages before any drawing. The font's metrics set the cell size that every position
    // probe multiplies by, so the asserts stop a test whose font could not be measured.
    void SetUp() override {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = plainPaneProc;
        windowClass.lpszClassName = "RenderingTestPane";
        RegisterClassExA(&windowClass);
        frame = CreateWindowExA(0, "RenderingTestPane", "Rendering", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1000, 600,
                                nullptr, nullptr, nullptr, nullptr);
        offsetPane.window = child(0, 60);
        hexPane.window = child(60, 560);
        asciiPane.window = child(620, 200);
        h.pump();

        font = CreateFontA(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FIXED_PITCH, "Courier New");
        HDC context = GetDC(frame);
        SelectObject(context, font);
        TEXTMETRICA metrics{};
        GetTextMetricsA(context, &metrics);
        ReleaseDC(frame, context);
        charWidth = metrics.tmAveCharWidth;
        // Rows are spaced by height plus external leading, and at() uses the same value to find a
        // row's centre.
        lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
        ASSERT_GT(charWidth, 0);
        ASSERT_GT(lineHeight, 0);
        // Forty counting bytes, values 1 to 40, fill rows 0 and 1 and half of row 2 for tests that
        // load nothing of their own.
        load(countingBytes(40));
    }

    // A fresh editor on the bytes, with this fixture's font, metrics and colours.
    void load(const std::vector<unsigned char>& bytes, long long spare = 1024) {
        // loadDocument replaces the editor state, so the font, metrics and colours are set again
        // after every load.
        loadDocument(bytes, spare);
        editor.font = font;
        editor.charWidth = charWidth;
        editor.lineHeight = lineHeight;
        editor.textColor = textColor;
        editor.backgroundColor = backgroundColor;
        editor.activeCursorColor = activeColor;
        editor.inactiveCursorColor = inactiveColor;
        editor.selectionColor = selectionColor;
    }

    // Clears the global pane handles so later code does not draw into this fixture's windows.
    void TearDown() override { offsetPane.window = hexPane.window = asciiPane.window = nullptr; }

    HWND child(int x, int width) {
        return CreateWindowExA(0, "RenderingTestPane", "", WS_CHILD | WS_VISIBLE, x, 0, width, 500, frame, nullptr,
                               nullptr, nullptr);
    }

    // Draws rows the way the paint handlers do: font and normal colours already chosen.
    void drawRows(void (*draw)(int, HDC, int, int), HWND pane, int firstRow, int rows) {
        HDC context = GetDC(pane);
        SelectObject(context, editor.font);
        SetTextColor(context, editor.textColor);
        SetBkColor(context, editor.backgroundColor);
        // Screen row k shows document row firstRow plus k.
        for (int screenRow = 0; screenRow < rows; ++screenRow) draw(firstRow + screenRow, context, screenRow, 1);
        ReleaseDC(pane, context);
    }

    // Painting over the panes forgets what was drawn there.
    void clearPanes() {
        for (HWND pane : {offsetPane.window, hexPane.window, asciiPane.window}) {
            HDC context = GetDC(pane);
            RECT client{};
            GetClientRect(pane, &client);
            FillRect(context, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            ReleaseDC(pane, context);
        }
    }

    void drawAllRows(int rows = 4) {
        drawRows(drawOffsetRow, offsetPane.window, editor.topRow, rows);
        drawRows(drawDataRow, hexPane.window, editor.topRow, rows);
        drawRows(drawAsciiRow, asciiPane.window, editor.topRow, rows);
    }

    // Probes the centre of a character position, where position 0 is the pane's first character
    // column. In hex, byte column c starts at position 3c + 1.
    const nw::gdi::DrawnChar* at(HWND pane, int screenRow, int position) const {
        return h.charAt(pane, position * editor.charWidth + editor.charWidth / 2,
                        screenRow * editor.lineHeight + editor.lineHeight / 2);
    }

    // The characters drawn from position on, up to the first cell with nothing drawn
    // (and never more than a row of any pane holds).
    std::string text(HWND pane, int screenRow, int position = 1) const {
        std::string shown;
        // The cap of 80 exceeds the 64 characters of an octal data row.
        for (const nw::gdi::DrawnChar* c; shown.size() < 80 && (c = at(pane, screenRow, position)) != nullptr;
             ++position)
            shown += static_cast<char>(c->ch);
        return shown;
    }

    static Look lookOf(const nw::gdi::DrawnChar* c) {
        if (c == nullptr) return Look::Missing;
        if (c->text == textColor && c->background == backgroundColor) return Look::Normal;
        // Highlighted cells draw their text in the normal background colour, so any other text
        // colour is Mixed, and the background then names the highlight.
        if (c->text != backgroundColor) return Look::Mixed;
        if (c->background == activeColor) return Look::Active;
        if (c->background == inactiveColor) return Look::Inactive;
        if (c->background == selectionColor) return Look::Selected;
        return Look::Mixed;
    }

    // The look shared by count cells from position on, or Mixed.
    Look look(HWND pane, int screenRow, int position, int count = 1) const {
        Look first = lookOf(at(pane, screenRow, position));
        for (int k = 1; k < count; ++k)
            if (lookOf(at(pane, screenRow, position + k)) != first) return Look::Mixed;
        return first;
    }

    nw::testing::Harness h;
    HWND frame = nullptr;
    HFONT font = nullptr;
    int charWidth = 0;
    int lineHeight = 0;
};

}  // namespace

TEST_F(Rendering, RowsShowOffsetLabelsDigitCellsAndCharacters) {
    // Labels are lowercase hexadecimal offsets, right-aligned in four characters and widening to
    // five at 0x10000 (row 4096). Hex cells are two digits and a space, octal cells three digits
    // and a space, and bytes outside 0x20 to 0x7E show as dots. Rows past the data draw spaces
    // rather than nothing, so text() reads their full width; with 32 bytes, row 2 holds only the
    // end position.
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
        int octalMode, row;
        std::string offsets, data, characters;
    } cases[] = {
        {"first row", countingBytes(20), 0, 0, "   0", "01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 10 ",
         "................"},
        {"short last row, hex", countingBytes(20), 0, 1, "  10", "11 12 13 14 " + std::string(36, ' '),
         "...." + std::string(12, ' ')},
        {"short last row, octal", countingBytes(20), 1, 1, "  10", "021 022 023 024 " + std::string(48, ' '),
         "...." + std::string(12, ' ')},
        {"characters",
         {0x41, 0x7F, 0x0A, 0xC8, 0x20, 0x7E},
         0,
         0,
         "   0",
         "41 7f 0a c8 20 7e " + std::string(30, ' '),
         "A... ~" + std::string(10, ' ')},
        {"row kept for the end position", countingBytes(32), 0, 2, "  20", std::string(48, ' '), std::string(16, ' ')},
        {"wide label", countingBytes(20), 0, 4096, "10000", std::string(48, ' '), std::string(16, ' ')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.bytes);
        editor.octalMode = c.octalMode;
        editor.topRow = c.row;
        // Clearing first stops a longer row from the previous case showing past the end of this
        // case's text.
        clearPanes();
        drawAllRows(1);
        EXPECT_EQ(text(offsetPane.window, 0), c.offsets);
        EXPECT_EQ(text(hexPane.window, 0), c.data);
        EXPECT_EQ(text(asciiPane.window, 0), c.characters);
        // A plain row carries no highlight, so every data position reads Normal.
        EXPECT_EQ(look(hexPane.window, 0, 1, static_cast<int>(c.data.size())), Look::Normal);
        EXPECT_EQ(look(offsetPane.window, 0, 0), Look::Missing) << "position 0 is a margin";
    }
}

TEST_F(Rendering, CursorIsOneDigitWhileTypingAndTheWholeByteOtherwise) {
    load({0, 0, 0, 0, 0, 0x3C, 0});
    // Byte 5's hex cell starts at position 16: three positions per cell plus the one-position
    // margin.
    const int cell = 3 * 5 + 1;
    // While the data pane is active, only the digit being typed is lit, and digit 2 in hex falls
    // on the last digit. The inactive copy, and the whole ASCII-pane cursor case, light every
    // digit of the cell but never its trailing space.
    const struct {
        const char* name;
        int activePane, octalMode, digit;
        int dataFrom, dataCount;  // the highlighted data-pane positions; 0 for none
        Look data, ascii;
    } cases[] = {
        {"data pane, second digit", 0, 0, 1, cell + 1, 1, Look::Active, Look::Inactive},
        {"data pane, first digit", 0, 0, 0, cell, 1, Look::Active, Look::Inactive},
        {"ASCII pane", 2, 0, 1, cell, 2, Look::Inactive, Look::Active},
        {"digit left over from octal draws as the last", 0, 0, 2, cell + 1, 1, Look::Active, Look::Inactive},
        {"octal, third digit", 0, 1, 2, 4 * 5 + 1 + 2, 1, Look::Active, Look::Inactive},
        {"octal, ASCII pane", 2, 1, 0, 4 * 5 + 1, 3, Look::Inactive, Look::Active},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor.activePane = c.activePane;
        editor.octalMode = c.octalMode;
        drawAllRows(1);
        drawCursor(0, 5, 5, c.digit);

        // In octal, byte 5's cell starts at position 21 and spans four positions; in hex it starts
        // at 16 and spans three.
        int width = c.octalMode ? 4 : 3;
        int first = width * 5 + 1;
        for (int position = first; position < first + width; ++position) {
            bool lit = c.dataCount > 0 && position >= c.dataFrom && position < c.dataFrom + c.dataCount;
            EXPECT_EQ(look(hexPane.window, 0, position), lit ? c.data : Look::Normal) << "position " << position;
        }
        // Highlighting changes only colours: 0x3C still reads as 3c, or 074 in octal.
        EXPECT_EQ(text(hexPane.window, 0, first).substr(0, width), c.octalMode ? "074 " : "3c ");
        EXPECT_EQ(look(hexPane.window, 0, first - 1), Look::Normal);
        EXPECT_EQ(look(asciiPane.window, 0, 6), c.ascii);
        EXPECT_EQ(text(asciiPane.window, 0, 6).substr(0, 1), "<");
        EXPECT_EQ(look(asciiPane.window, 0, 5), Look::Normal);
        EXPECT_EQ(look(offsetPane.window, 0, 1, 4), Look::Inactive) << "the whole label, never active";

        // Erasing must return every lit position, the ASCII cell and the offset label to the
        // normal look.
        eraseCursor(0, 5, 5, c.digit);
        EXPECT_EQ(look(hexPane.window, 0, first, width - 1), Look::Normal);
        EXPECT_EQ(look(asciiPane.window, 0, 6), Look::Normal);
        EXPECT_EQ(look(offsetPane.window, 0, 1, 4), Look::Normal);
    }
}

TEST_F(Rendering, SelectionHighlightsTheGapsInsideARowOnly) {
    // Byte 46, value 0x2f, is row 2 column 14 and starts at hex position 43.
    load(countingBytes(80));
    const struct {
        const char* name;
        int cursorRow, cursorColumn, anchorRow, anchorColumn;
    } directions[] = {{"cursor first", 2, 14, 3, 1}, {"anchor first", 3, 1, 2, 14}};
    for (const auto& d : directions) {
        SCOPED_TRACE(d.name);
        drawAllRows();
        // With topRow 0, the screen row equals the document row.
        editor.cursorScreenRow = editor.cursorRow = d.cursorRow;
        editor.cursorColumn = d.cursorColumn;
        editor.cursorOffset = d.cursorRow * 16 + d.cursorColumn;
        editor.anchorScreenRow = d.anchorRow;
        editor.anchorColumn = d.anchorColumn;
        // Both directions cover row 2 column 14 to row 3 column 1, so they must light the same
        // cells.
        paintSelection();

        EXPECT_EQ(look(hexPane.window, 2, 42), Look::Normal) << "the space before the range";
        EXPECT_EQ(look(hexPane.window, 2, 43, 5), Look::Selected) << "columns 14 and 15 with the gap";
        EXPECT_EQ(look(hexPane.window, 2, 48), Look::Normal) << "no space after a row's last cell";
        EXPECT_EQ(look(hexPane.window, 3, 1, 5), Look::Selected) << "columns 0 and 1 with the gap";
        EXPECT_EQ(look(hexPane.window, 3, 6), Look::Normal) << "no space after the range";
        EXPECT_EQ(text(hexPane.window, 2, 43).substr(0, 5), "2f 30");
        EXPECT_EQ(look(asciiPane.window, 2, 14), Look::Normal);
        EXPECT_EQ(look(asciiPane.window, 2, 15, 2), Look::Selected);
        EXPECT_EQ(look(asciiPane.window, 3, 1, 2), Look::Selected);
        EXPECT_EQ(look(asciiPane.window, 3, 3), Look::Normal);

        unpaintSelection();
        EXPECT_EQ(look(hexPane.window, 2, 43, 5), Look::Normal);
        EXPECT_EQ(look(hexPane.window, 3, 1, 5), Look::Normal);
        EXPECT_EQ(look(asciiPane.window, 2, 15, 2), Look::Normal);
        EXPECT_EQ(look(asciiPane.window, 3, 1, 2), Look::Normal);
    }
}

TEST_F(Rendering, OneCellSelectionIsItsDigitsOnly) {
    drawAllRows();
    // Cursor and anchor sit on the same cell, column 3 of screen row 0, which starts at hex
    // position 10.
    editor.cursorOffset = editor.cursorColumn = 3;
    editor.anchorScreenRow = 0;
    editor.anchorColumn = 3;
    paintSelection();
    EXPECT_EQ(look(hexPane.window, 0, 10, 2), Look::Selected);
    EXPECT_EQ(look(hexPane.window, 0, 12), Look::Normal);
    EXPECT_EQ(look(hexPane.window, 0, 9), Look::Normal);
}

TEST_F(Rendering, CellsOutsideTheBufferDrawBlank) {
    load(countingBytes(16), 0);  // two rows, 32 bytes of buffer
    char cell[8];
    // With 16 the cell is three characters, and with 8 it is four. Offset 16 is the end position's
    // spare byte inside the buffer and shows its zero, while offsets 32 and -1 lie outside the
    // 32-byte buffer and give spaces.
    cellText(16, cell, 16);
    EXPECT_STREQ(cell, "00 ") << "the spare byte of the end position";
    cellText(32, cell, 16);
    EXPECT_STREQ(cell, "   ");
    cellText(-1, cell, 8);
    EXPECT_STREQ(cell, "    ");

    // A cursor and a selection reaching past the buffer, as a stale page can leave them.
    drawAllRows();
    // Offset 35 lies past the buffer, so the cursor at row 2, column 3 (hex position 10, ASCII
    // position 4) draws a blank cell that still carries the active colour.
    drawCursor(2, 3, 35, 0);
    EXPECT_EQ(text(hexPane.window, 2, 10).substr(0, 1), " ");
    EXPECT_EQ(look(hexPane.window, 2, 10), Look::Active);
    EXPECT_EQ(text(asciiPane.window, 2, 4).substr(0, 1), " ");
    editor.cursorOffset = 30;
    editor.cursorScreenRow = 1;
    editor.cursorColumn = 14;
    editor.anchorScreenRow = 3;
    editor.anchorColumn = 0;
    // The selection spans offsets 30 to 48. Row 1 columns 14 and 15 are spare buffer and show
    // zeros, while row 3 column 0 lies past the buffer and draws blank, yet both take the
    // selection colour.
    paintSelection();
    EXPECT_EQ(text(hexPane.window, 1, 43).substr(0, 5), "00 00") << "spare room inside the buffer";
    EXPECT_EQ(look(hexPane.window, 1, 43, 5), Look::Selected);
    EXPECT_EQ(text(hexPane.window, 3, 1).substr(0, 2), "  ");
    EXPECT_EQ(look(hexPane.window, 3, 1, 2), Look::Selected);
}
