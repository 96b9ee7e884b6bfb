// The font chooser's sample: its text drawn centred, both ways, in the font
// WM_SETFONT gave it, on a sunken white field.
#ifndef NIBWISE_COMDLG_FONT_SAMPLE_H
#define NIBWISE_COMDLG_FONT_SAMPLE_H

namespace nw::comdlg {

inline constexpr const char* kFontSampleClass = "NibwiseFontSample";

void registerFontSample();

}  // namespace nw::comdlg

#endif
