// ANSI text to UTF-8 for the native window system.
#include "user/native_text.h"

#include "gdi/code_page.h"

namespace nw::user {

std::string toNativeText(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size());
    for (const nw::gdi::DecodedChar& c : nw::gdi::decodeText(ansi)) nw::gdi::appendUtf8(out, c.codePoint);
    return out;
}

}  // namespace nw::user
