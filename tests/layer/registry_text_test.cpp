// The registry file's text: what a person sees, what the parser refuses, and that any
// byte survives a write and a read.
#include <gtest/gtest.h>

#include <string>

#include "registry/registry_text.h"

namespace {

using registry::Key;

// Returns each byte value from first up to 255 in rising order: allBytes(0) is 256 bytes starting
// with NUL, allBytes(1) is the 255 bytes without it.
std::string allBytes(int first) {
    std::string bytes;
    for (int byte = first; byte < 256; ++byte) bytes.push_back(static_cast<char>(byte));
    return bytes;
}

// A key line for a path of depth names, written as the file writes a backslash.
std::string keyLineOfDepth(int depth) {
    // Depth 3 gives the name k three times, joined by an escaped backslash (two backslash
    // characters in the file text), so the parser reads a path of three names; depth 1 gives just
    // k.
    std::string line = "[\"k";
    for (int level = 1; level < depth; ++level) line += "\\\\k";
    return line + "\"]\n";
}

TEST(RegistryText, WritesAReadableFile) {
    Key root;
    Key& nibwise = root.subkey("Software").subkey("Nibwise");
    Key& fontName = nibwise.subkey("FontName");
    fontName.keyClass = "REG_SZ";
    fontName.setValue("FontName", 1, "Courier New");
    nibwise.subkey("Active Cursor").setValue("Odd \"one\"", 3, std::string("\x00\x7f\xff\\", 4));
    root.setValue("", 4, std::string("\x0c\x00\x00\x00", 4));

    std::string text = registry::formatRegistryText(root);
    // Everything from the root key line on is compared exactly; before it only the first line and
    // the start of a comment line are checked, so the header's comment text may change freely.
    std::string body = text.substr(text.find("\n[\"\"]"));
    EXPECT_EQ(text.rfind("Nibwise registry 1\n;", 0), 0u) << text;
    // The expected text fixes the write order and escaping: Active Cursor comes before FontName
    // though it was added after it, Software is written with no values, types 1, 3 and 4 appear as
    // sz, binary and dword, and quotes, backslashes and non-printing bytes are escaped.
    EXPECT_EQ(body,
              "\n[\"\"]\n"
              "\"\" = dword \"\\x0c\\x00\\x00\\x00\"\n"
              "\n[\"Software\"]\n"
              "[\"Software\\\\Nibwise\"]\n"
              "[\"Software\\\\Nibwise\\\\Active Cursor\"]\n"
              "\"Odd \\\"one\\\"\" = binary \"\\x00\\x7f\\xff\\\\\"\n"
              "[\"Software\\\\Nibwise\\\\FontName\"] class \"REG_SZ\"\n"
              "\"FontName\" = sz \"Courier New\"\n");
}

TEST(RegistryText, EveryByteOfNamesAndDataRoundTrips) {
    Key root;
    // Key names cannot hold a backslash, the path separator; value names and data hold anything.
    std::string keyName = allBytes(1);
    // Dropping the backslash leaves 254 bytes; splitting at 200 gives names of 200 and 54 bytes,
    // each within the 255-byte limit checked below.
    keyName.erase(keyName.find('\\'), 1);
    Key& key = root.subkey(keyName.substr(0, 200)).subkey(keyName.substr(200));
    key.keyClass = allBytes(1);
    // Value names get every byte but NUL, data every byte including it.
    key.setValue(allBytes(1), 3, allBytes(0));
    // 0xFFFFFFFF is the largest type that fits in 32 bits; one more is refused below.
    key.setValue("numbered type", 0xFFFFFFFFu, "");

    Key parsed;
    ASSERT_TRUE(registry::parseRegistryText(registry::formatRegistryText(root), parsed));
    EXPECT_EQ(parsed, root);
}

// CR LF endings, indentation, missing spaces around = and a numbered type are all accepted; key
// and value names match regardless of case, so both key lines meet in one key.
TEST(RegistryText, ReadsAFileAPersonEdited) {
    std::string text =
        "Nibwise registry 1\r\n"
        "; my settings\r\n"
        "\r\n"
        "  [\"SOFTWARE\\\\Nibwise\\\\Text\"]   class \"REG_SZ\"  \r\n"
        "\t\"Text\"=sz\"255\"\r\n"
        "[\"software\\\\nibwise\\\\text\"]\n"
        "\"Extra\" = 7 \"a\\x00b\\x00\\x00\"\n"
        "\"TEXT\" = sz \"65280\"\n";
    Key root;
    ASSERT_TRUE(registry::parseRegistryText(text, root));
    const Key* key = registry::findKey(root, {"Software", "Nibwise", "Text"});
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(root.subkeys.size(), 1u);  // the second key line names the same key
    EXPECT_EQ(key->keyClass, "REG_SZ");
    // Text and TEXT name one value, so the second replaces the first instead of adding a third.
    ASSERT_EQ(key->values.size(), 2u);
    EXPECT_EQ(key->findValue("text")->data, "65280");  // the later line wins
    EXPECT_EQ(key->findValue("Extra")->type, 7u);
    EXPECT_EQ(key->findValue("Extra")->data, std::string("a\0b\0\0", 5));
}

// Parsing replaces what the target held, so the stale subkey is gone; text that is only whitespace
// needs no header, unlike the no-header case below.
TEST(RegistryText, EmptyTextIsAnEmptyRegistry) {
    Key root;
    root.subkey("stale");
    ASSERT_TRUE(registry::parseRegistryText(" \n\n", root));
    EXPECT_EQ(root, Key{});
}

TEST(RegistryText, RefusesWhatItCannotUnderstand) {
    const std::string header = "Nibwise registry 1\n";
    const std::string key = "[\"K\"]\n";
    const struct {
        const char* fault;
        std::string text;
    } cases[] = {
        {"no header", key},
        {"another version", "Nibwise registry 2\n" + key},
        {"value before any key", header + "\"v\" = sz \"x\"\n"},
        {"unquoted key", header + "[K]\n"},
        {"key line without ]", header + "[\"K\"\n"},
        {"junk after key", header + "[\"K\"] klass \"x\"\n"},
        {"empty name in path", header + "[\"A\\\\\\\\B\"]\n"},
        {"path ending in backslash", header + "[\"A\\\\\"]\n"},
        {"key name over 255 bytes", header + "[\"" + std::string(256, 'k') + "\"]\n"},
        {"path deeper than 512", header + keyLineOfDepth(513)},
        {"unterminated quote", header + key + "\"v\" = sz \"x\n"},
        {"unknown escape", header + key + "\"v\" = sz \"\\q\"\n"},
        {"short hex escape", header + key + "\"v\" = sz \"\\x4\"\n"},
        {"raw control byte", header + key + "\"v\" = sz \"a\tb\"\n"},
        {"unknown type", header + key + "\"v\" = string \"x\"\n"},
        {"type beyond 32 bits", header + key + "\"v\" = 4294967296 \"x\"\n"},
        {"missing =", header + key + "\"v\" sz \"x\"\n"},
        {"missing data", header + key + "\"v\" = sz\n"},
        {"junk after data", header + key + "\"v\" = sz \"x\" y\n"},
        {"stray line", header + key + "hello\n"},
    };
    // One step inside each limit is accepted, depth 512 and a 255-byte name, while the table's
    // depth 513 and 256-byte name are refused.
    Key atTheLimits;
    EXPECT_TRUE(registry::parseRegistryText(header + keyLineOfDepth(512), atTheLimits));
    EXPECT_TRUE(registry::parseRegistryText(header + "[\"" + std::string(255, 'k') + "\"]\n", atTheLimits));
    // Each case parses into a fresh Key and names its fault if it is wrongly accepted.
    for (const auto& c : cases) {
        Key root;
        EXPECT_FALSE(registry::parseRegistryText(c.text, root)) << c.fault;
    }
}

}  // namespace
