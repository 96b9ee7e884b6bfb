// Deleting the selection and inserting zeros: the bytes, the size, the cursor and the buffer.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "document_fixture.h"

namespace {

// The four cursor fields are set as a group, so a case can hand deleteSelection any cursor state
// directly.
struct Cursor {
    int offset, row, column, screenRow;
};

// The fields are written without goToRow, so a case can start from any scrolled page. bottomRow
// follows topRow by visibleRows, as the editor keeps it.
void placeCursor(const Cursor& cursor, int topRow) {
    editor.cursorOffset = cursor.offset;
    editor.cursorRow = cursor.row;
    editor.cursorColumn = cursor.column;
    editor.cursorScreenRow = cursor.screenRow;
    editor.topRow = topRow;
    editor.bottomRow = topRow + editor.visibleRows;
}

// Erases the inclusive range first..last. A case with first > last expects no change, as in "end
// position, anchor past it" (1..0).
std::vector<unsigned char> without(std::vector<unsigned char> bytes, int first, int last) {
    if (first <= last) bytes.erase(bytes.begin() + first, bytes.begin() + last + 1);
    return bytes;
}

}  // namespace

// The anchor is given as a screen row and column, so it counts from topRow: screen row 0, column 1
// with topRow 10 is offset 161.
struct DeleteCase {
    const char* name;
    int size, topRow;
    Cursor before;
    int anchorScreenRow, anchorColumn;
    int firstRemoved, lastRemoved;  // first > last: nothing removed
    Cursor after;
    int topRowAfter;
};

TEST(DeleteSelection, RemovesTheRangeAndStepsTheCursorBack) {
    // The range runs from anchor to cursor inclusive, and its end is lowered to size - 1: an
    // anchor at 48 in 20 bytes removes 5..19. The cursor steps back one, but not below 0 or past
    // the new size. Column 0 of screen row 0 scrolls the page up a row.
    const DeleteCase cases[] = {
        {"one cell at 5", 20, 0, {5, 0, 5, 0}, 0, 5, 5, 5, {4, 0, 4, 0}, 0},
        {"cursor at 0", 20, 0, {0, 0, 0, 0}, 0, 3, 0, 3, {0, 0, 0, 0}, 0},
        {"anchor before the cursor", 64, 0, {40, 2, 8, 2}, 1, 4, 20, 40, {39, 2, 7, 2}, 0},
        {"column 0 of screen row 3", 80, 0, {48, 3, 0, 3}, 3, 2, 48, 50, {47, 2, 15, 2}, 0},
        {"column 0 of screen row 0", 400, 10, {160, 10, 0, 0}, 0, 1, 160, 161, {159, 9, 15, 0}, 9},
        {"anchor past the end", 20, 0, {5, 0, 5, 0}, 3, 0, 5, 19, {4, 0, 4, 0}, 0},
        {"end position, anchor past it", 20, 0, {20, 1, 4, 1}, 2, 0, 1, 0, {20, 1, 4, 1}, 0},
        {"whole document", 32, 0, {0, 0, 0, 0}, 2, 0, 0, 31, {0, 0, 0, 0}, 0},
        // The cursor stood behind the removed range: it would land past the end.
        {"range 10..19, cursor at 19", 20, 0, {19, 1, 3, 1}, 0, 10, 10, 19, {10, 0, 10, 0}, 0},
        {"cursor far behind a scrolled page", 1600, 0, {1599, 99, 15, 9}, 0, 0, 0, 1599, {0, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> original = countingBytes(c.size);
        loadDocument(original);
        placeCursor(c.before, c.topRow);
        editor.anchorScreenRow = c.anchorScreenRow;
        editor.anchorColumn = c.anchorColumn;
        int oldSize = editor.document.size;

        editor.deleteSelection();

        std::vector<unsigned char> expected = without(original, c.firstRemoved, c.lastRemoved);
        EXPECT_EQ(documentBytes(), expected);
        // Bytes freed at the end must be zero again, keeping the room past size zeroed as a load
        // leaves it.
        for (int i = editor.document.size; i < oldSize; ++i)
            ASSERT_EQ(editor.document.data[i], 0) << "vacated byte " << i;
        // Rows are recounted by the same rule as recountRows: size / 16 + 1, or 0 when empty.
        EXPECT_EQ(editor.document.rowCount, editor.document.size ? editor.document.size / 16 + 1 : 0);
        EXPECT_EQ(editor.cursorOffset, c.after.offset);
        EXPECT_EQ(editor.cursorRow, c.after.row);
        EXPECT_EQ(editor.cursorColumn, c.after.column);
        EXPECT_EQ(editor.cursorScreenRow, c.after.screenRow);
        EXPECT_EQ(editor.topRow, c.topRowAfter);
        EXPECT_LE(editor.cursorOffset, editor.document.size);
        EXPECT_EQ(editor.anchorScreenRow, c.anchorScreenRow) << "the callers clear the selection";
    }
}

// Either anchor field at -1 means there is no selection. The loop first tries the row unset with a
// column given, then the column unset with a row given.
TEST(DeleteSelection, WithoutASelectionChangesNothing) {
    for (int anchorRow : {-1, 0}) {
        loadDocument(countingBytes(20));
        placeCursor({5, 0, 5, 0}, 0);
        editor.anchorScreenRow = anchorRow;
        editor.anchorColumn = anchorRow == -1 ? 7 : -1;
        editor.deleteSelection();
        EXPECT_EQ(documentBytes(), countingBytes(20));
        EXPECT_EQ(editor.cursorOffset, 5);
    }
}

// Zeros open at cursorOffset and the cursor keeps its place. A count of zero or less changes
// nothing. Even five bytes still fit one row.
TEST(InsertZeros, OpensARunOfZerosAtTheCursor) {
    const struct {
        const char* name;
        int cursor, count;
        std::vector<unsigned char> expected;
    } cases[] = {
        {"middle", 2, 3, {0x41, 0x42, 0, 0, 0, 0x43}},
        {"start", 0, 1, {0, 0x41, 0x42, 0x43}},
        {"end position appends", 3, 2, {0x41, 0x42, 0x43, 0, 0}},
        {"zero count", 1, 0, {0x41, 0x42, 0x43}},
        {"negative count", 1, -4, {0x41, 0x42, 0x43}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadDocument({0x41, 0x42, 0x43});
        editor.cursorOffset = c.cursor;
        editor.cursorColumn = c.cursor;
        editor.insertZeros(c.count);
        EXPECT_EQ(documentBytes(), c.expected);
        EXPECT_EQ(editor.document.rowCount, 1);
        EXPECT_EQ(editor.cursorOffset, c.cursor);
        EXPECT_EQ(editor.cursorColumn, c.cursor);
    }
}

// 40 bytes load into 3 rows of 16 plus 4 spare, 52 in all, so inserting 5000 must grow the buffer.
// The byte at 5040, the end position, must then exist and be zero.
TEST(InsertZeros, GrowsTheBufferBeyondItsSpareRoom) {
    std::vector<unsigned char> original = countingBytes(40);
    loadDocument(original, 4);  // 48 + 4 bytes: room for 11 more
    editor.cursorOffset = 10;
    editor.insertZeros(5000);

    std::vector<unsigned char> expected = original;
    expected.insert(expected.begin() + 10, 5000, 0);
    EXPECT_EQ(documentBytes(), expected);
    EXPECT_EQ(editor.document.rowCount, 5040 / 16 + 1);
    ASSERT_GE(documentBufferCapacity(), 5041) << "the end position needs its byte";
    EXPECT_EQ(editor.document.data[5040], 0);
}

// 16 bytes with no spare room load into 2 rows, a capacity of 32. Inserting 16 fills that exactly,
// so the buffer must still grow by at least one byte for the end position.
TEST(InsertZeros, ExactlyFillingTheSpareRoomKeepsTheEndPositionByte) {
    loadDocument(countingBytes(16), 0);  // capacity 32
    editor.cursorOffset = 16;
    editor.insertZeros(16);
    EXPECT_EQ(editor.document.size, 32);
    EXPECT_GE(documentBufferCapacity(), 33);
}

// A size of -1 is a closed editor here, and insertZeros leaves its size and rows alone.
TEST(InsertZeros, AClosedEditorTakesNoBytes) {
    loadDocument({});
    editor.document.size = -1;
    editor.insertZeros(4);
    EXPECT_EQ(editor.document.size, -1);
    EXPECT_EQ(editor.document.rowCount, 0);
}

// 100 + (INT_MAX - 99) is INT_MAX + 1, past what an int size holds. Both counts must be refused
// before the buffer is touched, so the bytes and the capacity stay the same.
TEST(InsertZeros, RefusesASizePastTheLargestInt) {
    loadDocument(countingBytes(100));
    long long capacity = documentBufferCapacity();
    for (int count : {INT_MAX - 99, INT_MAX}) {
        editor.insertZeros(count);
        EXPECT_EQ(documentBytes(), countingBytes(100));
        EXPECT_EQ(documentBufferCapacity(), capacity);
    }
}

// Exit code 0 means the document kept its 100 bytes and 7 rows (100 / 16 + 1), 1 means it changed,
// and 3 means the limit could not be set, so each outcome shows apart.
TEST(InsertZerosDeathTest, RefusesWhenMemoryIsShort) {
    // In a child limited to a little more address space than it has, a 1 GiB insert cannot be met.
    // Under AddressSanitizer the limit is below what the process already holds, so
    // nothing after it may allocate: the check reads the buffer in place.
    EXPECT_EXIT(
        {
            const std::vector<unsigned char> original = countingBytes(100);
            loadDocument(original);
            rlimit limit{};
            getrlimit(RLIMIT_AS, &limit);
            limit.rlim_cur = 512ull << 20;
            if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(3);
            editor.insertZeros(1 << 30);
            bool unchanged = editor.document.size == 100 && editor.document.rowCount == 7 &&
                             std::equal(original.begin(), original.end(), editor.document.data);
            std::_Exit(unchanged ? 0 : 1);  // no exit handlers: the leak check at exit would need memory
        },
        ::testing::ExitedWithCode(0), "");
}

// replaceDocumentBuffer gives exactly the requested capacity, all zero. reserveDocumentBuffer
// grows to exactly the request, keeps the old bytes and zeros the new room, which is sampled every
// 4093rd byte rather than checked a million times. A request below the capacity succeeds and
// changes nothing.
TEST(DocumentBuffer, ReplaceGivesZeroFilledRoomAndReserveKeepsContent) {
    loadDocument(countingBytes(10));
    Document& document = editor.document;
    ASSERT_TRUE(replaceDocumentBuffer(document, 64));
    EXPECT_EQ(documentBufferCapacity(), 64);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(document.data[i], 0);
    document.data[63] = 0x5A;

    ASSERT_TRUE(reserveDocumentBuffer(document, 1 << 20));
    EXPECT_EQ(documentBufferCapacity(), 1 << 20);
    EXPECT_EQ(document.data[63], 0x5A);
    for (int i = 64; i < (1 << 20); i += 4093) ASSERT_EQ(document.data[i], 0);
    EXPECT_TRUE(reserveDocumentBuffer(document, 10)) << "already large enough";
    EXPECT_EQ(documentBufferCapacity(), 1 << 20);
}

// A failed replace must still leave a non-null buffer whose first byte is zero, with size and rows
// at 0. The end position can then be read, and a later insert grows the buffer again.
TEST(DocumentBuffer, FailedReplaceLeavesAnEmptyReadableDocument) {
    loadDocument(countingBytes(10));
    EXPECT_FALSE(replaceDocumentBuffer(editor.document, LLONG_MAX));  // more than any int-sized document needs
    ASSERT_NE(editor.document.data, nullptr);
    EXPECT_EQ(editor.document.size, 0);
    EXPECT_EQ(editor.document.rowCount, 0);
    EXPECT_EQ(editor.document.data[0], 0);
    EXPECT_GE(documentBufferCapacity(), 1);

    editor.cursorOffset = 0;
    editor.insertZeros(3);  // and it can grow again from there
    EXPECT_EQ(documentBytes(), (std::vector<unsigned char>{0, 0, 0}));
}

// Only a buffer the buffer functions allocated has a known capacity. A stack array reports 0,
// cannot be reserved, and stays where it was.
TEST(DocumentBuffer, ABufferItDidNotMakeHasNoCapacityAndIsNotGrown) {
    unsigned char foreign[8] = {};
    Document document;
    document.data = foreign;
    EXPECT_EQ(documentBufferCapacity(document), 0);
    EXPECT_FALSE(reserveDocumentBuffer(document, 100));
    EXPECT_EQ(document.data, foreign);
}
