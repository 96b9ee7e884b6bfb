// The layer's ANSI code page: UTF-8 where the bytes form valid UTF-8, and any
// other byte taken as Latin-1, so every byte string shows something and loses nothing.
#ifndef NIBWISE_GDI_CODE_PAGE_H
#define NIBWISE_GDI_CODE_PAGE_H

#include <cstddef>
#include <string_view>
#include <vector>

namespace nw::gdi {

struct DecodedChar {
    char32_t codePoint = 0;
    size_t firstByte = 0;  // index of its first byte in the string
    size_t byteCount = 1;
};

std::vector<DecodedChar> decodeText(std::string_view bytes);

}  // namespace nw::gdi

#endif
