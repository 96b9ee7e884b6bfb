// Font families, styles and sizes for the font chooser.
#include "comdlg/font_choice.h"

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <strings.h>

#include "gdi/font_catalog.h"
#include "gdi/font_instance.h"
#include "gdi/font_metrics.h"

namespace nw::comdlg {

// The order is fixed: an index is 1 for bold plus 2 for italic, which stylesOfFamily and
// ChooseFontA both rely on.
const std::vector<FontStyle>& fontStyles() {
    static const std::vector<FontStyle> styles = {
        {"Regular", false, false}, {"Bold", true, false}, {"Italic", false, true}, {"Bold Italic", true, true}};
    return styles;
}

std::vector<int> stylesOfFamily(const std::string& family) {
    bool present[4] = {};
    for (const nw::gdi::FaceStyle& style : nw::gdi::familyFaceStyles(family)) {
        // Anything from FC_WEIGHT_BOLD up counts as bold; faces between book and bold count as
        // regular.
        const bool bold = style.weight >= FC_WEIGHT_BOLD;
        // Oblique faces count as italic along with italic ones.
        const bool italic = style.slant != FC_SLANT_ROMAN;
        // Light and heavy faces other than bold are left out: the chooser offers 400 and 700.
        if (!bold && style.weight < FC_WEIGHT_BOOK) continue;
        present[(bold ? 1 : 0) + (italic ? 2 : 0)] = true;
    }
    std::vector<int> styles;
    for (int i = 0; i < 4; ++i)
        if (present[i]) styles.push_back(i);
    // Never empty, so callers may take the first entry.
    if (styles.empty()) styles.push_back(0);
    return styles;
}

const std::vector<int>& listedPointSizes() {
    static const std::vector<int> sizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    return sizes;
}

std::string familyForFace(const std::string& face, const std::vector<std::string>& families) {
    if (families.empty()) return face;
    // A name equal to the face, ignoring case, wins over the substituted one; the first family is
    // the last resort.
    for (const std::string& candidate : {face, nw::gdi::substituteFaceName(face)})
        for (const std::string& family : families)
            if (strcasecmp(family.c_str(), candidate.c_str()) == 0) return family;
    return families.front();
}

int pointSizeOf(const LOGFONTA& font) {
    // Character height in pixels at 96 per inch: -13 gives 13 * 72 / 96 = 9.75, rounded to 10.
    if (font.lfHeight < 0) return MulDiv(-font.lfHeight, 72, 96);
    int ppem = font.lfHeight > 0 ? font.lfHeight : nw::gdi::kDefaultCellHeight;
    nw::gdi::DesignMetrics design;
    // Without readable design metrics the cell height itself stands in for the ppem.
    if (const auto source = nw::gdi::findFontSource(font); source && nw::gdi::readDesignMetrics(*source, design))
        ppem = nw::gdi::scaleFont(design, font).ppem;
    return MulDiv(ppem, 72, 96);
}

LONG heightForPoints(int points) {
    // 10 points gives -13 (13.33 rounded); pointSizeOf maps -13 back to 10.
    return -MulDiv(points, 96, 72);
}

void fillChosenFont(LOGFONTA& font, const std::string& family, bool fixedPitch, const FontStyle& style, int points) {
    std::memset(&font, 0, sizeof font);
    font.lfHeight = heightForPoints(points);
    font.lfWeight = style.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = style.italic ? TRUE : FALSE;
    font.lfCharSet = ANSI_CHARSET;
    font.lfQuality = DRAFT_QUALITY;
    font.lfPitchAndFamily = fixedPitch ? FIXED_PITCH | FF_MODERN : VARIABLE_PITCH | FF_DONTCARE;
    // The memset left the last byte zero, so a long name is cut and still terminated.
    std::strncpy(font.lfFaceName, family.c_str(), LF_FACESIZE - 1);
}

}  // namespace nw::comdlg
