// Text handed to the native window system (titles) must be valid UTF-8.
#ifndef NIBWISE_USER_NATIVE_TEXT_H
#define NIBWISE_USER_NATIVE_TEXT_H

#include <string>
#include <string_view>

namespace nw::user {

// The layer's ANSI text as UTF-8, as it is shown (gdi/code_page.h): valid UTF-8
// stays, so file names read right, and other bytes are Windows-1252 characters.
std::string toNativeText(std::string_view ansi);

}  // namespace nw::user

#endif
