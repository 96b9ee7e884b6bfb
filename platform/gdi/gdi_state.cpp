/*
 * Holds a single process-wide GdiState with tables of contexts, brushes, pens and fonts, built on
 * the first call to state() with the stock objects and a brush per system colour. The find
 * functions look a handle up in the table of its kind, and findObject chooses that table from the
 * handle's kind bits. Fonts are cheap to create and are only resolved when first used. resolveFont
 * opens the face, reads its design figures, scales them and opens a glyph instance, then caches
 * the outcome so it runs once per font. glyphsFor requires a font that resolved with a non-null
 * instance.
 */
#include "gdi/gdi_state.h"

#include <cstring>

#include "gdi/font_catalog.h"
#include "gdi/font_metrics.h"
#include "gdi/sys_colors.h"

namespace nw::gdi {

namespace {

// The LOGFONTA is zero-initialised and at most LF_FACESIZE - 1 bytes are copied, so the face name
// always ends in a zero byte.
LOGFONTA stockFont(LONG height, LONG weight, BYTE pitchAndFamily, const char* face) {
    LOGFONTA log{};
    log.lfHeight = height;
    log.lfWeight = weight;
    log.lfPitchAndFamily = pitchAndFamily;
    std::strncpy(log.lfFaceName, face, LF_FACESIZE - 1);
    return log;
}

}  // namespace

// Every object made here is permanent, so DeleteObject reports success without removing it. Stock
// indices not assigned below stay null.
GdiState::GdiState() {
    const auto brush = [&](int id, UINT style, COLORREF color) {
        stock[id] = addBrush(LOGBRUSH{style, color, 0}, true);
    };
    brush(WHITE_BRUSH, BS_SOLID, RGB(255, 255, 255));
    brush(LTGRAY_BRUSH, BS_SOLID, RGB(192, 192, 192));
    brush(GRAY_BRUSH, BS_SOLID, RGB(128, 128, 128));
    brush(DKGRAY_BRUSH, BS_SOLID, RGB(64, 64, 64));
    brush(BLACK_BRUSH, BS_SOLID, RGB(0, 0, 0));
    brush(NULL_BRUSH, BS_NULL, RGB(0, 0, 0));
    stock[WHITE_PEN] = addPen(LOGPEN{PS_SOLID, {1, 0}, RGB(255, 255, 255)}, true);
    stock[BLACK_PEN] = addPen(LOGPEN{PS_SOLID, {1, 0}, RGB(0, 0, 0)}, true);
    stock[NULL_PEN] = addPen(LOGPEN{PS_NULL, {1, 0}, RGB(0, 0, 0)}, true);
    stock[OEM_FIXED_FONT] = addFont(stockFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Terminal"), true);
    stock[ANSI_FIXED_FONT] = addFont(stockFont(13, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier New"), true);
    stock[ANSI_VAR_FONT] = addFont(stockFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif"), true);
    stock[SYSTEM_FONT] = addFont(stockFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System"), true);
    // Both indices return the same handle.
    stock[DEVICE_DEFAULT_FONT] = stock[SYSTEM_FONT];
    stock[SYSTEM_FIXED_FONT] = addFont(stockFont(15, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Fixedsys"), true);
    stock[DEFAULT_GUI_FONT] = addFont(stockFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg"), true);
    // When sysColor refuses an index, that slot keeps a null brush, and GetSysColorBrush returns
    // null for it.
    for (int index = 0; index < kSysColorCount; ++index) {
        COLORREF color;
        if (sysColor(index, color)) sysColorBrushes[index] = addBrush(LOGBRUSH{BS_SOLID, color, 0}, true);
    }
}

// As a function-local static, it is constructed on the first call, including all stock objects.
GdiState& state() {
    static GdiState instance;
    return instance;
}

Dc* findDC(HDC dc) {
    return state().dcs.get(dc);
}
Brush* findBrush(HGDIOBJ object) {
    return state().brushes.get(object);
}
Pen* findPen(HGDIOBJ object) {
    return state().pens.get(object);
}
Font* findFont(HGDIOBJ object) {
    return state().fonts.get(object);
}

// Context handles and unknown kinds give null, so SelectObject and DeleteObject refuse them.
ObjectBase* findObject(HGDIOBJ object) {
    switch (kindOf(object)) {
    case Kind::Brush: return findBrush(object);
    case Kind::Pen: return findPen(object);
    case Kind::Font: return findFont(object);
    default: return nullptr;
    }
}

HBRUSH GdiState::addBrush(const LOGBRUSH& log, bool permanent) {
    auto brush = std::make_unique<Brush>();
    brush->log = log;
    brush->permanent = permanent;
    return static_cast<HBRUSH>(brushes.add(std::move(brush)));
}

HPEN GdiState::addPen(const LOGPEN& log, bool permanent) {
    auto pen = std::make_unique<Pen>();
    pen->log = log;
    pen->permanent = permanent;
    return static_cast<HPEN>(pens.add(std::move(pen)));
}

HFONT GdiState::addFont(const LOGFONTA& log, bool permanent) {
    auto font = std::make_unique<Font>();
    font->log = log;
    // A caller's LOGFONTA may fill the name without a terminator, so the last byte is forced to
    // zero.
    font->log.lfFaceName[LF_FACESIZE - 1] = '\0';
    font->permanent = permanent;
    return static_cast<HFONT>(fonts.add(std::move(font)));
}

// resolved is set before any work, so a failed lookup, metrics read or open is never retried and
// instance stays null.
bool resolveFont(Font& font) {
    if (font.resolved) return font.instance != nullptr;
    font.resolved = true;
    const auto source = findFontSource(font.log);
    DesignMetrics design;
    if (!source || !readDesignMetrics(*source, design)) return false;
    const ScaledFont scaled = scaleFont(design, font.log);
    const bool antialias = font.log.lfQuality != NONANTIALIASED_QUALITY;
    // open can return null. The metrics and source are still recorded, but the function then
    // reports failure.
    font.instance = FontInstance::open(*source, scaled.ppem, antialias);
    font.metrics = scaled.metrics;
    font.faceName = source->family;
    font.source = *source;
    font.antialias = antialias;
    return font.instance != nullptr;
}

// instance is dereferenced, so the font must have resolved successfully. For example, a 13 ppem
// font on a scale-2 surface opens the same face at 26 ppem.
FontInstance& glyphsFor(Font& font, int scale) {
    if (scale > 1) {
        if (auto dense = FontInstance::open(font.source, font.instance->ppem() * scale, font.antialias)) return *dense;
    }
    return *font.instance;
}

// Null both when the context's font handle is not a live font and when resolution failed.
Font* selectedFont(Dc& dc) {
    Font* font = findFont(dc.font);
    return font && resolveFont(*font) ? font : nullptr;
}

}  // namespace nw::gdi
