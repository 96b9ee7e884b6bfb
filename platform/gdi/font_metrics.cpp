#include "gdi/font_metrics.h"

#include <algorithm>
#include <cmath>

namespace nw::gdi {

namespace {

// Beyond this a request is nonsense; rendering it would only exhaust memory.
constexpr LONG kMaxPixelHeight = 1000;

LONG scaled(double units, double scale) {
    return static_cast<LONG>(std::lround(units * scale));
}

}  // namespace

ScaledFont scaleFont(const DesignMetrics& d, const LOGFONTA& log) {
    ScaledFont out;
    TEXTMETRICA& tm = out.metrics;
    const double cellUnits = d.winAscent + d.winDescent;
    LONG height = log.lfHeight == 0 ? kDefaultCellHeight : log.lfHeight;
    // Checked before negation: -LONG_MIN does not exist.
    height = std::clamp<LONG>(height, -kMaxPixelHeight, kMaxPixelHeight);

    if (height > 0) {
        out.ppem = std::max(1, static_cast<int>(std::lround(height * d.unitsPerEm / cellUnits)));
        tm.tmAscent = scaled(d.winAscent, height / cellUnits);
        tm.tmDescent = height - tm.tmAscent;
    } else {
        out.ppem = static_cast<int>(-height);
        const double scale = static_cast<double>(out.ppem) / d.unitsPerEm;
        tm.tmAscent = scaled(d.winAscent, scale);
        tm.tmDescent = scaled(d.winDescent, scale);
    }
    const double em = static_cast<double>(out.ppem) / d.unitsPerEm;
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - out.ppem);
    // The line gap the horizontal header asks for beyond the Windows cell.
    const int hheaLine = d.hheaAscent - d.hheaDescent + d.hheaLineGap;
    tm.tmExternalLeading = std::max<LONG>(0, scaled(hheaLine - cellUnits, em));
    tm.tmAveCharWidth = std::max<LONG>(1, scaled(d.averageWidth, em));
    tm.tmMaxCharWidth = std::max<LONG>(tm.tmAveCharWidth, scaled(d.maxAdvance, em));
    tm.tmWeight = log.lfWeight != FW_DONTCARE ? log.lfWeight : d.weightClass;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = log.lfItalic ? 1 : 0;
    tm.tmUnderlined = log.lfUnderline ? 1 : 0;
    tm.tmStruckOut = log.lfStrikeOut ? 1 : 0;
    // The bit named "fixed pitch" is set for variable-pitch fonts (a Windows quirk programs rely on).
    tm.tmPitchAndFamily =
        static_cast<BYTE>((d.fixedPitch ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE | d.family);
    tm.tmCharSet = log.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : log.lfCharSet;
    return out;
}

}  // namespace nw::gdi
