// A face opened at one pixel size, its Windows-style metrics and its glyph cache.
#ifndef NIBWISE_GDI_FONT_INSTANCE_H
#define NIBWISE_GDI_FONT_INSTANCE_H

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gdi/font_catalog.h"

namespace nw::gdi {

struct Glyph {
    int left = 0;  // from the pen position to the bitmap's left column
    int top = 0;   // from the baseline up to the bitmap's top row
    int width = 0;
    int rows = 0;
    int advance = 0;                // whole pixels, so text lines up with a character grid
    std::vector<uint8_t> coverage;  // width * rows, 0..255
};

// The font's design figures that GDI metrics are computed from (font units).
struct DesignMetrics {
    int unitsPerEm = 2048;
    int winAscent = 0, winDescent = 0;
    int hheaAscent = 0, hheaDescent = 0, hheaLineGap = 0;  // hheaDescent is negative
    int averageWidth = 0, maxAdvance = 0;
    int weightClass = FW_NORMAL;
    bool fixedPitch = false;
    BYTE family = FF_DONTCARE;
};

struct FreeTypeLibrary;

class FontInstance {
public:
    // The shared instance for a face at a pixel size; null when the face cannot be opened.
    static std::shared_ptr<FontInstance> open(const FontSource& source, int ppem, bool antialias);
    ~FontInstance();
    FontInstance(const FontInstance&) = delete;
    FontInstance& operator=(const FontInstance&) = delete;

    int ppem() const { return ppem_; }
    const Glyph& glyph(char32_t codePoint);
    int advance(char32_t codePoint) { return glyph(codePoint).advance; }

private:
    struct Face;
    FontInstance(std::shared_ptr<FreeTypeLibrary> library, std::unique_ptr<Face> face, const FontSource& source,
                 int ppem, bool antialias);
    Glyph render(char32_t codePoint);

    std::shared_ptr<FreeTypeLibrary> library_;
    std::unique_ptr<Face> face_;
    int ppem_;
    bool antialias_;
    bool embolden_;
    bool oblique_;
    std::array<std::unique_ptr<Glyph>, 256> latin_;
    std::unordered_map<char32_t, Glyph> others_;
};

// The design figures of a font file, read once per file.
bool readDesignMetrics(const FontSource& source, DesignMetrics& out);

}  // namespace nw::gdi

#endif
