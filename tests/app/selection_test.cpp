// Clicks, drag selection in both directions and across the panes, and Delete.
#include "tests/app/editor_fixture.h"

namespace {

using Selection = EditorTest;

// Twenty bytes fill row 0 and four bytes of row 1, so the end position is offset 20 at row 1,
// column 4.
TEST_F(Selection, AClickPastTheLastBytePutsTheCursorOnTheEndPosition) {
    start(sequence(20));
    typeText("1");  // cursorDigit 1 survives the clicks
    struct Case {
        const char* name;
        HWND pane;
        POINT at;
    };
    // Each point lies past the end: column 10 of row 1, six rows down, and ASCII column 12.
    const Case cases[] = {
        {"right of the last byte", hexPane.window, dataCell(10, 1)},
        {"below the document", hexPane.window, dataCell(9, 6)},
        {"ascii pane past the end", asciiPane.window, asciiCell(12, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.click(c.pane, c.at.x, c.at.y);
        h.pump();
        EXPECT_EQ(editor.cursorOffset, 20);
        EXPECT_EQ(editor.cursorRow, 1);
        EXPECT_EQ(editor.cursorScreenRow, 1);
        EXPECT_EQ(editor.cursorColumn, 4);
        EXPECT_EQ(editor.cursorDigit, 1);
        // The ASCII cell for column 4 is drawn at character 5; it shows the active cursor only
        // when that pane took the click.
        EXPECT_EQ(backgroundAt(asciiPane.window, 5, 1), c.pane == asciiPane.window ? activeCursor : inactiveCursor);
    }
    press(VK_LEFT);  // the moves go on from the end position's own cell
    EXPECT_EQ(editor.cursorOffset, 19);
    EXPECT_EQ(editor.cursorRow, 1);
    EXPECT_EQ(editor.cursorColumn, 3);
    EXPECT_EQ(editor.cursorScreenRow, 1);
}

// True drags from the later cell back to the earlier one.
class DragDirection : public EditorTest, public ::testing::WithParamInterface<bool> {};

// Column 14 of row 0 to column 1 of row 1, or back: offsets 14 to 17 either way.
TEST_P(DragDirection, SelectsTheSameBytesAndDeleteRemovesThem) {
    const bool backwards = GetParam();
    start(sequence(40));
    const POINT first = dataCell(14, 0);
    const POINT last = dataCell(1, 1);
    h.drag(hexPane.window, backwards ? last : first, backwards ? first : last);
    h.pump();
    // The cursor stays where the drag began; the anchor is the screen row and column where it
    // ended.
    EXPECT_EQ(editor.cursorOffset, backwards ? 17 : 14);
    EXPECT_EQ(editor.anchorScreenRow, backwards ? 0 : 1);
    EXPECT_EQ(editor.anchorColumn, backwards ? 14 : 1);
    // Both ends are inclusive in both panes, and column 2 of row 1 stays plain.
    for (int column : {14, 15}) EXPECT_EQ(backgroundAt(hexPane.window, 3 * column + 1, 0), selection);
    for (int column : {0, 1}) EXPECT_EQ(backgroundAt(asciiPane.window, column + 1, 1), selection);
    EXPECT_EQ(backgroundAt(hexPane.window, 3 * 2 + 1, 1), background);

    press(VK_DELETE);
    Bytes expected = sequence(40);
    // The erase removes offsets 14 through 17, four bytes.
    expected.erase(expected.begin() + 14, expected.begin() + 18);
    EXPECT_EQ(documentBytes(), expected);
    // -1 in both anchor fields means no selection.
    EXPECT_EQ(editor.anchorScreenRow, -1);
    EXPECT_EQ(editor.anchorColumn, -1);
    // Byte values equal their offsets, so 0x12 and 0x13 slide into columns 14 and 15.
    EXPECT_EQ(text(hexPane.window, 3 * 14 + 1, 0, 5), "12 13");
}
INSTANTIATE_TEST_SUITE_P(Selection, DragDirection, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "backwards" : "forwards"); });

// The button goes down in the hex pane and up in the ASCII pane, so the anchor is taken from the
// ASCII cell at row 1, column 5.
TEST_F(Selection, ADragCarriesOnIntoTheAsciiPane) {
    start(sequence(40));
    const POINT from = dataCell(2, 0);
    h.mouseMove(hexPane.window, from.x, from.y);
    h.mouseDown(hexPane.window, from.x, from.y);
    const POINT over = asciiCell(5, 1);
    h.mouseMove(asciiPane.window, over.x, over.y);
    h.mouseUp(asciiPane.window, over.x, over.y);
    h.pump();
    EXPECT_EQ(editor.cursorOffset, 2);
    EXPECT_EQ(editor.anchorScreenRow, 1);
    EXPECT_EQ(editor.anchorColumn, 5);
    // ASCII column 5 is drawn at character 6; the one after it is outside the selection.
    EXPECT_EQ(backgroundAt(asciiPane.window, 6, 1), selection);
    EXPECT_EQ(backgroundAt(asciiPane.window, 7, 1), background);
}

TEST_F(Selection, ClicksAndNavigationKeysTreatTheSelectionAsTheirPaneSays) {
    start(sequence(40));
    const auto select = [&] {
        h.drag(hexPane.window, dataCell(1, 0), dataCell(3, 0));
        h.pump();
        ASSERT_EQ(editor.anchorColumn, 3);
    };
    select();
    h.click(asciiPane.window, asciiCell(6, 0).x, asciiCell(6, 0).y);  // keeps the far end
    h.pump();
    EXPECT_EQ(editor.cursorOffset, 6);
    EXPECT_EQ(editor.anchorColumn, 3);
    // ASCII column 4, drawn at character 5, lies between the anchor at 3 and the cursor at 6.
    EXPECT_EQ(backgroundAt(asciiPane.window, 5, 0), selection);

    h.click(hexPane.window, dataCell(8, 0).x, dataCell(8, 0).y);  // drops it
    h.pump();
    EXPECT_EQ(editor.anchorColumn, -1);
    EXPECT_EQ(backgroundAt(asciiPane.window, 5, 0), background);

    select();
    press(VK_RIGHT);
    EXPECT_EQ(editor.anchorScreenRow, -1);
    EXPECT_EQ(backgroundAt(hexPane.window, 3 * 3 + 1, 0), background);
    press(VK_DELETE);  // no selection: nothing is deleted
    EXPECT_EQ(documentBytes(), sequence(40));
}

TEST_F(Selection, ARightClickChangesNeitherCursorNorSelection) {
    start(sequence(40));
    h.drag(hexPane.window, dataCell(1, 0), dataCell(3, 1));
    h.pump();
    // Escape closes any modal loop the right click starts, so the test does not block in it.
    h.onModalIdle([&](HWND) { h.key(VK_ESCAPE); });
    h.click(hexPane.window, dataCell(9, 2).x, dataCell(9, 2).y, be::ButtonRight);
    h.pump();
    EXPECT_EQ(editor.cursorOffset, 1);
    EXPECT_EQ(editor.anchorScreenRow, 1);
    EXPECT_EQ(editor.anchorColumn, 3);
}

}  // namespace
