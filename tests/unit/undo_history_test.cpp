// The undo history on its own: a run of typing is one step however long, and what
// the steps hold stays within 64 MiB plus the document's size; the oldest steps go
// first, a step too large on its own is not kept, and a dropped step is never offered.
#include <gtest/gtest.h>

#include "document_fixture.h"
#include "model/undo_history.h"

namespace {

const int MiB = 1024 * 1024;

class UndoBound : public ::testing::Test {
protected:
    UndoBound() { undoHistory.clear(); }
    ~UndoBound() override { undoHistory.clear(); }

    // A zero-filled document of size bytes, with a marker byte at every MiB.
    static void loadMarked(int size) {
        loadDocument({});
        replaceDocumentBuffer(editor.document, static_cast<long long>(size) + 1024);
        for (int at = 0; at < size; at += MiB) editor.document.data[at] = static_cast<unsigned char>(at / MiB + 1);
        editor.document.size = size;
        editor.recountRows();
    }

    // Deletes count bytes from the start, recorded as the Delete key does.
    static void deleteFromStart(int count) {
        undoHistory.recordDeletion(editor.document, 0, count);
        editor.cursorOffset = 0;
        editor.anchorScreenRow = (count - 1) / editor.bytesPerRow;
        editor.anchorColumn = (count - 1) % editor.bytesPerRow;
        ASSERT_NE(editor.deleteSelection(), editUnchanged);
    }
};

TEST_F(UndoBound, TheOldestStepsGoWhenTheNewestNeedTheRoom) {
    loadMarked(72 * MiB);
    deleteFromStart(8 * MiB);   // held 8 MiB, document 64 MiB
    deleteFromStart(62 * MiB);  // held 70 MiB, document 2 MiB: the bound is 66 MiB
    EXPECT_LE(undoHistory.heldBytes, undoBoundBeyondDocument + editor.document.size);
    ASSERT_EQ(editor.document.size, 2 * MiB);

    EXPECT_EQ(undoHistory.undo(editor), 0);
    EXPECT_EQ(editor.document.size, 64 * MiB);
    EXPECT_EQ(editor.document.data[0], 9);  // the marker of the ninth MiB
    EXPECT_EQ(editor.document.data[63 * MiB], 72);
    EXPECT_FALSE(undoHistory.canUndo());
    EXPECT_EQ(undoHistory.undo(editor), -1);  // the first deletion is not offered
    EXPECT_EQ(editor.document.size, 64 * MiB);
    EXPECT_EQ(undoHistory.redo(editor), 0);
    EXPECT_EQ(editor.document.size, 2 * MiB);
}

TEST_F(UndoBound, AStepLargerThanTheBoundIsNotKeptNorAreTheOlderOnes) {
    loadMarked(70 * MiB);
    undoHistory.recordTyping(editor.document, 5, 0xEE);
    editor.document.data[5] = 0xEE;
    ASSERT_TRUE(undoHistory.canUndo());
    deleteFromStart(70 * MiB);  // 70 MiB to hold for an empty document: over 64 MiB
    EXPECT_FALSE(undoHistory.canUndo());
    EXPECT_EQ(undoHistory.heldBytes, 0);
    EXPECT_EQ(undoHistory.undo(editor), -1);
    EXPECT_EQ(editor.document.size, 0);
}

TEST_F(UndoBound, SmallStepsAreKeptWithinTheBoundToo) {
    loadMarked(64);
    for (int i = 0; i < 1000; ++i) {
        undoHistory.recordOverwrite(editor.document, i % 64, reinterpret_cast<const unsigned char*>("x"), 1);
        editor.document.data[i % 64] = 'x';
    }
    EXPECT_EQ(static_cast<int>(undoHistory.steps.size()), 1000);
    EXPECT_GT(undoHistory.heldBytes, 1000 * 2);  // each step counts its record as well as its bytes
    EXPECT_LE(undoHistory.heldBytes, undoBoundBeyondDocument);
}

TEST_F(UndoBound, ALongRunOfTypingIsOneStepAndComesBackWhole) {
    loadDocument(countingBytes(300));
    for (int offset = 10; offset < 260; ++offset) {
        undoHistory.recordTyping(editor.document, offset, 0xAA);
        undoHistory.recordTyping(editor.document, offset, 0xAB);  // the byte's second digit
        editor.document.data[offset] = 0xAB;
    }
    ASSERT_EQ(undoHistory.steps.size(), 1u);
    EXPECT_EQ(undoHistory.undo(editor), 10);
    EXPECT_EQ(documentBytes(), countingBytes(300));
    EXPECT_EQ(undoHistory.redo(editor), 10);
    for (int offset = 10; offset < 260; ++offset) EXPECT_EQ(editor.document.data[offset], 0xAB);
    EXPECT_EQ(editor.document.data[260], countingBytes(300)[260]);
}

}  // namespace
