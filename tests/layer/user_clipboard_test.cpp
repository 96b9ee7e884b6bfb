#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "testing/harness.h"

namespace {

bool setText(const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size() + 1);
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    const bool placed = SetClipboardData(CF_TEXT, block) != nullptr;
    CloseClipboard();
    return placed;
}

std::string getText() {
    std::string bytes;
    if (!OpenClipboard(nullptr)) return "<not opened>";
    if (HANDLE block = GetClipboardData(CF_TEXT)) {
        bytes = static_cast<const char*>(GlobalLock(block));
        GlobalUnlock(block);
    } else {
        bytes = "<no text>";
    }
    CloseClipboard();
    return bytes;
}

TEST(Clipboard, EveryByteValueComesBackAsItWent) {
    nw::testing::Harness harness;
    std::string all;
    for (int value = 1; value < 256; ++value) all.push_back(static_cast<char>(value));
    ASSERT_TRUE(setText(all));
    EXPECT_EQ(getText(), all);
}

// The desktop's clipboard, as the backend holds it, is what another program
// would read and set: CF_TEXT crosses it in Windows-1252.
TEST(Clipboard, EveryByteCrossesTheDesktopAsItsWindows1252Character) {
    nw::testing::Harness harness;
    std::string all, system;
    for (int value = 1; value < 256; ++value) all.push_back(static_cast<char>(value));
    ASSERT_TRUE(setText(all));
    ASSERT_TRUE(harness.backend().getClipboardText(system));
    EXPECT_EQ(system.substr(0x7F - 1, 4), "\x7f\xe2\x82\xac");  // 7F, then 80 is the euro sign
    EXPECT_EQ(system.substr(0x7F + 3, 2), "\xc2\x81");          // 81, undefined, is its own code point
    EXPECT_EQ(system.substr(system.size() - 2), "\xc3\xbf");    // FF is y with diaeresis
    // What another instance pastes from it: the same 255 bytes.
    harness.backend().setClipboardText("");
    harness.backend().setClipboardText(system);
    EXPECT_EQ(getText(), all);
}

TEST(Clipboard, TextFromOtherProgramsArrivesInWindows1252) {
    nw::testing::Harness harness;
    struct Case {
        const char* desktop;  // UTF-8, as another program sets it
        const char* bytes;    // what GetClipboardData gives
    };
    const Case cases[] = {
        {"caf\xc3\xa9", "caf\xe9"},
        {"\xe2\x82\xac 5", "\x80 5"},
        {"\xc3\x83\xc2\xa5", "\xc3\xa5"},                     // two characters, two bytes
        {"\xce\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80", "? ? ?"},  // not in the code page: one '?' each
        {"a\xff"
         "b",
         "a?b"},  // malformed UTF-8
        {"\xc2\x8d", "\x8d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desktop);
        harness.backend().setClipboardText(c.desktop);
        EXPECT_EQ(getText(), c.bytes);
    }
    ASSERT_TRUE(setText("caf\xe9"));
    std::string system;
    ASSERT_TRUE(harness.backend().getClipboardText(system));
    EXPECT_EQ(system, "caf\xc3\xa9");
    ASSERT_TRUE(setText("caf\xc3\xa9"));  // bytes that happen to be UTF-8 are still two characters
    ASSERT_TRUE(harness.backend().getClipboardText(system));
    EXPECT_EQ(system, "caf\xc3\x83\xc2\xa9");
}

TEST(Clipboard, RulesOfOpeningAndOwnership) {
    nw::testing::Harness harness;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 4);

    EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr) << "not open";
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr)) << "already open";
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr) << "open but not emptied";
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
    GlobalFree(block);

    ASSERT_TRUE(setText(""));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT)) << "an empty text set here is still a text";
    EXPECT_EQ(getText(), "");
    ASSERT_TRUE(setText("x"));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
}

}  // namespace
