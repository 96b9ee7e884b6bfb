// The colour chooser's figures: its palette of basic colours and the reading of
// the red, green and blue fields.
#ifndef NIBWISE_COMDLG_COLOR_CHOICE_H
#define NIBWISE_COMDLG_COLOR_CHOICE_H

#include <windows.h>

#include <array>
#include <string>

namespace nw::comdlg {

inline constexpr int kBasicColorColumns = 8;
inline constexpr int kBasicColorCount = 48;
inline constexpr int kCustomColorCount = 16;

// Six rows of eight: pale, light, pure, medium and dark shades of eight hues,
// then a row of greys from black to white.
const std::array<COLORREF, kBasicColorCount>& basicColors();

// A channel field's text as the value 0..255 it stands for: the digits after
// any blanks, anything above 255 as 255, and no digits at all as 0.
int channelFromText(const std::string& text);

}  // namespace nw::comdlg

#endif
