#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "testing/harness.h"

namespace {

bool setText(const std::string& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size() + 1);
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    const bool placed = SetClipboardData(CF_TEXT, block) != nullptr;
    CloseClipboard();
    return placed;
}

std::string getText()
{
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

TEST(Clipboard, EveryByteValueComesBackAsItWent)
{
    nw::testing::Harness harness;
    std::string all;
    for (int value = 1; value < 256; ++value) all.push_back(static_cast<char>(value));
    ASSERT_TRUE(setText(all));
    EXPECT_EQ(getText(), all);
}

TEST(Clipboard, TextCrossesToTheSystemAsUtf8)
{
    nw::testing::Harness harness;
    std::string system;

    ASSERT_TRUE(setText("caf\xc3\xa9"));  // already UTF-8: travels unchanged
    ASSERT_TRUE(harness.backend().getClipboardText(system));
    EXPECT_EQ(system, "caf\xc3\xa9");

    ASSERT_TRUE(setText("caf\xe9"));  // not UTF-8: each byte as a Latin-1 character
    ASSERT_TRUE(harness.backend().getClipboardText(system));
    EXPECT_EQ(system, "caf\xc3\xa9");
    EXPECT_EQ(getText(), "caf\xe9");

    harness.backend().setClipboardText("\xe2\x82\xac 5");  // another program's text
    EXPECT_EQ(getText(), "\xe2\x82\xac 5");
}

TEST(Clipboard, RulesOfOpeningAndOwnership)
{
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
