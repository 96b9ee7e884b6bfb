/*
 * Opens font files with FreeType and renders glyphs into 8-bit coverage bitmaps. One FreeType
 * library is shared, through shared_ptr, by every FontInstance, and instances themselves are
 * cached per file, face index, pixel size, antialiasing and synthesis flags, so equal requests get
 * the same object. readDesignMetrics opens a face only long enough to read its unscaled metrics,
 * caching them per file and index. glyph() renders each character once per instance and keeps it,
 * low code points in an array and the rest in a map.
 */
#include "gdi/font_instance.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <map>
#include <tuple>

namespace nw::gdi {

struct FreeTypeLibrary {
    FT_Library handle = nullptr;
    FreeTypeLibrary() {
        // A failed initialisation leaves handle null; library() then gives every caller nullptr.
        if (FT_Init_FreeType(&handle) != 0) handle = nullptr;
    }
    ~FreeTypeLibrary() {
        if (handle) FT_Done_FreeType(handle);
    }
};

struct FontInstance::Face {
    FT_Face handle = nullptr;
    ~Face() {
        if (handle) FT_Done_Face(handle);
    }
};

namespace {

// Instances share the library; the last one to go (possibly at exit) closes it.
std::shared_ptr<FreeTypeLibrary> library() {
    static const auto shared = std::make_shared<FreeTypeLibrary>();
    return shared->handle ? shared : nullptr;
}

BYTE familyFromPanose(const TT_OS2* os2) {
    if (!os2) return FF_DONTCARE;
    switch (os2->panose[0]) {
    case 2:  // Latin text: sans serif styles are 11..13
        return (os2->panose[1] >= 11 && os2->panose[1] <= 13) ? FF_SWISS : FF_ROMAN;
    case 3: return FF_SCRIPT;
    case 4: return FF_DECORATIVE;
    default: return FF_DONTCARE;
    }
}

DesignMetrics designOf(FT_Face face) {
    DesignMetrics m;
    // Bitmap-only faces report 0 units per em; 1000 takes its place so the value is never zero.
    m.unitsPerEm = face->units_per_EM ? face->units_per_EM : 1000;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    m.hheaAscent = hhea ? hhea->Ascender : face->ascender;
    m.hheaDescent = hhea ? hhea->Descender : face->descender;
    m.hheaLineGap = hhea ? hhea->Line_Gap : 0;
    // FreeType marks a missing or unusable OS/2 table with version 0xFFFF, and both Windows
    // figures zero also counts as absent.
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        m.winAscent = os2->usWinAscent;
        m.winDescent = os2->usWinDescent;
    } else {
        // Fonts without Windows figures (Type 1 and the like): the horizontal header's.
        m.winAscent = m.hheaAscent;
        // The horizontal header's descender is negative while the Windows descent is positive:
        // -200 becomes 200.
        m.winDescent = -m.hheaDescent;
        if (m.winAscent + m.winDescent <= 0) {
            // With no usable vertical figures at all, four fifths above and one fifth below: 800
            // and 200 for 1000 units per em.
            m.winAscent = m.unitsPerEm * 4 / 5;
            m.winDescent = m.unitsPerEm / 5;
        }
    }
    m.averageWidth = (os2 && os2->version != 0xFFFF) ? os2->xAvgCharWidth : 0;
    m.maxAdvance = face->max_advance_width;
    m.weightClass = (os2 && os2->version != 0xFFFF && os2->usWeightClass) ? os2->usWeightClass : FW_NORMAL;
    // PANOSE proportion 9 marks a monospaced face in the Latin text class.
    m.fixedPitch = FT_IS_FIXED_WIDTH(face) || (os2 && os2->panose[0] == 2 && os2->panose[3] == 9);
    m.family = m.fixedPitch ? FF_MODERN : familyFromPanose(os2);
    if (m.averageWidth <= 0) {
        // No declared average: the width of 'x' stands in for it.
        if (FT_Load_Char(face, 'x', FT_LOAD_NO_SCALE) == 0) m.averageWidth = static_cast<int>(face->glyph->advance.x);
        if (m.averageWidth <= 0) m.averageWidth = m.unitsPerEm / 2;
    }
    return m;
}

using InstanceKey = std::tuple<std::string, int, int, bool, bool, bool>;

}  // namespace

bool readDesignMetrics(const FontSource& source, DesignMetrics& out) {
    // Only successful reads are cached, so a file that fails to open is tried again next time.
    static std::map<std::pair<std::string, int>, DesignMetrics> cache;
    const auto key = std::make_pair(source.path, source.index);
    if (const auto it = cache.find(key); it != cache.end()) {
        out = it->second;
        return true;
    }
    const auto lib = library();
    if (!lib) return false;
    FT_Face handle = nullptr;
    if (FT_New_Face(lib->handle, source.path.c_str(), source.index, &handle) != 0) return false;
    out = designOf(handle);
    FT_Done_Face(handle);
    cache.emplace(key, out);
    return true;
}

std::shared_ptr<FontInstance> FontInstance::open(const FontSource& source, int ppem, bool antialias) {
    static std::map<InstanceKey, std::shared_ptr<FontInstance>> instances;
    // Embolden and oblique are in the key because they change the rendered glyphs of the same file
    // and size.
    const InstanceKey key{source.path, source.index, ppem, antialias, source.embolden, source.oblique};
    if (const auto it = instances.find(key); it != instances.end()) return it->second;

    auto lib = library();
    if (!lib) return nullptr;
    auto face = std::make_unique<Face>();
    if (FT_New_Face(lib->handle, source.path.c_str(), source.index, &face->handle) != 0) return nullptr;
    // On either failure the Face destructor closes whatever was opened, and the library reference
    // is released.
    if (FT_Set_Pixel_Sizes(face->handle, 0, static_cast<FT_UInt>(ppem)) != 0) return nullptr;
    std::shared_ptr<FontInstance> instance(new FontInstance(std::move(lib), std::move(face), source, ppem, antialias));
    instances.emplace(key, instance);
    return instance;
}

FontInstance::FontInstance(std::shared_ptr<FreeTypeLibrary> library, std::unique_ptr<Face> face,
                           const FontSource& source, int ppem, bool antialias)
    : library_(std::move(library)), face_(std::move(face)), ppem_(ppem), antialias_(antialias),
      embolden_(source.embolden), oblique_(source.oblique) {}

// The face goes before the library it came from.
FontInstance::~FontInstance() {
    // If this instance holds the last library reference, letting library_ go first would close
    // FreeType while the face is still open.
    face_.reset();
}

const Glyph& FontInstance::glyph(char32_t codePoint) {
    // Array slots and std::map nodes never move, so the returned reference stays valid for the
    // life of the instance.
    if (codePoint < latin_.size()) {
        auto& slot = latin_[codePoint];
        if (!slot) slot = std::make_unique<Glyph>(render(codePoint));
        return *slot;
    }
    const auto it = others_.find(codePoint);
    if (it != others_.end()) return it->second;
    return others_.emplace(codePoint, render(codePoint)).first->second;
}

Glyph FontInstance::render(char32_t codePoint) {
    Glyph glyph;
    FT_Face face = face_->handle;
    // Control characters have no ink; fonts that map them anyway would show boxes.
    const FT_UInt index = codePoint < 0x20 ? 0 : FT_Get_Char_Index(face, codePoint);
    const FT_Int32 target = antialias_ ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_MONO;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | target) != 0) return glyph;
    FT_GlyphSlot slot = face->glyph;
    // Whole-pixel advances from the unhinted width, the way the metrics are rounded.
    glyph.advance = static_cast<int>(std::lround(slot->linearHoriAdvance / 65536.0));
    // The advance is taken before emboldening, so synthetic bold does not widen the text.
    if (embolden_) FT_GlyphSlot_Embolden(slot);
    if (oblique_) FT_GlyphSlot_Oblique(slot);
    if (codePoint < 0x20) return glyph;
    if (FT_Render_Glyph(slot, antialias_ ? FT_RENDER_MODE_LIGHT : FT_RENDER_MODE_MONO) != 0) return glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.rows);
    for (int y = 0; y < glyph.rows; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < glyph.width; ++x) {
            uint8_t value;
            // Mono bitmaps pack eight pixels per byte, most significant bit first; each bit
            // becomes full or zero coverage.
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) value = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            else value = row[x];
            glyph.coverage[static_cast<size_t>(y) * glyph.width + x] = value;
        }
    }
    return glyph;
}

}  // namespace nw::gdi
