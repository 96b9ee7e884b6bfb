/*
 * Resolves a logical font to a font file through one fontconfig configuration, loaded on first
 * use; every public function returns an empty result when that load failed. findFontSource lowers
 * and substitutes the face name, checks that the family is installed, falls back to the Windows
 * face for the pitch and family, then to a fontconfig generic name, and lets match pick the file
 * and flag synthetic bold or italic. Results, failures included, are cached per face, weight,
 * italic and pitch-and-family. installedFamilies and familyFaceStyles list families and their
 * styles.
 */
#include "gdi/font_catalog.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <tuple>

namespace nw::gdi {

namespace {

std::string lowered(std::string s) {
    // tolower gets the byte as unsigned char, since passing a negative char would be undefined.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// fontconfig alone maps the bitmap-era Windows faces onto faces with other
// widths; these are the metric-compatible ones Windows programs are laid out for.
const std::map<std::string, std::string>& substitutes() {
    static const std::map<std::string, std::string> table = {
        {"ms sans serif", "Liberation Sans"},
        {"ms shell dlg", "Liberation Sans"},
        {"ms shell dlg 2", "Liberation Sans"},
        {"microsoft sans serif", "Liberation Sans"},
        {"arial", "Liberation Sans"},
        {"helvetica", "Liberation Sans"},
        {"tahoma", "Liberation Sans"},
        {"system", "Liberation Sans"},
        {"courier new", "Liberation Mono"},
        {"courier", "Liberation Mono"},
        {"fixedsys", "Liberation Mono"},
        {"terminal", "Liberation Mono"},
        {"lucida console", "Liberation Mono"},
        {"consolas", "Liberation Mono"},
        {"times new roman", "Liberation Serif"},
        {"ms serif", "Liberation Serif"},
        {"times", "Liberation Serif"},
    };
    return table;
}

bool wantsFixedPitch(const LOGFONTA& font) {
    // The low two bits hold the pitch and the high nibble the family, so FF_MODERN asks for fixed
    // pitch even with DEFAULT_PITCH.
    return (font.lfPitchAndFamily & 0x3) == FIXED_PITCH || (font.lfPitchAndFamily & 0xF0) == FF_MODERN;
}

std::string genericWindowsFace(const LOGFONTA& font) {
    if (wantsFixedPitch(font)) return "Courier New";
    if ((font.lfPitchAndFamily & 0xF0) == FF_ROMAN) return "Times New Roman";
    return "Arial";
}

// fontconfig's generic family names.
std::string genericFamily(const LOGFONTA& font) {
    if (wantsFixedPitch(font)) return "monospace";
    if ((font.lfPitchAndFamily & 0xF0) == FF_ROMAN) return "serif";
    return "sans-serif";
}

int fontconfigWeight(LONG weight) {
    if (weight == FW_DONTCARE) weight = FW_NORMAL;
    // FW_DONTCARE (0) counts as normal; the clamp keeps the value in OpenType's 1-1000 range
    // before conversion to fontconfig's scale.
    return FcWeightFromOpenType(std::clamp<int>(weight, 1, 1000));
}

struct Fontconfig {
    FcConfig* config = nullptr;
    // A failed load leaves config null, which each public function checks first.
    Fontconfig() { config = FcInitLoadConfigAndFonts(); }
    ~Fontconfig() {
        if (config) FcConfigDestroy(config);
    }
};

FcConfig* fontconfig() {
    // Function-local static: built on the first call and destroyed at exit.
    static Fontconfig instance;
    return instance.config;
}

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

// Whether any installed font belongs to this family (fontconfig itself never says
// no: it answers an unknown family with whatever default it has).
bool familyInstalled(const std::string& family) {
    Pattern pattern(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(FcObjectSetBuild(FC_FAMILY, nullptr),
                                                                        FcObjectSetDestroy);
    // FcFontList returns only fonts whose family really matches the pattern, unlike FcFontMatch,
    // so an empty set means the family is absent.
    FcFontSet* set = FcFontList(fontconfig(), pattern.get(), objects.get());
    const bool found = set && set->nfont > 0;
    if (set) FcFontSetDestroy(set);
    return found;
}

std::optional<FontSource> match(const std::string& family, const LOGFONTA& font) {
    Pattern pattern(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, fontconfigWeight(font.lfWeight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, font.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Spacing goes into the pattern only when fixed pitch is wanted, so proportional requests may
    // still land on any face.
    if (wantsFixedPitch(font)) FcPatternAddInteger(pattern.get(), FC_SPACING, FC_MONO);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // Configuration substitution, then defaults, must come before FcFontMatch, which compares
    // against the completed pattern.
    FcConfigSubstitute(fontconfig(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern found(FcFontMatch(fontconfig(), pattern.get(), &result), FcPatternDestroy);
    if (!found) return std::nullopt;
    FcChar8* path = nullptr;
    if (FcPatternGetString(found.get(), FC_FILE, 0, &path) != FcResultMatch) return std::nullopt;
    FontSource source;
    // FcPatternGetString points into the found pattern, so the path and family are copied into
    // strings before found is destroyed.
    source.path = reinterpret_cast<const char*>(path);
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &source.index);
    FcChar8* foundFamily = nullptr;
    if (FcPatternGetString(found.get(), FC_FAMILY, 0, &foundFamily) == FcResultMatch)
        source.family = reinterpret_cast<const char*>(foundFamily);
    int weight = 0, slant = 0;
    FcPatternGetInteger(found.get(), FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(found.get(), FC_SLANT, 0, &slant);
    // Bold is synthesised when at least semibold is asked for and the face found is lighter than
    // demibold; italic when the face found is upright.
    source.embolden = font.lfWeight >= FW_SEMIBOLD && weight < FC_WEIGHT_DEMIBOLD;
    source.oblique = font.lfItalic && slant == FC_SLANT_ROMAN;
    return source;
}

}  // namespace

std::string substituteFaceName(const std::string& face) {
    const auto it = substitutes().find(lowered(face));
    return it == substitutes().end() ? face : it->second;
}

std::optional<FontSource> findFontSource(const LOGFONTA& font) {
    if (!fontconfig()) return std::nullopt;
    // Resolving is slow next to drawing: fonts are created again and again with the same description.
    using Key = std::tuple<std::string, LONG, bool, BYTE>;
    static std::map<Key, std::optional<FontSource>> cache;
    const std::string face(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
    // The face is lowered so that "Arial" and "ARIAL" share one entry; height is not in the key
    // because the file chosen does not depend on size.
    const Key key{lowered(face), font.lfWeight, font.lfItalic != 0, font.lfPitchAndFamily};
    // A cached std::nullopt is returned as well, so a failed lookup is not retried.
    if (const auto it = cache.find(key); it != cache.end()) return it->second;

    // Without a usable face name, the metric-compatible face of the pitch and family
    // asked for, as a Windows program would get from its font mapper.
    std::string family = substituteFaceName(face);
    // For example, "MS Sans Serif" becomes "Liberation Sans"; if that is not installed, the pitch
    // and family give "Arial", again "Liberation Sans", and failing that "sans-serif".
    if (face.empty() || !familyInstalled(family)) {
        family = substituteFaceName(genericWindowsFace(font));
        if (!familyInstalled(family)) family = genericFamily(font);
    }
    auto source = match(family, font);
    // A last attempt with the sans-serif generic, skipped when that was already the family tried.
    if (!source && family != "sans-serif") source = match("sans-serif", font);
    cache.emplace(key, source);
    return source;
}

std::vector<std::string> installedFamilies(bool fixedPitchOnly) {
    std::set<std::string> families;
    if (!fontconfig()) return {};
    Pattern pattern(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    if (fixedPitchOnly) FcPatternAddInteger(pattern.get(), FC_SPACING, FC_MONO);
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(FcObjectSetBuild(FC_FAMILY, nullptr),
                                                                        FcObjectSetDestroy);
    FcFontSet* set = FcFontList(fontconfig(), pattern.get(), objects.get());
    if (!set) return {};
    for (int i = 0; i < set->nfont; ++i) {
        FcChar8* family = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
            families.insert(reinterpret_cast<const char*>(family));
    }
    FcFontSetDestroy(set);
    // The std::set has already sorted the names and dropped the duplicates that one family's
    // several faces produce.
    return {families.begin(), families.end()};
}

std::vector<FaceStyle> familyFaceStyles(const std::string& family) {
    std::vector<FaceStyle> styles;
    if (!fontconfig()) return styles;
    Pattern pattern(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(FcObjectSetBuild(FC_WEIGHT, FC_SLANT, nullptr),
                                                                        FcObjectSetDestroy);
    FcFontSet* set = FcFontList(fontconfig(), pattern.get(), objects.get());
    if (!set) return styles;
    for (int i = 0; i < set->nfont; ++i) {
        // FcPatternGetInteger leaves the value untouched when the face lacks it, so these are the
        // defaults.
        FaceStyle style{FC_WEIGHT_REGULAR, FC_SLANT_ROMAN};
        FcPatternGetInteger(set->fonts[i], FC_WEIGHT, 0, &style.weight);
        FcPatternGetInteger(set->fonts[i], FC_SLANT, 0, &style.slant);
        styles.push_back(style);
    }
    FcFontSetDestroy(set);
    return styles;
}

}  // namespace nw::gdi
