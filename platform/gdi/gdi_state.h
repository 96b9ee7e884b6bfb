// The layer's GDI objects and device contexts, and how the API functions find them.
#ifndef NIBWISE_GDI_GDI_STATE_H
#define NIBWISE_GDI_GDI_STATE_H

#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "gdi/font_instance.h"
#include "gdi/object_table.h"
#include "gdi/surface.h"

namespace nw::gdi {

// Shared by every object kind: stock objects are never deleted, and an object
// selected into a context cannot be deleted until it is deselected.
struct ObjectBase {
    bool permanent = false;
    int selections = 0;
};

struct Brush : ObjectBase {
    LOGBRUSH log{};
};

struct Pen : ObjectBase {
    LOGPEN log{};
};

struct Font : ObjectBase {
    LOGFONTA log{};
    // Filled in on first use: fontconfig and FreeType are not needed to create a font.
    bool resolved = false;
    std::shared_ptr<FontInstance> instance;  // null when no font could be opened
    TEXTMETRICA metrics{};
    std::string faceName;
    FontSource source;  // where instance came from: dense surfaces need it at their size
    bool antialias = true;
};

struct Dc {
    Surface* target = nullptr;  // null: measures, draws nothing
    POINT origin{};
    RECT clip{};  // surface coordinates
    HFONT font = nullptr;
    HBRUSH brush = nullptr;
    HPEN pen = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backColor = RGB(255, 255, 255);
    int backMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    POINT position{};  // MoveToEx/LineTo, TA_UPDATECP
};

struct GdiState {
    ObjectTable<Dc, Kind::Dc> dcs;
    ObjectTable<Brush, Kind::Brush> brushes;
    ObjectTable<Pen, Kind::Pen> pens;
    ObjectTable<Font, Kind::Font> fonts;
    std::array<HGDIOBJ, DEFAULT_GUI_FONT + 1> stock{};
    std::array<HBRUSH, 31> sysColorBrushes{};  // one per system colour
    int screenWidth = 1024;
    int screenHeight = 768;

    GdiState();
    HBRUSH addBrush(const LOGBRUSH& log, bool permanent);
    HPEN addPen(const LOGPEN& log, bool permanent);
    HFONT addFont(const LOGFONTA& log, bool permanent);
};

GdiState& state();

Dc* findDC(HDC dc);
Brush* findBrush(HGDIOBJ object);
Pen* findPen(HGDIOBJ object);
Font* findFont(HGDIOBJ object);
ObjectBase* findObject(HGDIOBJ object);

// The selected font of a context, resolved; null when no face could be opened.
Font* selectedFont(Dc& dc);
// The glyphs to draw a resolved font with on a surface of this scale: the font's own
// instance, or the same face at scale times its size (should that fail, the font's own
// glyphs: small, but still readable).
FontInstance& glyphsFor(Font& font, int scale);
bool resolveFont(Font& font);

// Pixels are 0x00RRGGBB; COLORREF is 0x00BBGGRR.
inline uint32_t toPixel(COLORREF c) {
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}
inline COLORREF toColorRef(uint32_t p) {
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

}  // namespace nw::gdi

#endif
