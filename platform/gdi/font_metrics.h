// Text metrics as Windows GDI derives them from a TrueType font's tables.
#ifndef NIBWISE_GDI_FONT_METRICS_H
#define NIBWISE_GDI_FONT_METRICS_H

#include <windows.h>

#include "gdi/font_instance.h"

namespace nw::gdi {

// Height asked for when lfHeight is 0: the cell height of the default system font.
constexpr LONG kDefaultCellHeight = 16;

struct ScaledFont {
    int ppem = 0;
    TEXTMETRICA metrics{};
};

// Positive lfHeight is the cell height (ascent + descent), negative the character
// height (the em); the em is rounded to whole pixels before the glyphs are rendered.
ScaledFont scaleFont(const DesignMetrics& design, const LOGFONTA& log);

}  // namespace nw::gdi

#endif
