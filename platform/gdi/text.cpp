// Text metrics, measuring and output.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "gdi/gdi_state.h"
#include "gdi/raster.h"
#include "gdi/text_line.h"

using namespace nw::gdi;

BOOL WINAPI GetTextMetricsA(HDC handle, LPTEXTMETRICA metrics) {
    Dc* dc = findDC(handle);
    Font* font = dc ? selectedFont(*dc) : nullptr;
    if (!font || !metrics) return FALSE;
    *metrics = font->metrics;
    return TRUE;
}

BOOL WINAPI GetTextExtentPoint32A(HDC handle, LPCSTR text, int length, LPSIZE size) {
    Dc* dc = findDC(handle);
    Font* font = dc ? selectedFont(*dc) : nullptr;
    // A null text is accepted only with length zero. The height is the font's full height whatever
    // the text.
    if (!font || !size || length < 0 || (!text && length > 0)) return FALSE;
    size->cx = lineWidth(*font, std::string_view(text ? text : "", static_cast<size_t>(length)));
    size->cy = font->metrics.tmHeight;
    return TRUE;
}

int WINAPI GetTextFaceA(HDC handle, int size, LPSTR face) {
    Dc* dc = findDC(handle);
    Font* font = dc ? selectedFont(*dc) : nullptr;
    if (!font) return 0;
    const int needed = static_cast<int>(font->faceName.size()) + 1;
    // Without a buffer, the size needed including the terminator is returned. With one, at most
    // size - 1 characters are copied and the count copied is returned. A 6-character name with
    // size 4 copies 3 characters plus the terminator and returns 3.
    if (!face) return needed;
    if (size <= 0) return 0;
    const int count = std::min(size - 1, needed - 1);
    std::memcpy(face, font->faceName.data(), static_cast<size_t>(count));
    face[count] = '\0';
    return count;
}

BOOL WINAPI ExtTextOutA(HDC handle, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT length,
                        const INT* dx) {
    Dc* dc = findDC(handle);
    if (!dc || (!text && length > 0)) return FALSE;
    Font* font = selectedFont(*dc);
    if (!font) return FALSE;
    const std::string_view bytes(text ? text : "", length);

    // The opaque rectangle is filled before the text and is independent of the background mode
    // used for the character cells.
    if ((options & ETO_OPAQUE) && rect && dc->target) {
        const RECT area = paintableArea(*dc, *rect);
        forgetCharsIn(*dc->target, area);
        fillPixels(*dc->target, area, toPixel(dc->backColor));
    }

    int64_t spacing = 0;
    if (dx)
        for (UINT i = 0; i < length; ++i) spacing += dx[i];
    // Caller spacing replaces the font's advances for the width used by alignment. It is clamped
    // like advanceOf's per-character sums.
    const int width = dx ? static_cast<int>(std::clamp<int64_t>(spacing, -kCoordinateLimit, kCoordinateLimit))
                         : lineWidth(*font, bytes);
    const bool updatePosition = (dc->textAlign & TA_UPDATECP) != 0;
    if (updatePosition) {
        x = dc->position.x;
        y = dc->position.y;
    }
    if (x > kCoordinateLimit || x < -kCoordinateLimit || y > kCoordinateLimit || y < -kCoordinateLimit)
        return TRUE;  // nowhere on any surface
    int left = x;
    // TA_CENTER includes the TA_RIGHT bit and TA_BASELINE includes the TA_BOTTOM bit, so the
    // combined values are tested for equality first.
    if ((dc->textAlign & TA_CENTER) == TA_CENTER) left -= width / 2;
    else if (dc->textAlign & TA_RIGHT) left -= width;
    int top = y;
    if ((dc->textAlign & TA_BASELINE) == TA_BASELINE) top -= font->metrics.tmAscent;
    else if (dc->textAlign & TA_BOTTOM) top -= font->metrics.tmHeight;

    LineOptions line;
    line.dx = dx;
    line.clipTo = (options & ETO_CLIPPED) ? rect : nullptr;
    line.fillCells = dc->backMode == OPAQUE;
    drawLine(*dc, *font, left, top, bytes, line);

    // Centred text leaves the current position where it was; right-aligned text moves it left.
    if (updatePosition && (dc->textAlign & TA_CENTER) != TA_CENTER)
        dc->position.x += (dc->textAlign & TA_RIGHT) ? -width : width;
    return TRUE;
}

BOOL WINAPI TextOutA(HDC handle, int x, int y, LPCSTR text, int length) {
    // A negative length would become a huge UINT, so it is refused here.
    if (length < 0) return FALSE;
    return ExtTextOutA(handle, x, y, 0, nullptr, text, static_cast<UINT>(length), nullptr);
}
