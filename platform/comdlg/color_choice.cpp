// The basic palette and channel parsing of the colour chooser.
#include "comdlg/color_choice.h"

#include <cmath>

namespace nw::comdlg {

namespace {

// A hue (degrees) at a saturation and value (0..1) as a COLORREF.
COLORREF fromHsv(double hue, double saturation, double value) {
    // A standard hue-to-RGB conversion. For hue 30 at full saturation and value, chroma is 1,
    // sector is 0.5 and x is 0.5. Case 0 then gives r 1 and g 0.5, so the result is RGB(255, 128,
    // 0).
    const double chroma = value * saturation;
    const double sector = hue / 60.0;
    const double x = chroma * (1.0 - std::fabs(std::fmod(sector, 2.0) - 1.0));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(sector) % 6) {
    case 0: r = chroma, g = x; break;
    case 1: r = x, g = chroma; break;
    case 2: g = chroma, b = x; break;
    case 3: g = x, b = chroma; break;
    case 4: r = x, b = chroma; break;
    default: r = chroma, b = x; break;
    }
    // m lifts every channel to the value level. For example, hue 0 at saturation 0.25 gives r
    // 0.25, g and b 0, and m 0.75, so the result is RGB(255, 191, 191).
    const double m = value - chroma;
    auto byte = [m](double c) { return static_cast<BYTE>(std::lround((c + m) * 255.0)); };
    return RGB(byte(r), byte(g), byte(b));
}

// Five shades of eight hues fill cells 0 to 39 row by row, and eight greys fill cells 40 to 47,
// exactly kBasicColorCount.
std::array<COLORREF, kBasicColorCount> makePalette() {
    const double hues[kBasicColorColumns] = {0, 30, 60, 120, 180, 240, 270, 300};
    const struct {
        double saturation, value;
    } shades[] = {{0.25, 1.0}, {0.55, 1.0}, {1.0, 1.0}, {1.0, 0.7}, {1.0, 0.45}};
    std::array<COLORREF, kBasicColorCount> palette{};
    int i = 0;
    for (const auto& shade : shades)
        for (double hue : hues) palette[i++] = fromHsv(hue, shade.saturation, shade.value);
    for (int grey = 0; grey < kBasicColorColumns; ++grey) {
        // Integer division spreads the greys from 0 to 255: grey 1 gives 36, grey 3 gives 109 and
        // grey 7 gives 255.
        const BYTE level = static_cast<BYTE>(grey * 255 / (kBasicColorColumns - 1));
        palette[i++] = RGB(level, level, level);
    }
    return palette;
}

}  // namespace

const std::array<COLORREF, kBasicColorCount>& basicColors() {
    // The palette is built on the first call only; later calls return the same array.
    static const std::array<COLORREF, kBasicColorCount> palette = makePalette();
    return palette;
}

int channelFromText(const std::string& text) {
    // Only spaces and tabs are skipped. An empty or all-blank text leaves i at npos, so the loop
    // never runs and the result is 0.
    size_t i = text.find_first_not_of(" \t");
    int value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Returning as soon as the value passes 255 keeps long digit strings from overflowing: "
        // 300" reads 3, 30, then 300 and yields 255. Reading stops at the first non-digit, so
        // "12a" gives 12.
        if (value > 255) return 255;
    }
    return value;
}

}  // namespace nw::comdlg
