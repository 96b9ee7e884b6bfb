/*
 * Converts between Windows-1252 bytes and UTF-8 in two ways: strictly, where every ill-formed byte
 * turns into one '?', and for display, where decodeText keeps each ill-formed byte as its
 * Windows-1252 character so nothing is lost. Both ways validate through utf8SequenceAt, which
 * accepts only shortest-form scalar values, and map single bytes through ansiCodePoint and
 * ansiByteOf, which share the kHigh table for 0x80-0x9F.
 */
#include "gdi/code_page.h"

#include <array>

namespace nw::gdi {

namespace {

// Windows-1252 from 0x80 to 0x9F; the rest of the upper half is Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

// Length of the valid UTF-8 sequence starting at i, or 0 when there is none
// (overlong forms, surrogates and values past U+10FFFF are not valid).
size_t utf8SequenceAt(std::string_view s, size_t i, char32_t& cp) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    size_t length;
    char32_t min;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    // Lead bytes 0x80-0xC1 fall to the final else: 0x80-0xBF are continuation bytes, and 0xC0 or
    // 0xC1 could only start an overlong two-byte form; 0xF5 and up would pass U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the string is refused, so callers fall back to its lead
    // byte alone.
    if (i + length > s.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    // For example, E0 80 80 decodes to 0, below the three-byte minimum 0x800, and ED A0 80 decodes
    // to 0xD800, a surrogate; both are refused.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

char32_t ansiCodePoint(unsigned char byte) {
    // Bytes 0x00-0x7F and 0xA0-0xFF are their own code points; only 0x80-0x9F go through the
    // table, so 0x85 reads kHigh[5].
    return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte;
}

unsigned char ansiByteOf(char32_t codePoint) {
    // The reverse of ansiCodePoint: identity ranges first, then a linear search of the 32 table
    // entries.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<unsigned char>(codePoint);
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == codePoint) return static_cast<unsigned char>(0x80 + i);
    return '?';
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // For example, U+00E9 gives 0xC0|3 = C3, then 0x80|0x29 = A9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string ansiToUtf8(std::string_view ansi) {
    std::string out;
    // ASCII stays one byte and the upper half grows to two or three, so half again is room for
    // typical text.
    out.reserve(ansi.size() + ansi.size() / 2);
    for (const char c : ansi) appendUtf8(out, ansiCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string utf8ToAnsi(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        const size_t length = utf8SequenceAt(utf8, i, cp);
        out += static_cast<char>(length ? ansiByteOf(cp) : '?');
        // An invalid spot yields one '?' and advances one byte; a truncated E2 82 at the end gives
        // two '?', since the 82 is then refused as a lead.
        i += length ? length : 1;
    }
    return out;
}

std::vector<DecodedChar> decodeText(std::string_view bytes) {
    std::vector<DecodedChar> out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        char32_t cp = 0;
        size_t length = utf8SequenceAt(bytes, i, cp);
        // Falling back one byte at a time keeps firstByte and byteCount exact, so each character
        // still maps onto the original bytes.
        if (length == 0) {
            cp = ansiCodePoint(static_cast<unsigned char>(bytes[i]));
            length = 1;
        }
        out.push_back({cp, i, length});
        i += length;
    }
    return out;
}

}  // namespace nw::gdi
