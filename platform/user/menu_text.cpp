// Menu captions in the GUI font with the mnemonic letter underlined.
#include "user/menu_text.h"

#include "user/menus.h"
#include "user/window_manager.h"

namespace nw::user {

namespace {

// Returns 0 by 0 when GetTextExtentPoint32A fails, because size starts zeroed.
SIZE extent(HDC dc, const std::string& text) {
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

// Creates a DC with no surface and the stock GUI font selected; each caller releases it with
// destroyDC.
HDC measuringDC() {
    HDC dc = nw::gdi::createDC(nullptr, POINT{0, 0}, RECT{});
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    return dc;
}

}  // namespace

// Measures the caption as it will show, with the '&' markers taken out, so "&File" is measured as
// "File".
int menuTextWidth(const std::string& text) {
    HDC dc = measuringDC();
    const int width = extent(dc, withoutPrefix(text, nullptr)).cx;
    nw::gdi::destroyDC(dc);
    return width;
}

int menuTextHeight() {
    HDC dc = measuringDC();
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    nw::gdi::destroyDC(dc);
    return tm.tmHeight;
}

void drawMenuText(nw::gdi::Surface& frame, POINT at, const std::string& text, COLORREF color, const RECT& clip) {
    int mnemonic;
    const std::string plain = withoutPrefix(text, &mnemonic);
    HDC dc = nw::gdi::createDC(&frame, POINT{0, 0}, clip);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    TextOutA(dc, at.x, at.y, plain.c_str(), static_cast<int>(plain.size()));
    if (mnemonic >= 0) {
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        const int left = extent(dc, plain.substr(0, mnemonic)).cx;
        const int width = extent(dc, plain.substr(mnemonic, 1)).cx;
        // The underline sits one pixel below the baseline; it starts after the width of the text
        // before the mnemonic and spans that one character, so in "Save As" with 'A' marked it
        // starts after "Save ".
        const LONG y = at.y + tm.tmAscent + 1;
        // A pen line, which leaves the character above it readable.
        HPEN pen = CreatePen(PS_SOLID, 1, color);
        HGDIOBJ previous = SelectObject(dc, pen);
        MoveToEx(dc, at.x + left, y, nullptr);
        LineTo(dc, at.x + left + width, y);
        // The previous pen is put back before the new one is deleted, since a GDI object should
        // not be deleted while still selected into a DC.
        SelectObject(dc, previous);
        DeleteObject(pen);
    }
    nw::gdi::destroyDC(dc);
}

}  // namespace nw::user
