// The font sample control.
#include "comdlg/font_sample.h"

#include <windows.h>

#include <map>
#include <string>

namespace nw::comdlg {

namespace {

// Shared by every sample window and keyed by window; the fonts are not owned and never deleted
// here.
std::map<HWND, HFONT>& sampleFonts() {
    static std::map<HWND, HFONT> fonts;
    return fonts;
}

void paint(HWND sample) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(sample, &ps);
    RECT r;
    GetClientRect(sample, &r);
    // BF_ADJUST shrinks r to the inside of the edge, so the fill and the text keep clear of it.
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
    char text[256] = "";
    // Text longer than 255 bytes is cut.
    GetWindowTextA(sample, text, sizeof text);
    const auto font = sampleFonts().find(sample);
    HGDIOBJ old = font != sampleFonts().end() && font->second ? SelectObject(dc, font->second) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    DrawTextA(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // Put the previous font back so the DC is handed back as it came.
    if (old) SelectObject(dc, old);
    EndPaint(sample, &ps);
}

LRESULT CALLBACK sampleProc(HWND sample, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SETFONT:
        sampleFonts()[sample] = reinterpret_cast<HFONT>(wParam);
        // Redraws only when the low word of lParam asks for it.
        if (LOWORD(lParam)) InvalidateRect(sample, nullptr, TRUE);
        return 0;
    case WM_GETFONT: {
        const auto font = sampleFonts().find(sample);
        return reinterpret_cast<LRESULT>(font == sampleFonts().end() ? nullptr : font->second);
    }
    case WM_PAINT: paint(sample); return 0;
    // Drop the entry so that a later window given the same handle does not inherit the font.
    case WM_NCDESTROY: sampleFonts().erase(sample); return 0;
    default: return DefWindowProcA(sample, msg, wParam, lParam);
    }
}

}  // namespace

void registerFontSample() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = sampleProc;
    wc.lpszClassName = kFontSampleClass;
    RegisterClassExA(&wc);  // refused harmlessly when it is registered already
}

}  // namespace nw::comdlg
