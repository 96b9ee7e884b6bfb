// Undo and redo from the keyboard: every kind of change taken back and made again
// with the bytes, the size and the cursor after each step, a run of typing as one
// step, the redo steps a new change drops, and what Open and Save As do to them.
#include "tests/app/editor_fixture.h"

namespace {

class Undo : public EditorTest {
protected:
    void undo() { press('Z', be::ModCtrl); }
    void redo() { press('Y', be::ModCtrl); }
    void redoWithShift() { press('Z', be::ModCtrl | be::ModShift); }

    // Selects from one byte to another by dragging in the data pane (both on the first page).
    void select(int from, int to) {
        h.drag(hexPane.window, dataCell(from % 16, from / 16), dataCell(to % 16, to / 16));
        h.pump();
    }

    void insertZeros(const std::string& count) {
        answerModals({[this, count](HWND dialog) {
            h.click(GetDlgItem(dialog, 700), 3, 3);
            h.type(count);
            h.click(GetDlgItem(dialog, 701), 3, 3);
        }});
        press(VK_INSERT);
        h.onModalIdle(nullptr);
    }

    void paste(const std::string& text) {
        h.backend().setClipboardText(text);
        press('V', be::ModCtrl);
    }

    // The cursor on an offset's first digit, drawn there, with the offset's row in view.
    void expectCursorAt(int offset) {
        EXPECT_EQ(editor.cursorOffset, offset);
        EXPECT_EQ(editor.cursorDigit, 0);
        EXPECT_EQ(editor.cursorRow, offset / 16);
        EXPECT_EQ(editor.cursorColumn, offset % 16);
        EXPECT_EQ(editor.cursorScreenRow, offset / 16 - editor.topRow);
        EXPECT_LE(editor.topRow, editor.cursorRow);
        EXPECT_LT(editor.cursorRow, editor.topRow + 25);
        if (editor.activePane == 0) {
            EXPECT_EQ(backgroundAt(hexPane.window, 3 * (offset % 16) + 1, editor.cursorScreenRow), activeCursor);
        }
    }

    // Bytes 9 to 20 of sequence(40) were removed, from a selection made from 20 to 9.
    void expectRemovalUndoneAndRedone() {
        const Bytes removed = without(sequence(40), 9, 12);
        ASSERT_EQ(documentBytes(), removed);
        undo();
        EXPECT_EQ(documentBytes(), sequence(40));
        EXPECT_EQ(editor.document.rowCount, 3);
        expectCursorAt(9);
        EXPECT_EQ(editor.anchorScreenRow, -1);
        EXPECT_EQ(text(hexPane.window, 1, 2, 8), "20 21 22");  // the third row is back
        redo();
        EXPECT_EQ(documentBytes(), removed);
        EXPECT_EQ(editor.document.rowCount, 2);
        expectCursorAt(9);
        EXPECT_EQ(text(hexPane.window, 1, 1, 8), "1c 1d 1e");
        EXPECT_EQ(text(hexPane.window, 1, 2, 8), "        ");
    }

    static Bytes with(Bytes bytes, int offset, Bytes replacement) {
        std::copy(replacement.begin(), replacement.end(), bytes.begin() + offset);
        return bytes;
    }
    static Bytes without(Bytes bytes, int offset, int count) {
        bytes.erase(bytes.begin() + offset, bytes.begin() + offset + count);
        return bytes;
    }
    static Bytes zerosAt(Bytes bytes, int offset, int count) {
        bytes.insert(bytes.begin() + offset, static_cast<size_t>(count), 0);
        return bytes;
    }
};

TEST_F(Undo, ARunOfTypedDigitsIsOneStepBackAndForth) {
    start(sequence(40));
    h.click(hexPane.window, dataCell(5, 0).x, dataCell(5, 0).y);
    h.pump();
    typeText("a1b2c");  // 0xA1 0xB2 and the high digit of a third byte
    const Bytes typed = with(sequence(40), 5, Bytes{0xA1, 0xB2, 0xC7});
    ASSERT_EQ(documentBytes(), typed);
    ASSERT_EQ(editor.cursorDigit, 1);

    undo();
    EXPECT_EQ(documentBytes(), sequence(40));
    expectCursorAt(5);
    EXPECT_EQ(text(hexPane.window, 16, 0, 8), "05 06 07");
    redoWithShift();
    EXPECT_EQ(documentBytes(), typed);
    expectCursorAt(5);
    EXPECT_EQ(text(hexPane.window, 16, 0, 8), "a1 b2 c7");
    undo();
    redo();
    EXPECT_EQ(documentBytes(), typed);
}

TEST_F(Undo, AnythingButTypingEndsTheRun) {
    start(sequence(40));
    press(VK_TAB);  // the ASCII pane
    typeText("AB");
    press(VK_RIGHT);
    typeText("C");
    press(VK_LEFT);
    press(VK_RIGHT);  // back where typing stopped, but the run has ended
    typeText("D");
    ASSERT_EQ(documentBytes(), with(sequence(40), 0, Bytes{'A', 'B', 2, 'C', 'D'}));

    undo();
    EXPECT_EQ(documentBytes(), with(sequence(40), 0, Bytes{'A', 'B', 2, 'C'}));
    expectCursorAt(4);
    undo();
    EXPECT_EQ(documentBytes(), with(sequence(40), 0, Bytes{'A', 'B'}));
    expectCursorAt(3);
    undo();
    EXPECT_EQ(documentBytes(), sequence(40));
    expectCursorAt(0);
    EXPECT_EQ(text(asciiPane.window, 1, 0, 3), "...");
    EXPECT_EQ(GetFocus(), asciiPane.window);
    undo();  // nothing older: nothing changes
    EXPECT_EQ(documentBytes(), sequence(40));
    expectCursorAt(0);
}

TEST_F(Undo, TypingAtTheEndPositionIsNoChange) {
    start(sequence(20));
    typeText("11");
    press(VK_END);
    typeText("ff");
    press(VK_TAB);
    typeText("x");
    ASSERT_EQ(editor.document.size, 20);
    undo();  // takes back the typing at offset 0, the only change
    EXPECT_EQ(documentBytes(), sequence(20));
    expectCursorAt(0);
}

TEST_F(Undo, DeletedBytesComeBackWithTheirSizeAndGoAgain) {
    start(sequence(40));
    select(20, 9);
    press(VK_DELETE);
    expectRemovalUndoneAndRedone();
}

TEST_F(Undo, CutBytesComeBackWithTheirSizeAndGoAgain) {
    start(sequence(40));
    select(20, 9);
    press('X', be::ModCtrl);
    expectRemovalUndoneAndRedone();
}

TEST_F(Undo, InsertedZerosGoAndComeBack) {
    start(sequence(30));
    for (int i = 0; i < 3; ++i) press(VK_RIGHT);  // offset 1, its second digit
    ASSERT_EQ(editor.cursorOffset, 1);
    insertZeros("4");
    ASSERT_EQ(documentBytes(), zerosAt(sequence(30), 1, 4));
    undo();
    EXPECT_EQ(documentBytes(), sequence(30));
    expectCursorAt(1);
    redo();
    EXPECT_EQ(documentBytes(), zerosAt(sequence(30), 1, 4));
    expectCursorAt(1);
}

TEST_F(Undo, PasteOverwritesOnlyWhatItCoversAndComesBack) {
    start(sequence(8));
    for (int i = 0; i < 10; ++i) press(VK_RIGHT);  // offset 5
    paste("aa bb cc dd");                          // the last byte falls past the end and is dropped
    ASSERT_EQ(documentBytes(), with(sequence(8), 5, Bytes{0xAA, 0xBB, 0xCC}));
    undo();
    EXPECT_EQ(documentBytes(), sequence(8));
    expectCursorAt(5);
    redo();
    EXPECT_EQ(documentBytes(), with(sequence(8), 5, Bytes{0xAA, 0xBB, 0xCC}));
    expectCursorAt(5);
}

TEST_F(Undo, AMixedSequenceUndoesToTheOriginalAndRedoesToTheEdit) {
    start(sequence(64));
    typeText("ff");  // offset 0
    paste("11 22");  // offsets 1, 2
    select(10, 13);
    press(VK_DELETE);  // 4 bytes go
    insertZeros("3");  // at the cursor
    press(VK_TAB);
    typeText("Q");
    select(30, 31);
    press('X', be::ModCtrl);  // 2 bytes go
    const Bytes edited = documentBytes();
    ASSERT_EQ(edited.size(), 64u - 4 + 3 - 2);

    for (int i = 0; i < 6; ++i) undo();
    EXPECT_EQ(documentBytes(), sequence(64));
    expectCursorAt(0);
    undo();
    EXPECT_EQ(documentBytes(), sequence(64));
    for (int i = 0; i < 6; ++i) redo();
    EXPECT_EQ(documentBytes(), edited);
    redo();
    EXPECT_EQ(documentBytes(), edited);
}

TEST_F(Undo, ANewChangeDropsWhatCouldBeRedone) {
    start(sequence(20));
    typeText("ab");
    press(VK_DOWN);
    typeText("cd");
    undo();
    undo();
    ASSERT_EQ(documentBytes(), sequence(20));
    typeText("ee");  // a new change
    redo();
    EXPECT_EQ(documentBytes(), with(sequence(20), 0, Bytes{0xEE}));
    undo();
    EXPECT_EQ(documentBytes(), sequence(20));
    redo();
    EXPECT_EQ(documentBytes(), with(sequence(20), 0, Bytes{0xEE}));
}

TEST_F(Undo, AChangeFarAwayIsBroughtIntoViewAsFindShowsAHit) {
    start(sequence(4000));
    for (int i = 0; i < 60; ++i) press(VK_DOWN);  // row 60: offset 960
    typeText("00");
    press(VK_HOME);
    ASSERT_EQ(editor.topRow, 0);
    undo();
    EXPECT_EQ(editor.topRow, 60);
    expectCursorAt(960);

    press(VK_END);
    undo();  // nothing left: stays
    EXPECT_EQ(editor.cursorOffset, 4000);
    redo();
    EXPECT_EQ(editor.topRow, 60);
    expectCursorAt(960);
    EXPECT_EQ(documentBytes()[960], 0x00);
}

TEST_F(Undo, OpenForgetsTheStepsAndSaveAsKeepsThem) {
    const std::string copy = folder / "copy.bin";
    const std::string other = folder / "other.bin";
    writeBytes(other, sequence(10));
    start(sequence(20));
    typeText("ff");
    answerModals({[&](HWND) {
        h.type(copy);
        h.key(VK_RETURN, 13);
    }});
    menu('F', 'S');
    undo();
    EXPECT_EQ(documentBytes(), sequence(20));
    redo();

    answerModals({[&](HWND) {
        h.type(other);
        h.key(VK_RETURN, 13);
    }});
    menu('F', 'O');
    ASSERT_EQ(documentBytes(), sequence(10));
    undo();
    EXPECT_EQ(documentBytes(), sequence(10));
    redo();
    EXPECT_EQ(documentBytes(), sequence(10));
}

// A window manager may move or size the window at any time; the window then applies
// its view again by sending itself the view's command. That is not the user's.
TEST_F(Undo, TheWindowBeingMovedDoesNotSplitARunOfTyping) {
    start(sequence(40));
    typeText("41");
    SendMessageA(editor.mainWindow, WM_EXITSIZEMOVE, 0, 0);
    h.pump();
    typeText("42");
    ASSERT_EQ(documentBytes(), with(sequence(40), 0, Bytes{0x41, 0x42}));
    undo();
    EXPECT_EQ(documentBytes(), sequence(40));
    expectCursorAt(0);
}

TEST_F(Undo, TheOffsetPaneAndTheScrollBarFollowTheSizeBackAndForth) {
    start(Bytes(0xFFF0, 0x11));  // offsets up to FFF0: four digits
    const int narrow = editor.windowWidth;
    int low = 0;
    int high = 0;
    press(VK_END);
    insertZeros("32");  // offsets up to 10010: five digits
    const int wide = editor.windowWidth;
    ASSERT_GT(wide, narrow);
    GetScrollRange(editor.mainWindow, SB_VERT, &low, &high);
    ASSERT_EQ(high, editor.document.rowCount);

    undo();
    EXPECT_EQ(editor.document.size, 0xFFF0);
    EXPECT_EQ(editor.windowWidth, narrow);
    GetScrollRange(editor.mainWindow, SB_VERT, &low, &high);
    EXPECT_EQ(high, 0x1000);  // rowCount: a row more than the whole rows
    expectCursorAt(0xFFF0);
    redo();
    EXPECT_EQ(editor.document.size, 0x10010);
    EXPECT_EQ(editor.windowWidth, wide);
    GetScrollRange(editor.mainWindow, SB_VERT, &low, &high);
    EXPECT_EQ(high, editor.document.rowCount);
}

}  // namespace
