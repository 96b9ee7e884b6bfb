// Pens, brushes and fonts: creation, selection, deletion and description.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "gdi/gdi_state.h"
#include "gdi/sys_colors.h"

using namespace nw::gdi;

// Indices outside the table give null, as do indices inside it that the constructor never
// assigned.
HGDIOBJ WINAPI GetStockObject(int object) {
    auto& stock = state().stock;
    if (object < 0 || object >= static_cast<int>(stock.size())) return nullptr;
    return stock[object];
}

// The colour is masked to its low 24 bits, and any hatch value is dropped.
HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* brush) {
    if (!brush) return nullptr;
    // Hatches and patterns are not drawn by this layer: refused rather than shown wrong.
    if (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL) return nullptr;
    return state().addBrush(LOGBRUSH{brush->lbStyle, brush->lbColor & 0xFFFFFF, 0}, false);
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    const LOGBRUSH log{BS_SOLID, color, 0};
    return CreateBrushIndirect(&log);
}

// Only styles from PS_SOLID to PS_INSIDEFRAME are accepted, and a negative width becomes 0. The
// width is held in the x of the POINT.
HPEN WINAPI CreatePen(int style, int width, COLORREF color) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME) return nullptr;
    return state().addPen(LOGPEN{static_cast<UINT>(style), {std::max(width, 0), 0}, color & 0xFFFFFF}, false);
}

// Stores a copy of the caller's structure. addFont terminates the face name.
HFONT WINAPI CreateFontIndirectA(const LOGFONTA* font) {
    if (!font) return nullptr;
    return state().addFont(*font, false);
}

// Each DWORD is narrowed to its low byte. A null face name leaves the name empty.
HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                         DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                         DWORD quality, DWORD pitchAndFamily, LPCSTR faceName) {
    LOGFONTA log{};
    log.lfHeight = height;
    log.lfWidth = width;
    log.lfEscapement = escapement;
    log.lfOrientation = orientation;
    log.lfWeight = weight;
    log.lfItalic = static_cast<BYTE>(italic);
    log.lfUnderline = static_cast<BYTE>(underline);
    log.lfStrikeOut = static_cast<BYTE>(strikeOut);
    log.lfCharSet = static_cast<BYTE>(charSet);
    log.lfOutPrecision = static_cast<BYTE>(outPrecision);
    log.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    log.lfQuality = static_cast<BYTE>(quality);
    log.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    if (faceName) std::strncpy(log.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirectA(&log);
}

// Selection counts keep DeleteObject from removing a selected object. The outgoing object loses
// one and the incoming gains one, so reselecting the same object leaves its count unchanged. On a
// context's first selection the slot is null, so null is returned.
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object) {
    Dc* context = findDC(dc);
    ObjectBase* incoming = findObject(object);
    if (!context || !incoming) return nullptr;
    HGDIOBJ* slot = nullptr;
    switch (kindOf(object)) {
    case Kind::Brush: slot = reinterpret_cast<HGDIOBJ*>(&context->brush); break;
    case Kind::Pen: slot = reinterpret_cast<HGDIOBJ*>(&context->pen); break;
    case Kind::Font: slot = reinterpret_cast<HGDIOBJ*>(&context->font); break;
    default: return nullptr;
    }
    HGDIOBJ previous = *slot;
    if (ObjectBase* outgoing = findObject(previous)) --outgoing->selections;
    ++incoming->selections;
    *slot = object;
    return previous;
}

// Stock objects report success but stay alive. An object still selected anywhere is refused.
// Otherwise the table's removal result is returned.
BOOL WINAPI DeleteObject(HGDIOBJ object) {
    ObjectBase* base = findObject(object);
    if (!base) return FALSE;
    if (base->permanent) return TRUE;        // stock objects survive; deleting them is harmless
    if (base->selections > 0) return FALSE;  // still selected into a context
    switch (kindOf(object)) {
    case Kind::Brush: return state().brushes.remove(object);
    case Kind::Pen: return state().pens.remove(object);
    case Kind::Font: return state().fonts.remove(object);
    default: return FALSE;
    }
}

// With a null buffer the full structure size is returned. Otherwise min(size, full) bytes are
// copied and that count is returned. For example, size 8 on a font copies only lfHeight and
// lfWidth, and a negative size copies nothing.
int WINAPI GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
    const auto copy = [&](const auto& log) -> int {
        const int full = static_cast<int>(sizeof log);
        if (!buffer) return full;
        const int count = std::clamp(size, 0, full);
        std::memcpy(buffer, &log, static_cast<size_t>(count));
        return count;
    };
    // Each find function checks the handle's kind bits, so at most one of these lookups matches.
    if (Brush* brush = findBrush(object)) return copy(brush->log);
    if (Pen* pen = findPen(object)) return copy(pen->log);
    if (Font* font = findFont(object)) return copy(font->log);
    return 0;
}

// 0 means the handle is not live in any table.
DWORD WINAPI GetObjectType(HGDIOBJ object) {
    if (findDC(static_cast<HDC>(object))) return OBJ_DC;
    if (findBrush(object)) return OBJ_BRUSH;
    if (findPen(object)) return OBJ_PEN;
    if (findFont(object)) return OBJ_FONT;
    return 0;
}

// This is whatever handle sits in the slot, which is null when nothing of that kind has been
// selected.
HGDIOBJ WINAPI GetCurrentObject(HDC dc, UINT type) {
    Dc* context = findDC(dc);
    if (!context) return nullptr;
    switch (type) {
    case OBJ_BRUSH: return context->brush;
    case OBJ_PEN: return context->pen;
    case OBJ_FONT: return context->font;
    default: return nullptr;
    }
}

// An unknown index gives 0, which is indistinguishable from black.
DWORD WINAPI GetSysColor(int index) {
    COLORREF color = 0;
    return sysColor(index, color) ? color : 0;
}

HBRUSH WINAPI GetSysColorBrush(int index) {
    if (index < 0 || index >= kSysColorCount) return nullptr;
    return state().sysColorBrushes[index];
}

// Resolution is fixed at 96 dpi. For the default 1024 by 768 screen, the sizes are 1024 * 254 /
// 960 = 270 mm and 768 * 254 / 960 = 203 mm, truncated. An unknown context gives 0 for every
// index.
int WINAPI GetDeviceCaps(HDC dc, int index) {
    if (!findDC(dc)) return 0;
    const GdiState& s = state();
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case HORZRES: return s.screenWidth;
    case VERTRES: return s.screenHeight;
    case HORZSIZE: return s.screenWidth * 254 / 960;  // millimetres at 96 dpi
    case VERTSIZE: return s.screenHeight * 254 / 960;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    default: return 0;
    }
}
