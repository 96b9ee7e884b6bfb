// ANSI text to UTF-8 for the native window system.
#include "user/native_text.h"

#include "gdi/code_page.h"

namespace nw::user {

std::string toNativeText(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size());
    for (const nw::gdi::DecodedChar& c : nw::gdi::decodeText(ansi)) {
        const char32_t cp = c.codePoint;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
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
    return out;
}

}  // namespace nw::user
