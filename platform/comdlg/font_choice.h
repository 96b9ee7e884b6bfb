// The font chooser's figures: families and their styles from fontconfig, the
// sizes offered, and the conversions between LOGFONTA heights and points.
#ifndef NIBWISE_COMDLG_FONT_CHOICE_H
#define NIBWISE_COMDLG_FONT_CHOICE_H

#include <windows.h>

#include <string>
#include <vector>

namespace nw::comdlg {

struct FontStyle {
    const char* name;
    bool bold;
    bool italic;
};

// Regular, Bold, Italic, Bold Italic: the styles the chooser can list.
const std::vector<FontStyle>& fontStyles();

// Which of fontStyles() the family has faces for (indexes into it, in order);
// Regular alone when fontconfig reports none.
std::vector<int> stylesOfFamily(const std::string& family);

// The point sizes listed; any other whole size can be typed.
const std::vector<int>& listedPointSizes();
inline constexpr int kMinPointSize = 1;
inline constexpr int kMaxPointSize = 999;

// The family to open on for a face name: the installed family of that name (any
// case), else the one the face stands for here, else the first family.
std::string familyForFace(const std::string& face, const std::vector<std::string>& families);

// The point size of a logical font: a negative height is the character height
// in pixels at 96 per inch; a positive one is the cell height, measured with
// the font's own metrics; 0 is the default cell height.
int pointSizeOf(const LOGFONTA& font);

// lfHeight for a point size, as Windows reports it: -points * 96 / 72, rounded.
LONG heightForPoints(int points);

// Fills the chosen font the way Windows' chooser leaves it: height, weight,
// slant, pitch and family, and the family name; the rest cleared.
void fillChosenFont(LOGFONTA& font, const std::string& family, bool fixedPitch, const FontStyle& style, int points);

}  // namespace nw::comdlg

#endif
