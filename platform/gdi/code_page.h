// The layer's ANSI code page, Windows-1252, and how its bytes meet the
// desktop's UTF-8. The five bytes Windows-1252 leaves undefined (81 8D 8F 90
// 9D) stand for the code points of the same number, so every byte 01-FF has a
// character and comes back from it unchanged.
//
// Where the layer trades characters with the desktop (the clipboard, typed
// characters) the conversion is strict. Text it only shows (window text drawn
// by GDI, native titles) may also hold file names, which are the desktop's
// UTF-8 bytes kept exactly as they are: there a valid UTF-8 sequence shows as
// its character and any other byte as its Windows-1252 character.
#ifndef NIBWISE_GDI_CODE_PAGE_H
#define NIBWISE_GDI_CODE_PAGE_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace nw::gdi {

// The character of an ANSI byte.
char32_t ansiCodePoint(unsigned char byte);
// The ANSI byte of a character, '?' when the code page has none (as
// WideCharToMultiByte gives without a best fit).
unsigned char ansiByteOf(char32_t codePoint);

// Strict conversions between ANSI bytes and UTF-8. Malformed UTF-8 counts one
// '?' per byte it spoils.
std::string ansiToUtf8(std::string_view ansi);
std::string utf8ToAnsi(std::string_view utf8);

void appendUtf8(std::string& out, char32_t codePoint);

struct DecodedChar {
    char32_t codePoint = 0;
    size_t firstByte = 0;  // index of its first byte in the string
    size_t byteCount = 1;
};

// Text to show: valid UTF-8 sequences as their characters, other bytes as ANSI.
std::vector<DecodedChar> decodeText(std::string_view bytes);

}  // namespace nw::gdi

#endif
