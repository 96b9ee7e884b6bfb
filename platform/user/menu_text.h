// Menu captions: measured and drawn in the GUI font, the mnemonic underlined.
#ifndef NIBWISE_USER_MENU_TEXT_H
#define NIBWISE_USER_MENU_TEXT_H

#include <windows.h>

#include <string>

#include "gdi/surface.h"

namespace nw::user {

int menuTextWidth(const std::string& text);
int menuTextHeight();
void drawMenuText(nw::gdi::Surface& frame, POINT at, const std::string& text, COLORREF color, const RECT& clip);

}  // namespace nw::user

#endif
