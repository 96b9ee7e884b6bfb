// MessageBoxA: a modal dialog built on the fly with the text, an icon the
// layer draws itself, and a row of buttons.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "user/dialog_manager.h"
#include "user/dialog_state.h"

using namespace nw::user;

namespace {

// Low nibble: button set; next nibble: icon; third nibble: default button number, shifted down by
// 8 where it is read.
constexpr UINT kButtonsMask = 0x0000000F;
constexpr UINT kIconMask = 0x000000F0;
constexpr UINT kDefaultMask = 0x00000F00;
constexpr int kIconSize = 32;
constexpr int kMaxTextWidth = 420;
constexpr int kCaptionAllowance = 80;  // the native title bar's own buttons
constexpr int kFrameAllowance = 40;    // the native caption and borders around the box
constexpr UINT kTextFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_EXPANDTABS | DT_NOPREFIX;
// Control id of the text label; WM_COMMAND carrying it never ends the box.
constexpr int kTextId = 0xFFFF;

struct Button {
    int id;
    const char* text;
};

struct BoxInfo {
    MessageBoxRecord record;
    int escapeId = 0;  // what Esc and the close box choose; 0: nothing
};

// Keyed by box window; an entry lives from creation until the modal loop returns.
std::map<HWND, BoxInfo>& boxes() {
    static std::map<HWND, BoxInfo> table;
    return table;
}

MessageBoxObserver& observer() {
    static MessageBoxObserver o;
    return o;
}

// Counts MessageBeep calls so beepCount can report them; nothing is sounded.
int beeps = 0;

// Unknown button codes fall back to a single OK.
std::vector<Button> buttonsFor(UINT type) {
    switch (type & kButtonsMask) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
    }
}

// Esc and the close box mean Cancel, else No, else OK; Abort/Retry/Ignore has no way out but its buttons.
int escapeFor(const std::vector<Button>& buttons) {
    // Checks in order of preference, so Yes/No gives IDNO and OK/Cancel gives IDCANCEL.
    for (int wanted : {IDCANCEL, IDNO, IDOK})
        for (const Button& b : buttons)
            if (b.id == wanted) return wanted;
    return 0;
}

// ---- Icons: shapes in a 32-pixel box, sampled 4 x 4 per pixel for smooth edges.

struct Ink {
    bool hit;
    COLORREF color;
};

double distanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    // t is the projection onto segment a-b clamped to [0, 1], so points beyond an end measure to
    // that endpoint; a and b must differ or the division is by zero.
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    const double ex = px - (ax + t * dx), ey = py - (ay + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

Ink disc(double x, double y, COLORREF fill, COLORREF rim) {
    // A disc of radius 15 centred at (16, 16) whose outermost unit is the rim colour.
    const double d = std::hypot(x - 16, y - 16);
    if (d > 15) return {false, 0};
    return {true, d > 14 ? rim : fill};
}

Ink errorIcon(double x, double y) {
    // The cross is two diagonal strokes 4 units thick, cut off to the square within 7.5 of the
    // centre.
    const bool cross = std::abs(x - 16) <= 7.5 && std::abs(y - 16) <= 7.5 &&
                       (distanceToSegment(x, y, 10, 10, 22, 22) < 2 || distanceToSegment(x, y, 22, 10, 10, 22) < 2);
    if (cross) return {true, RGB(255, 255, 255)};
    return disc(x, y, RGB(220, 0, 0), RGB(128, 0, 0));
}

Ink warningIcon(double x, double y) {
    // Triangle with its apex at (16, 1) and its base from (1, 30) to (31, 30).
    const double left = (x - 16) * 29 + (y - 1) * 15, right = (16 - x) * 29 + (y - 1) * 15;
    if (y > 30 || left < 0 || right < 0) return {false, 0};
    const bool edge =
        y > 29 || distanceToSegment(x, y, 16, 1, 1, 30) < 1.2 || distanceToSegment(x, y, 16, 1, 31, 30) < 1.2;
    const bool mark = (std::abs(x - 16) <= 1.7 && y >= 10 && y <= 21.5) || std::hypot(x - 16, y - 25.5) <= 1.9;
    return {true, edge || mark ? RGB(0, 0, 0) : RGB(255, 214, 0)};
}

Ink informationIcon(double x, double y) {
    // A vertical bar with a dot above it; the disc-radius test keeps the white inside the disc.
    const bool mark = (std::abs(x - 16) <= 1.8 && y >= 13 && y <= 25) || std::hypot(x - 16, y - 8.5) <= 2.2;
    if (mark && std::hypot(x - 16, y - 16) <= 14) return {true, RGB(255, 255, 255)};
    return disc(x, y, RGB(0, 80, 200), RGB(0, 40, 120));
}

Ink questionIcon(double x, double y) {
    const double r = std::hypot(x - 16, y - 12);
    const double angle = std::atan2(y - 12, x - 16) * 180 / 3.14159265358979;
    // A ring around (16, 12); with y pointing down, angles up to 90 degrees keep all of it but the
    // lower-left quarter, which leaves a hook.
    const bool hook = r >= 3.8 && r <= 7.2 && angle <= 90;
    const bool stem = std::abs(x - 16) <= 1.7 && y >= 17 && y <= 21;
    const bool dot = std::hypot(x - 16, y - 25) <= 2;
    if ((hook || stem || dot) && std::hypot(x - 16, y - 16) <= 14) return {true, RGB(255, 255, 255)};
    return disc(x, y, RGB(0, 80, 200), RGB(0, 40, 120));
}

using Shape = Ink (*)(double, double);

Shape shapeFor(UINT type) {
    switch (type & kIconMask) {
    case MB_ICONERROR: return errorIcon;
    case MB_ICONWARNING: return warningIcon;
    case MB_ICONINFORMATION: return informationIcon;
    case MB_ICONQUESTION: return questionIcon;
    default: return nullptr;
    }
}

void drawIcon(HDC dc, int left, int top, Shape shape) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (int py = 0; py < kIconSize; ++py) {
        for (int px = 0; px < kIconSize; ++px) {
            int r = 0, g = 0, b = 0, hits = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    // Sixteen samples at sub-pixel centres. Misses count as the button face, so
                    // edges blend into the background; for example, 8 red hits out of 16 give half
                    // red, half face.
                    const Ink ink = shape(px + (sx + 0.5) / 4, py + (sy + 0.5) / 4);
                    const COLORREF c = ink.hit ? ink.color : face;
                    hits += ink.hit ? 1 : 0;
                    // COLORREF holds red in the low byte, then green, then blue.
                    r += static_cast<int>(c & 0xFF);
                    g += static_cast<int>((c >> 8) & 0xFF);
                    b += static_cast<int>((c >> 16) & 0xFF);
                }
            }
            // Pixels that no sample hits are left as the dialog painted them.
            if (hits) SetPixel(dc, left + px, top + py, RGB(r / 16, g / 16, b / 16));
        }
    }
}

// ---- The box.

struct Layout {
    SIZE client{};
    POINT icon{};
    RECT text{};
    std::vector<RECT> buttons;
};

// The box never grows past the work area (the screen, with room for the native
// frame): words too long for a line break where the line ends, and a text too
// tall for the screen is cut at its foot.
Layout layOut(HFONT font, const char* text, const char* caption, bool hasIcon, size_t buttonCount) {
    const SIZE base = dialogBaseUnitsOf(font);
    // Margin, button size and gap are given as 7, 50x14 and 4 and scaled by the font's base units,
    // horizontal by base.cx over 4 and vertical by base.cy over 8.
    const int margin = scaleRounded(7, base.cx, 4);
    const int buttonWidth = scaleRounded(50, base.cx, 4), buttonHeight = scaleRounded(14, base.cy, 8);
    const int gap = scaleRounded(4, base.cx, 4);
    const int maxWidth = std::max(1, GetSystemMetrics(SM_CXFULLSCREEN) - kFrameAllowance);
    const int maxHeight = std::max(1, GetSystemMetrics(SM_CYFULLSCREEN) - kFrameAllowance);
    const int textLeft = hasIcon ? margin + kIconSize + margin : margin;
    HDC dc = GetDC(nullptr);
    SelectObject(dc, font);
    // The wrapping width is the smaller of 420 and the room left on screen, at least 1;
    // DT_CALCRECT then fills in the wrapped height.
    RECT measured{0, 0, std::max(1, std::min(kMaxTextWidth, maxWidth - textLeft - margin)), 0};
    DrawTextA(dc, text, -1, &measured, DT_CALCRECT | kTextFormat);
    SIZE captionSize{};
    GetTextExtentPoint32A(dc, caption, static_cast<int>(std::strlen(caption)), &captionSize);
    ReleaseDC(nullptr, dc);

    Layout l;
    const int buttonsAndMargins = 3 * margin + buttonHeight;
    const int textHeight = std::min<int>(measured.bottom - measured.top, std::max(0, maxHeight - buttonsAndMargins));
    // The text is centred against the icon. For example, 13-pixel-high text beside a 32-pixel icon
    // starts 9 pixels below the margin.
    const int bandHeight = std::max(textHeight, hasIcon ? kIconSize : 0);
    l.icon = POINT{margin, margin};
    const int textTop = margin + (bandHeight - textHeight) / 2;
    l.text = RECT{textLeft, textTop, textLeft + measured.right - measured.left, textTop + textHeight};
    // Buttons are laid side by side with gaps only between them: for 3 buttons, 3 widths and 2
    // gaps.
    const int rowWidth = static_cast<int>(buttonCount) * buttonWidth + static_cast<int>(buttonCount - 1) * gap;
    // The box is wide enough for the text, the button row, or the caption with room for the
    // title-bar buttons, whichever is widest, but no wider than the screen allows.
    const int width = std::min(maxWidth, std::max({static_cast<int>(l.text.right) + margin, rowWidth + 2 * margin,
                                                   static_cast<int>(captionSize.cx) + kCaptionAllowance}));
    const int rowTop = margin + bandHeight + margin;
    int x = (width - rowWidth) / 2;
    for (size_t i = 0; i < buttonCount; ++i, x += buttonWidth + gap)
        l.buttons.push_back(RECT{x, rowTop, x + buttonWidth, rowTop + buttonHeight});
    l.client = SIZE{width, rowTop + buttonHeight + margin};
    return l;
}

INT_PTR CALLBACK messageBoxProc(HWND box, UINT msg, WPARAM wParam, LPARAM) {
    auto it = boxes().find(box);
    // Returns FALSE for windows without a record, so default dialog handling applies.
    if (it == boxes().end()) return FALSE;
    BoxInfo& info = it->second;
    switch (msg) {
    case WM_COMMAND: {
        int id = LOWORD(wParam);
        // Esc and the close box send IDCANCEL even when there is no Cancel button, so the box maps
        // it to escapeId; Abort/Retry/Ignore maps it to 0 and stays open.
        if (id == IDCANCEL && !GetDlgItem(box, IDCANCEL)) id = info.escapeId;
        // Only ids of buttons that exist end the dialog, with that id as its result.
        if (id != 0 && id != kTextId && GetDlgItem(box, id)) EndDialog(box, id);
        return TRUE;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(box, &ps);
        if (Shape shape = shapeFor(info.record.type)) {
            // The margin is recomputed from the dialog's font so the icon lands where layOut left
            // room for it.
            const SIZE base = dialogBaseUnitsOf(dialogFont(box));
            const int margin = scaleRounded(7, base.cx, 4);
            drawIcon(dc, margin, margin, shape);
        }
        EndPaint(box, &ps);
        return TRUE;
    }
    default: return FALSE;
    }
}

}  // namespace

namespace nw::user {

void setMessageBoxObserver(MessageBoxObserver o) {
    observer() = std::move(o);
}

const MessageBoxRecord* messageBoxRecord(HWND hwnd) {
    auto it = boxes().find(hwnd);
    // Null once the window is gone, even if its entry has not yet been erased.
    return it == boxes().end() || !IsWindow(hwnd) ? nullptr : &it->second.record;
}

int beepCount() {
    return beeps;
}

}  // namespace nw::user

BOOL WINAPI MessageBeep(UINT) {
    ++beeps;
    return TRUE;
}

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    // An invalid owner fails with 0; a valid owner is replaced by its top-level window.
    if (owner && !IsWindow(owner)) return 0;
    owner = owner ? topLevelOf(owner) : nullptr;
    if (!text) text = "";
    if (!caption) caption = "Error";
    const std::vector<Button> buttons = buttonsFor(type);
    const HFONT font =
        CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    const Layout l = layOut(font, text, caption, shapeFor(type) != nullptr, buttons.size());
    const POINT at = centredOver(owner, l.client);
    HWND box = CreateWindowExA(0, kDialogClass, caption, WS_POPUP | WS_CAPTION | WS_SYSMENU, at.x, at.y, l.client.cx,
                               l.client.cy, owner, nullptr, nullptr, nullptr);
    if (!box) {
        // The font is deleted here only because no dialog took it over.
        DeleteObject(font);
        return 0;
    }
    BoxInfo& info = boxes()[box];
    info.record = MessageBoxRecord{box, owner, caption, text, type, {}, 0};
    info.escapeId = escapeFor(buttons);
    adoptDialog(box, messageBoxProc, font, true);
    SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    HWND label = CreateWindowExA(0, "STATIC", text, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL,
                                 l.text.left, l.text.top, l.text.right - l.text.left, l.text.bottom - l.text.top, box,
                                 reinterpret_cast<HMENU>(static_cast<uintptr_t>(kTextId)), nullptr, nullptr);
    SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The third nibble selects the default button: MB_DEFBUTTON2 (0x100) gives index 1. The index
    // is clamped to the last button, so MB_DEFBUTTON3 with OK alone gives 0.
    const size_t defaultIndex = std::min<size_t>((type & kDefaultMask) >> 8, buttons.size() - 1);
    HWND focus = nullptr;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const RECT& r = l.buttons[i];
        // WS_GROUP on the first button starts the buttons' group.
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
                            (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        HWND button =
            CreateWindowExA(0, "BUTTON", buttons[i].text, style, r.left, r.top, r.right - r.left, r.bottom - r.top, box,
                            reinterpret_cast<HMENU>(static_cast<uintptr_t>(buttons[i].id)), nullptr, nullptr);
        SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        info.record.buttons.push_back(buttons[i].text);
        if (i == defaultIndex) {
            focus = button;
            // The default button also gets the focus when the modal loop starts.
            dialogState(box)->defaultId = buttons[i].id;
        }
    }
    // The observer sees the box twice: before the loop with result 0, and after it with the chosen
    // id.
    if (observer()) observer()(info.record);
    const INT_PTR result = runDialogModal(box, owner, focus);
    // The record is copied before erasing, since erasing destroys the entry it lives in.
    auto it = boxes().find(box);
    if (it != boxes().end()) {
        MessageBoxRecord record = it->second.record;
        boxes().erase(it);
        record.result = static_cast<int>(result);
        if (observer()) observer()(record);
    }
    return static_cast<int>(result);
}
