// Device contexts: creation by the window manager, and the state programs set on them.
#include <windows.h>

#include "gdi/gdi_state.h"

namespace nw::gdi {

HDC createDC(Surface* target, POINT origin, RECT clip) {
    auto dc = std::make_unique<Dc>();
    dc->target = target;
    dc->origin = origin;
    dc->clip = clip;
    GdiState& s = state();
    // The DC must be in the table before the stock selections, because SelectObject finds it by
    // handle; if the table is full nothing is selected and the caller gets nullptr.
    HDC handle = static_cast<HDC>(s.dcs.add(std::move(dc)));
    if (!handle) return nullptr;
    // Windows' defaults: system font, white brush, black pen.
    SelectObject(handle, s.stock[SYSTEM_FONT]);
    SelectObject(handle, s.stock[WHITE_BRUSH]);
    SelectObject(handle, s.stock[BLACK_PEN]);
    return handle;
}

void destroyDC(HDC handle) {
    Dc* dc = findDC(handle);
    if (!dc) return;
    // Each object still selected gives back one selection count before the DC record goes; a
    // handle findObject no longer knows is skipped.
    for (HGDIOBJ selected :
         {static_cast<HGDIOBJ>(dc->font), static_cast<HGDIOBJ>(dc->brush), static_cast<HGDIOBJ>(dc->pen)})
        if (ObjectBase* object = findObject(selected)) --object->selections;
    state().dcs.remove(handle);
}

// Moves an existing DC onto another surface, origin or clip without touching its selections or
// colours; an unknown handle is ignored.
void setDCGeometry(HDC handle, Surface* target, POINT origin, RECT clip) {
    if (Dc* dc = findDC(handle)) {
        dc->target = target;
        dc->origin = origin;
        dc->clip = clip;
    }
}

}  // namespace nw::gdi

using namespace nw::gdi;

COLORREF WINAPI SetTextColor(HDC handle, COLORREF color) {
    Dc* dc = findDC(handle);
    if (!dc) return CLR_INVALID;
    const COLORREF previous = dc->textColor;
    // Only the low 24 bits are kept, so anything in the top byte is dropped; the value stored
    // before is returned.
    dc->textColor = color & 0xFFFFFF;
    return previous;
}

COLORREF WINAPI GetTextColor(HDC handle) {
    const Dc* dc = findDC(handle);
    return dc ? dc->textColor : CLR_INVALID;
}

COLORREF WINAPI SetBkColor(HDC handle, COLORREF color) {
    Dc* dc = findDC(handle);
    if (!dc) return CLR_INVALID;
    const COLORREF previous = dc->backColor;
    dc->backColor = color & 0xFFFFFF;
    return previous;
}

COLORREF WINAPI GetBkColor(HDC handle) {
    const Dc* dc = findDC(handle);
    return dc ? dc->backColor : CLR_INVALID;
}

int WINAPI SetBkMode(HDC handle, int mode) {
    Dc* dc = findDC(handle);
    // A mode other than OPAQUE or TRANSPARENT leaves the DC unchanged and fails with 0, as an
    // unknown handle does.
    if (!dc || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
    const int previous = dc->backMode;
    dc->backMode = mode;
    return previous;
}

int WINAPI GetBkMode(HDC handle) {
    const Dc* dc = findDC(handle);
    return dc ? dc->backMode : 0;
}

UINT WINAPI SetTextAlign(HDC handle, UINT align) {
    Dc* dc = findDC(handle);
    if (!dc) return GDI_ERROR;
    const UINT previous = dc->textAlign;
    // Any value is stored as given; only an unknown handle fails.
    dc->textAlign = align;
    return previous;
}
