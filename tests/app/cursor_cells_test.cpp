// Where the cursor's cells are drawn in cases a scripted run misses: right after
// start-up, and in the hexadecimal view with a digit left over from the octal one.
#include "tests/app/editor_fixture.h"

namespace {

TEST_F(EditorTest, StartUpShowsTheCursorInAllThreePanes) {
    start(sequence(40));
    EXPECT_EQ(backgroundAt(offsetPane.window, 1, 0), inactiveCursor);
    EXPECT_EQ(backgroundAt(hexPane.window, 1, 0), activeCursor);
    EXPECT_EQ(backgroundAt(hexPane.window, 2, 0), background);
    EXPECT_EQ(text(asciiPane.window, 1, 0, 1), ".");
    EXPECT_EQ(backgroundAt(asciiPane.window, 1, 0), inactiveCursor);
    EXPECT_EQ(backgroundAt(asciiPane.window, 2, 0), background);
}

TEST_F(EditorTest, ADigitLeftByTheOctalViewShowsAsTheLastHexadecimalDigit) {
    start(Bytes{0x3C, 0x41});
    menu('V', 'O');
    press(VK_RIGHT);
    press(VK_RIGHT);  // the third octal digit
    ASSERT_EQ(backgroundAt(hexPane.window, 3, 0), activeCursor);
    menu('V', 'H');
    EXPECT_EQ(text(hexPane.window, 1, 0, 2), "3c");
    EXPECT_EQ(backgroundAt(hexPane.window, 1, 0), background);
    EXPECT_EQ(backgroundAt(hexPane.window, 2, 0), activeCursor);
    typeText("5");  // and it is the digit typing replaces
    EXPECT_EQ(documentBytes(), (Bytes{0x35, 0x41}));
    EXPECT_EQ(backgroundAt(hexPane.window, 4, 0), activeCursor);
}

}  // namespace
