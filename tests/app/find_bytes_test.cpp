// The forward search behind Find: where it starts, which hits it passes over,
// the one wrap, the last candidate position, and empty patterns and documents.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dialogs/find_bytes.h"
#include "model/editor.h"

namespace {

struct FindCase {
    const char* name;
    int size;                                     // of a document of '.' bytes
    std::vector<std::pair<int, const char*>> at;  // texts written over it
    const char* pattern;
    int startRow;
    int lastFound;
    int expected;
};

class FindBytes : public ::testing::TestWithParam<FindCase> {
protected:
    void SetUp() override { editor.bytesPerRow = 16; }
    void TearDown() override { document.data = nullptr; }
    Document document;
};

TEST_P(FindBytes, ReturnsTheExpectedHit) {
    const FindCase& c = GetParam();
    std::string bytes(static_cast<size_t>(c.size), '.');
    for (const auto& [offset, text] : c.at) bytes.replace(static_cast<size_t>(offset), std::string(text).size(), text);
    bytes.push_back('\0');  // the spare byte at the end position
    document.data = reinterpret_cast<unsigned char*>(bytes.data());
    document.size = c.size;
    document.lastFoundOffset = c.lastFound;
    const std::string pattern = c.pattern;
    EXPECT_EQ(findBytes(document, reinterpret_cast<const unsigned char*>(pattern.data()), c.startRow,
                        static_cast<int>(pattern.size())),
              c.expected);
}

const FindCase cases[] = {
    // Where the scan starts: the first byte of the cursor's row, not the cursor.
    {"FromRowZero", 64, {{5, "d17"}, {40, "d17"}}, "d17", 0, -1, 5},
    {"FromTheFirstByteOfTheRow", 64, {{5, "d17"}, {34, "d17"}}, "d17", 2, -1, 34},
    {"WrapsOnceToTheStart", 64, {{5, "d17"}}, "d17", 2, -1, 5},
    {"NoHitAfterTheWrap", 64, {{5, "d18"}}, "d17", 2, -1, -1},
    {"NoHitFromRowZero", 64, {}, "d17", 0, -1, -1},
    {"CaseMatters", 64, {{5, "d17"}}, "D17", 0, -1, -1},
    {"MiddleByteDiffers", 64, {{5, "d27"}, {20, "d1"}, {30, "d17"}}, "d17", 0, -1, 30},
    {"SingleByte", 64, {{7, "x"}}, "x", 0, -1, 7},
    {"DigitsAreCharacters", 64, {{9, "63 31 37"}}, "63 31 37", 0, -1, 9},
    // A repeated search steps on from the last hit and never goes back to a hit just before it.
    {"StepsToTheNextHit", 200, {{100, "d17"}, {110, "d17"}}, "d17", 6, 100, 110},
    {"DoesNotGoBackToAHitJustBefore", 200, {{100, "d17"}, {110, "d17"}}, "d17", 6, 110, 110},
    {"PassesOverFromAnyRow", 200, {{100, "d17"}, {110, "d17"}}, "d17", 0, 110, 110},
    {"PassesOverARowsWidthBefore", 200, {{100, "d17"}, {150, "d17"}}, "d17", 0, 116, 150},
    {"KeepsAHitFurtherBefore", 200, {{100, "d17"}, {150, "d17"}}, "d17", 0, 117, 100},
    {"PassesOverTheLastHitWhenOthersExist", 200, {{100, "d17"}, {120, "d17"}}, "d17", 4, 100, 120},
    {"OnlyTheLastHitLeft", 200, {{100, "d17"}}, "d17", 6, 100, 100},
    {"LastHitGoneFromAnotherDocument", 200, {{10, "d17"}}, "d17", 6, 100, 10},
    {"NothingWhereTheLastHitWas", 200, {}, "d17", 6, 100, -1},
    {"NewTextOnTheRowOfTheLastHitStartsAfterIt", 200, {{98, "d2"}, {130, "d2"}}, "d2", 6, 100, 130},
    // The last candidate position, size - n, is examined.
    {"TextEndingOnTheLastByte", 64, {{61, "d17"}}, "d17", 0, -1, 61},
    {"TextOneByteTooLong", 64, {{62, "d1"}}, "d17", 0, -1, -1},
    {"PatternLongerThanTheDocument", 2, {{0, "d1"}}, "d17", 0, -1, -1},
    {"WholeDocument", 3, {{0, "d17"}}, "d17", 0, -1, 0},
    // An empty pattern hits at the first position not passed over.
    {"EmptyPatternAtTheRowStart", 64, {}, "", 2, -1, 32},
    {"EmptyPatternAfterTheLastHit", 64, {}, "", 2, 40, 41},
    {"EmptyPatternInTheRowAtTheEnd", 32, {}, "", 2, -1, 0},
    {"EmptyPatternInAnEmptyDocument", 0, {}, "", 0, -1, -1},
    {"EmptyDocument", 0, {}, "d17", 0, -1, -1},
};
INSTANTIATE_TEST_SUITE_P(Cases, FindBytes, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FindBytesWithoutData, FindsNothing) {
    Document document;
    EXPECT_EQ(findBytes(document, reinterpret_cast<const unsigned char*>("d"), 0, 1), -1);
}

}  // namespace
