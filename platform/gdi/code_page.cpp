#include "gdi/code_page.h"

namespace nw::gdi {

namespace {

// Length of the valid UTF-8 sequence starting at i, or 0 when there is none
// (overlong forms, surrogates and values past U+10FFFF are not valid).
size_t utf8SequenceAt(std::string_view s, size_t i, char32_t& cp) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    size_t length;
    char32_t min;
    if (lead >= 0xC2 && lead <= 0xDF) { length = 2; cp = lead & 0x1F; min = 0x80; }
    else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; cp = lead & 0x0F; min = 0x800; }
    else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; cp = lead & 0x07; min = 0x10000; }
    else return 0;
    if (i + length > s.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::vector<DecodedChar> decodeText(std::string_view bytes) {
    std::vector<DecodedChar> out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        char32_t cp = lead;
        size_t length = lead < 0x80 ? 1 : utf8SequenceAt(bytes, i, cp);
        if (length == 0) {
            cp = lead;  // Latin-1
            length = 1;
        }
        out.push_back({cp, i, length});
        i += length;
    }
    return out;
}

}  // namespace nw::gdi
