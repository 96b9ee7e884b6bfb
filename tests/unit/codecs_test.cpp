// Byte <-> digit text conversions, with their whitespace and error rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/codecs.h"

namespace {

using Bytes = std::vector<unsigned char>;

std::string hexText(const Bytes& bytes) {
    // Three characters per byte (two digits and a space) plus one for the terminator. The '#' fill
    // makes an unwritten terminator fail the check below. Two bytes need 7 characters: "41 42 "
    // and a zero.
    std::string out(bytes.size() * 3 + 1, '#');
    hexEncode(&out[0], bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_EQ(out.back(), '\0');
    out.pop_back();
    return out;
}

std::string octalText(const Bytes& bytes) {
    // Four characters per byte (three octal digits and a space) plus the terminator, so 0xFF is
    // written as "377 ".
    std::string out(bytes.size() * 4 + 1, '#');
    octalEncode(&out[0], bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_EQ(out.back(), '\0');
    out.pop_back();
    return out;
}

// Decodes into a buffer of exactly the documented size plus a guard byte that must survive.
struct Decoded {
    int result;
    Bytes bytes;
};

Decoded decode(int (*decoder)(unsigned char*, const char*, int), const std::string& text) {
    // This is the most a text of this length can need: one byte per two characters, rounded up,
    // plus the terminating zero. For "4142" that is (4 + 1) / 2 + 1 = 3, and the guard sits at
    // out[room].
    size_t room = (text.size() + 1) / 2 + 1;
    // The fill is 0xA5 rather than zero, so the terminator check below only passes if the decoder
    // really wrote the zero.
    Bytes out(room + 1, 0xA5);
    int result = decoder(out.data(), text.c_str(), static_cast<int>(text.size()));
    EXPECT_EQ(out[room], 0xA5) << "wrote past the documented output size for \"" << text << "\"";
    // Only a positive result promises bytes followed by a zero. A result of zero or less yields an
    // empty byte list.
    if (result > 0) {
        EXPECT_EQ(out[static_cast<size_t>(result)], 0) << "not terminated";
    }
    return {result, Bytes(out.begin(), out.begin() + (result > 0 ? result : 0))};
}

}  // namespace

TEST(Codecs, EncodersWriteFixedWidthLowerCaseCells) {
    EXPECT_EQ(hexText({0x00, 0x0F, 0x10, 0xFF}), "00 0f 10 ff ");
    EXPECT_EQ(octalText({0x00, 0x07, 0x08, 0x3F, 0x40, 0xFF}), "000 007 010 077 100 377 ");
    EXPECT_EQ(hexText({}), "");
    EXPECT_EQ(octalText({}), "");
}

// -1 marks whitespace the decoders skip (space, tab, newline and carriage return, but not \v or
// \f). -2 marks anything that is not a digit of that base. 0xE9 passed through char is negative
// where char is signed.
TEST(Codecs, DigitValues) {
    const struct {
        int ch, hex, octal;
    } cases[] = {
        {'0', 0, 0},
        {'7', 7, 7},
        {'8', 8, -2},
        {'9', 9, -2},
        {'A', 10, -2},
        {'F', 15, -2},
        {'a', 10, -2},
        {'f', 15, -2},
        {'G', -2, -2},
        {'g', -2, -2},
        {' ', -1, -1},
        {'\t', -1, -1},
        {'\n', -1, -1},
        {'\r', -1, -1},
        {'\v', -2, -2},
        {'\f', -2, -2},
        {0, -2, -2},
        {'/', -2, -2},
        {':', -2, -2},
        {'@', -2, -2},
        {0x80, -2, -2},
        {0xFF, -2, -2},
        {static_cast<char>(0xE9), -2, -2},  // a signed char
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hexDigitValue(c.ch), c.hex) << "char " << c.ch;
        EXPECT_EQ(octalDigitValue(c.ch), c.octal) << "char " << c.ch;
    }
}

// A hex pair makes one byte. A lone digit counts only when whitespace follows it, so "414 " gives
// 0x41, 0x04 while "414" fails at the end of the text. Any bad character makes the whole result 0,
// even after good bytes.
TEST(Codecs, HexDecodeTakesPairsAndLoneDigitsBeforeWhitespace) {
    const struct {
        std::string text;
        int result;
        Bytes bytes;
    } cases[] = {
        {"0a ff 41 ", 3, {0x0A, 0xFF, 0x41}},
        {"4142", 2, {0x41, 0x42}},
        {"41\r\n42", 2, {0x41, 0x42}},
        {"4 1", 0, {}},  // the 1 meets the terminating zero
        {"414 ", 2, {0x41, 0x04}},
        {"414", 0, {}},
        {"a b ", 2, {0x0A, 0x0B}},
        {"a b", 0, {}},
        {"4g", 0, {}},
        {"g4 ", 0, {}},
        {"", 0, {}},
        {"   \t\r\n", 0, {}},
        {"FfAa", 2, {0xFF, 0xAA}},
        {"\t41\t", 1, {0x41}},
        {"41 \xC3\xA9", 0, {}},
    };
    for (const auto& c : cases) {
        Decoded decoded = decode(hexDecode, c.text);
        EXPECT_EQ(decoded.result, c.result) << "\"" << c.text << "\"";
        EXPECT_EQ(decoded.bytes, c.bytes) << "\"" << c.text << "\"";
    }
}

// Up to three octal digits make a byte, keeping the low eight bits: 777 is 511 and is stored as
// 0xFF, and 400 is 256 and is stored as 0. A full group needs no separator ("101102"), but a
// shorter one needs whitespace after it.
TEST(Codecs, OctalDecodeTakesGroupsOfUpToThreeDigits) {
    const struct {
        std::string text;
        int result;
        Bytes bytes;
    } cases[] = {
        {"101 102 ", 2, {0x41, 0x42}},
        {"7 ", 1, {0x07}},
        {"12 ", 1, {0x0A}},
        {"777", 1, {0xFF}},
        {"400", 1, {0x00}},
        {"101102", 2, {0x41, 0x42}},
        {"1238", 0, {}},
        {"1x", 0, {}},
        {"12", 0, {}},
        {"7", 0, {}},
        {"18 ", 0, {}},
        {"", 0, {}},
        {"\n\n", 0, {}},
        {"1\t2\r\n3 ", 3, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        Decoded decoded = decode(octalDecode, c.text);
        EXPECT_EQ(decoded.result, c.result) << "\"" << c.text << "\"";
        EXPECT_EQ(decoded.bytes, c.bytes) << "\"" << c.text << "\"";
    }
}

// Each call cuts the text short. "4142" at 3 is "414", ending on a lone digit, so 0. "41 42" at 3
// is "41 ", one byte. "12 " at 2 loses the space that would end the short group.
TEST(Codecs, DecodersReadNothingPastTheGivenLength) {
    // The character at length is taken as the end of the text, whatever is stored there.
    unsigned char out[8];
    EXPECT_EQ(hexDecode(out, "4142", 3), 0);
    EXPECT_EQ(hexDecode(out, "41 42", 3), 1);
    EXPECT_EQ(octalDecode(out, "1017", 3), 1);
    EXPECT_EQ(out[0], 0x41);
    EXPECT_EQ(octalDecode(out, "12 ", 2), 0);
}

TEST(Codecs, EveryByteValueSurvivesBothRoundTrips) {
    Bytes all(256);
    for (int v = 0; v < 256; ++v) all[static_cast<size_t>(v)] = static_cast<unsigned char>(v);
    for (auto encode : {hexText, octalText}) {
        // Comparing the function pointers pairs each encoder with its own decoder.
        auto decoder = encode == hexText ? hexDecode : octalDecode;
        std::string text = encode(all);
        Decoded whole = decode(decoder, text);
        EXPECT_EQ(whole.result, 256);
        EXPECT_EQ(whole.bytes, all);
        for (int v = 0; v < 256; ++v) {
            Bytes one{static_cast<unsigned char>(v)};
            Decoded single = decode(decoder, encode(one));
            // ASSERT ends the loop at the first failing value instead of reporting up to 256
            // failures.
            ASSERT_EQ(single.result, 1) << v;
            ASSERT_EQ(single.bytes, one) << v;
        }
    }
}

// Only 0x20 to 0x7E show as themselves, and every other byte shows as '.'. 0x2E also shows as '.',
// so a dot on screen does not tell which byte it is.
TEST(Codecs, DisplayCharShowsPrintableAsciiOnly) {
    const struct {
        unsigned char byte;
        char shown;
    } cases[] = {
        {0x41, 'A'}, {0x20, ' '}, {0x7E, '~'}, {0x7F, '.'}, {0x00, '.'}, {0x1F, '.'},
        {0x0A, '.'}, {0x80, '.'}, {0xE9, '.'}, {0xFF, '.'}, {0x2E, '.'},
    };
    for (const auto& c : cases) EXPECT_EQ(displayChar(c.byte), c.shown) << int(c.byte);
}
