// The STATIC class: left, centred and right text with word wrap and mnemonics,
// icons from the module's resources, and frames.
#include <cstdlib>
#include <string>

#include "gdi/surface.h"
#include "rc/resource_table.h"
#include "user/controls/control_common.h"

namespace nw::user::controls {

namespace {

// icon points into the loaded icon resource; it stays null unless the control is SS_ICON and its
// icon was found.
struct StaticState {
    HFONT font = nullptr;
    const IconImage* icon = nullptr;
};
StateTable<StaticState> states;

constexpr int kIconSize = 32;

// The kind is one value in the low bits, not a set of flags, so paint switches on it.
UINT kindOf(DWORD style) {
    return style & SS_TYPEMASK;
}

// The image closest to the standard icon size, preferring the deeper colours.
const IconImage* pickImage(const IconResource& icon) {
    const IconImage* best = nullptr;
    for (int i = 0; i < icon.imageCount; ++i) {
        const IconImage& image = icon.images[i];
        if (!best) {
            best = &image;
            continue;
        }
        const int distance = std::abs(image.width - kIconSize), bestDistance = std::abs(best->width - kIconSize);
        if (distance < bestDistance || (distance == bestDistance && image.bitsPerPixel > best->bitsPerPixel))
            best = &image;
    }
    return best;
}

// SS_ICON: the text names the icon; the control takes the icon's size.
void loadIcon(HWND hwnd) {
    StaticState& s = states.of(hwnd);
    const std::string name = windowText(hwnd);
    // An empty text skips the lookup.
    const IconResource* icon = name.empty() ? nullptr : findIconResource(name.c_str());
    s.icon = icon ? pickImage(*icon) : nullptr;
    if (!s.icon) return;
    RECT r;
    GetWindowRect(hwnd, &r);
    POINT origin{r.left, r.top};
    ScreenToClient(GetParent(hwnd), &origin);
    // The control keeps its place and takes the image's size; MoveWindow needs the origin in the
    // parent's client coordinates.
    MoveWindow(hwnd, origin.x, origin.y, s.icon->width, s.icon->height, TRUE);
}

void drawIcon(HDC dc, const IconImage& image) {
    nw::gdi::Surface surface;
    surface.resize(image.width, image.height);
    std::vector<uint8_t> alpha(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < alpha.size(); ++i) {
        // Each pixel is 32-bit with alpha in the top byte; colour and alpha are split because
        // drawImage takes them separately.
        surface.pixels[i] = image.pixels[i] & 0xFFFFFF;
        alpha[i] = static_cast<uint8_t>(image.pixels[i] >> 24);
    }
    nw::gdi::drawImage(dc, 0, 0, surface, alpha);
}

void drawText(HDC dc, HWND hwnd, DWORD style, const RECT& client) {
    const std::string text = windowText(hwnd);
    UINT format = DT_WORDBREAK | DT_EXPANDTABS;
    switch (kindOf(style)) {
    case SS_CENTER: format |= DT_CENTER; break;
    case SS_RIGHT: format |= DT_RIGHT; break;
    case SS_SIMPLE:
    // These kinds replace the whole format: one line, no wrapping, left aligned. SS_LEFT and any
    // other kind keep the default, left aligned with wrapping.
    case SS_LEFTNOWORDWRAP: format = DT_SINGLELINE | DT_EXPANDTABS; break;
    default: break;
    }
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    if (style & SS_EDITCONTROL) format |= DT_EDITCONTROL;  // words wider than the control break, as in an edit field
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    // DrawTextA takes a non-const rectangle, so a copy of the client rectangle is passed.
    RECT r = client;
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
}

void paint(HWND hwnd) {
    const StaticState& s = states.of(hwnd);
    ControlPaint p(hwnd, s.font);
    const HDC dc = p.dc;
    const RECT& client = p.client;
    const DWORD style = styleOf(hwnd);
    switch (kindOf(style)) {
    case SS_ICON:
        fillSys(dc, client, COLOR_BTNFACE);
        // The icon is drawn at the top-left, over the button face.
        if (s.icon) drawIcon(dc, *s.icon);
        break;
    // Frames leave their inside alone: they are drawn around other controls.
    case SS_BLACKFRAME: FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))); break;
    case SS_GRAYFRAME: FrameRect(dc, &client, GetSysColorBrush(COLOR_BTNSHADOW)); break;
    case SS_WHITEFRAME: FrameRect(dc, &client, GetSysColorBrush(COLOR_BTNHIGHLIGHT)); break;
    case SS_BLACKRECT: FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))); break;
    case SS_GRAYRECT: fillSys(dc, client, COLOR_BTNSHADOW); break;
    case SS_WHITERECT: fillSys(dc, client, COLOR_BTNHIGHLIGHT); break;
    default:
        fillSys(dc, client, COLOR_BTNFACE);
        drawText(dc, hwnd, style, client);
        break;
    }
}

}  // namespace

LRESULT CALLBACK staticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        if (kindOf(styleOf(hwnd)) == SS_ICON) loadIcon(hwnd);
        return 0;
    case WM_NCDESTROY: states.drop(hwnd); return 0;
    // The dialog manager treats the control as static text.
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_SETFONT: takeFont(hwnd, states.of(hwnd).font, wParam, lParam); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(states.of(hwnd).font);
    // Reports the background erased so the default erase never runs; paint draws the control.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(hwnd); return 0;
    case WM_SETTEXT: {
        // The text is stored first so that loadIcon reads the new icon name.
        const LRESULT result = DefWindowProcA(hwnd, msg, wParam, lParam);
        if (kindOf(styleOf(hwnd)) == SS_ICON) loadIcon(hwnd);
        InvalidateRect(hwnd, nullptr, TRUE);
        return result;
    }
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace nw::user::controls
