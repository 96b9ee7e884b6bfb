// Finds the font file for a logical font through fontconfig, mapping the faces
// Windows programs ask for onto the metric-compatible faces installed here.
#ifndef NIBWISE_GDI_FONT_CATALOG_H
#define NIBWISE_GDI_FONT_CATALOG_H

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace nw::gdi {

struct FontSource {
    std::string path;
    int index = 0;          // face index inside the file
    std::string family;     // the family actually found
    bool embolden = false;  // bold asked for, only a regular face found
    bool oblique = false;   // italic asked for, only an upright face found
};

// The installed face that best serves the request; empty only when fontconfig
// finds no font at all.
std::optional<FontSource> findFontSource(const LOGFONTA& font);

// The installed face a Windows face name stands for here ("MS Sans Serif" -> "Liberation Sans").
std::string substituteFaceName(const std::string& face);

// The scalable font families installed, sorted and without duplicates (for the font
// chooser); fixedPitchOnly keeps the monospaced ones.
std::vector<std::string> installedFamilies(bool fixedPitchOnly);

// The fontconfig weight and slant of each installed face of a family.
struct FaceStyle {
    int weight;
    int slant;
};
std::vector<FaceStyle> familyFaceStyles(const std::string& family);

}  // namespace nw::gdi

#endif
