// The BUTTON class: push and default push buttons, radio buttons, check boxes
// and group boxes, with the classic raised look.
#include <algorithm>
#include <cmath>

#include "user/controls/control_common.h"
#include "user/dialog_manager.h"

namespace nw::user::controls {

namespace {

// Per-window state, kept in a table and dropped at WM_NCDESTROY. pushed is how the button is
// drawn. tracking stays set for the whole mouse press, while pushed follows whether the pointer is
// inside.
struct ButtonState {
    HFONT font = nullptr;
    UINT check = BST_UNCHECKED;
    bool pushed = false;    // drawn pressed
    bool tracking = false;  // the left button went down on it
    bool spaceDown = false;
    bool focused = false;
};
StateTable<ButtonState> states;

// The label starts kBoxSize + kBoxGap = 17 pixels from the left.
constexpr int kBoxSize = 13;  // check box and radio circle
constexpr int kBoxGap = 4;

// Only the low type bits decide the kind; other BS_ flags are ignored here.
UINT kindOf(DWORD style) {
    return style & BS_TYPEMASK;
}

bool isPush(UINT kind) {
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
}

bool isRadio(UINT kind) {
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

bool isCheckable(UINT kind) {
    return isRadio(kind) || kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
           kind == BS_AUTO3STATE;
}

// The radio buttons of hwnd's group: siblings from the WS_GROUP one before it
// up to the next WS_GROUP.
void uncheckOtherRadios(HWND hwnd) {
    // Finds hwnd among its parent's children. If it is not there, nothing happens.
    const std::vector<HWND> siblings = childrenOf(GetParent(hwnd));
    size_t at = 0;
    while (at < siblings.size() && siblings[at] != hwnd) ++at;
    if (at == siblings.size()) return;
    size_t first = at;
    while (first > 0 && !(styleOf(siblings[first]) & WS_GROUP)) --first;
    // Given siblings A(WS_GROUP), B, C, D(WS_GROUP), clicking C unchecks A and B and stops at D.
    // Only BS_AUTORADIOBUTTON siblings are unchecked, and each goes through BM_SETCHECK so its tab
    // stop is also updated.
    for (size_t i = first; i < siblings.size(); ++i) {
        if (i > first && (styleOf(siblings[i]) & WS_GROUP)) break;
        if (siblings[i] == hwnd) continue;
        if (isClass(siblings[i], "BUTTON") && kindOf(styleOf(siblings[i])) == BS_AUTORADIOBUTTON)
            SendMessageA(siblings[i], BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// Auto kinds change their check through BM_SETCHECK, so the clamping and tab-stop rules apply,
// before BN_CLICKED reaches the parent. A three-state box cycles 0, 1, 2, 0. Plain kinds only
// notify.
void click(HWND hwnd) {
    const UINT kind = kindOf(styleOf(hwnd));
    ButtonState& s = states.of(hwnd);
    switch (kind) {
    case BS_AUTORADIOBUTTON:
        // The button checks itself before unchecking the rest of its group.
        SendMessageA(hwnd, BM_SETCHECK, BST_CHECKED, 0);
        uncheckOtherRadios(hwnd);
        break;
    case BS_AUTOCHECKBOX:
        SendMessageA(hwnd, BM_SETCHECK, s.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
        break;
    case BS_AUTO3STATE: SendMessageA(hwnd, BM_SETCHECK, (s.check + 1) % 3, 0); break;
    default: break;
    }
    notifyParent(hwnd, BN_CLICKED);
}

// Does nothing when the state is unchanged, so moves inside the button cause no repaint.
void setPushed(HWND hwnd, bool pushed) {
    ButtonState& s = states.of(hwnd);
    if (s.pushed == pushed) return;
    s.pushed = pushed;
    InvalidateRect(hwnd, nullptr, FALSE);
}

void drawLabel(HDC dc, HWND hwnd, RECT r, UINT format) {
    const std::string text = windowText(hwnd);
    SetBkMode(dc, TRANSPARENT);
    if (IsWindowEnabled(hwnd)) {
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
        return;
    }
    // The engraved look of disabled text: a highlight under the gray.
    RECT shadow{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
    SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &shadow, format);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
}

void frame(HDC dc, RECT r, int colorIndex) {
    FrameRect(dc, &r, GetSysColorBrush(colorIndex));
}

void paintPush(HDC dc, HWND hwnd, const ButtonState& s, RECT r, bool isDefault) {
    fillSys(dc, r, COLOR_BTNFACE);
    // A default or pressed button gets a dark outer frame, and what follows is drawn one pixel
    // further in.
    if (isDefault || s.pushed) {
        frame(dc, r, COLOR_3DDKSHADOW);
        r = inflated(r, -1, -1);
    }
    if (s.pushed) {
        frame(dc, r, COLOR_BTNSHADOW);
    } else {
        RECT edge = r;
        DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
    }
    RECT text = r;
    // A pressed label moves one pixel down and to the right.
    if (s.pushed) text = shifted(text, 1, 1);
    drawLabel(dc, hwnd, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (s.focused) {
        const RECT focus = inflated(r, -3, -3);
        DrawFocusRect(dc, &focus);
    }
}

void paintRadioMark(HDC dc, int left, int top, bool checked, bool pushedOrDisabled) {
    // c is 6 for a 13-pixel box, and pixels further than 6.5 from the centre are left unpainted.
    // The outer ring, beyond 5.5, is split along the diagonal into shadow and highlight; the next
    // ring, beyond 4.5, into dark shadow and light. For example, pixel (0,6) is at distance 6 with
    // dx+dy negative, so it is drawn in the shadow colour.
    const double c = (kBoxSize - 1) / 2.0;
    for (int y = 0; y < kBoxSize; ++y) {
        for (int x = 0; x < kBoxSize; ++x) {
            const double dx = x - c, dy = y - c;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d > c + 0.5) continue;
            COLORREF color;
            const bool upperLeft = dx + dy < 0;
            if (d > c - 0.5) color = GetSysColor(upperLeft ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
            else if (d > c - 1.5) color = GetSysColor(upperLeft ? COLOR_3DDKSHADOW : COLOR_3DLIGHT);
            else color = GetSysColor(pushedOrDisabled ? COLOR_BTNFACE : COLOR_WINDOW);
            // The dot covers pixels closer than 2.2 to the centre.
            if (checked && d < 2.2) color = GetSysColor(COLOR_WINDOWTEXT);
            SetPixel(dc, left + x, top + y, color);
        }
    }
}

void paintCheckMark(HDC dc, int left, int top, UINT check, bool pushedOrDisabled) {
    RECT box{left, top, left + kBoxSize, top + kBoxSize};
    fillSys(dc, box, pushedOrDisabled || check == BST_INDETERMINATE ? COLOR_BTNFACE : COLOR_WINDOW);
    DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT);
    if (check == BST_UNCHECKED) return;
    const COLORREF ink = GetSysColor(check == BST_INDETERMINATE ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT);
    // A tick: down from (3,5) to (5,7), then up to (9,3), three pixels thick.
    for (int i = 0; i < 7; ++i) {
        const int x = left + 3 + i;
        // For i from 0 to 6, y runs 5, 6, 7, 6, 5, 4, 3. Each x gets three pixels from y down.
        const int y = top + (i < 3 ? 5 + i : 9 - i);
        for (int t = 0; t < 3; ++t) SetPixel(dc, x, y + t, ink);
    }
}

void paintCheckable(HDC dc, HWND hwnd, const ButtonState& s, const RECT& client, UINT kind) {
    fillSys(dc, client, COLOR_BTNFACE);
    // This centres the box vertically: a client 20 pixels tall puts it at y=3. The box always sits
    // at x=0.
    const int top = (client.bottom - client.top - kBoxSize) / 2;
    const bool shaded = s.pushed || !IsWindowEnabled(hwnd);
    if (isRadio(kind)) paintRadioMark(dc, 0, top, s.check == BST_CHECKED, shaded);
    else paintCheckMark(dc, 0, top, s.check, shaded);
    RECT text{kBoxSize + kBoxGap, client.top, client.right, client.bottom};
    drawLabel(dc, hwnd, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (s.focused) {
        const std::string label = windowText(hwnd);
        RECT measured = text;
        // DT_CALCRECT only measures the text. The focus rectangle wraps the measured text by one
        // pixel, is vertically centred and is clipped at the client's right edge.
        DrawTextA(dc, label.c_str(), static_cast<int>(label.size()), &measured, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
        const int height = measured.bottom - measured.top;
        RECT focus{text.left - 1, (client.bottom - height) / 2 - 1, std::min<LONG>(measured.right + 1, client.right),
                   (client.bottom - height) / 2 + height + 1};
        DrawFocusRect(dc, &focus);
    }
}

void paintGroupBox(HDC dc, HWND hwnd, const RECT& client) {
    const std::string text = windowText(hwnd);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    // The etched frame starts half a text height down, so the title line runs across its top edge.
    RECT box{client.left, client.top + tm.tmHeight / 2, client.right, client.bottom};
    DrawEdge(dc, &box, EDGE_ETCHED, BF_RECT);
    if (text.empty()) return;
    RECT label{8, 0, client.right - 8, tm.tmHeight};
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &label, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    // The face colour is filled two pixels past the title on each side, cutting the frame line
    // behind the text.
    RECT behind{label.left - 2, label.top, label.right + 2, label.bottom};
    fillSys(dc, behind, COLOR_BTNFACE);
    drawLabel(dc, hwnd, label, DT_LEFT | DT_SINGLELINE);
}

void paint(HWND hwnd) {
    const ButtonState& s = states.of(hwnd);
    ControlPaint p(hwnd, s.font);
    const UINT kind = kindOf(styleOf(hwnd));
    // Every kind that is neither a push button nor a group box is drawn as a check box or radio
    // button.
    if (isPush(kind)) paintPush(p.dc, hwnd, s, p.client, kind == BS_DEFPUSHBUTTON);
    else if (kind == BS_GROUPBOX) paintGroupBox(p.dc, hwnd, p.client);
    else paintCheckable(p.dc, hwnd, s, p.client, kind);
}

LRESULT dialogCode(DWORD style) {
    const UINT kind = kindOf(style);
    if (kind == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (kind == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    if (isRadio(kind)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (kind == BS_GROUPBOX) return DLGC_STATIC;
    return DLGC_BUTTON;
}

bool inside(HWND hwnd, LPARAM lParam) {
    RECT client;
    GetClientRect(hwnd, &client);
    return contains(client, pointFrom(lParam));
}

// Text and enabling change the look.
LRESULT repaintAfterDefault(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The default handler runs first, so the new text or enabled state is in place when the button
    // repaints.
    const LRESULT result = DefWindowProcA(hwnd, msg, wParam, lParam);
    InvalidateRect(hwnd, nullptr, TRUE);
    return result;
}

void setCheck(HWND hwnd, UINT kind, WPARAM wanted) {
    if (!isCheckable(kind)) return;
    ButtonState& s = states.of(hwnd);
    // Out-of-range values are clamped. BM_SETCHECK with 2 on a two-state check box gives
    // BST_CHECKED; only three-state kinds keep 2.
    const UINT limit = (kind == BS_3STATE || kind == BS_AUTO3STATE) ? BST_INDETERMINATE : BST_CHECKED;
    const UINT check = wanted > limit ? limit : static_cast<UINT>(wanted);
    if (s.check != check) {
        s.check = check;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    // A checked radio button becomes its group's tab stop, as Windows keeps it.
    if (isRadio(kind)) {
        // The style is set even when the check did not change. A checked radio gains WS_TABSTOP
        // and an unchecked one loses it.
        const DWORD style = styleOf(hwnd);
        SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(check ? style | WS_TABSTOP : style & ~WS_TABSTOP));
    }
}

LRESULT buttonState(HWND hwnd) {
    const ButtonState& s = states.of(hwnd);
    return s.check | (s.pushed ? BST_PUSHED : 0) | (s.focused ? BST_FOCUS : 0);
}

void setStyle(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    // Only the low word, the button style bits, is replaced; the window style bits in the high
    // word stay. The repaint happens only when lParam asks for it.
    const DWORD style = (styleOf(hwnd) & ~0xFFFFu) | LOWORD(wParam);
    SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(style));
    if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
}

void clickByMessage(HWND hwnd) {
    // BM_CLICK does nothing for a disabled or hidden button.
    if (IsWindowEnabled(hwnd) && IsWindowVisible(hwnd)) click(hwnd);
}

void buttonDown(HWND hwnd, UINT kind) {
    if (kind == BS_GROUPBOX) return;
    states.of(hwnd).tracking = true;
    // Capture makes the release arrive even when the pointer has left the button.
    SetCapture(hwnd);
    focusOnClick(hwnd);
    setPushed(hwnd, true);
}

void mouseMove(HWND hwnd, LPARAM lParam) {
    // While the mouse is down, leaving the button draws it released and coming back draws it
    // pressed again.
    if (states.of(hwnd).tracking) setPushed(hwnd, inside(hwnd, lParam));
}

void buttonUp(HWND hwnd, LPARAM lParam) {
    ButtonState& s = states.of(hwnd);
    if (!s.tracking) return;
    // This must be read before setPushed clears pushed. tracking is cleared before ReleaseCapture,
    // so the WM_CAPTURECHANGED that follows finds nothing to cancel.
    const bool wasPushed = s.pushed && inside(hwnd, lParam);
    s.tracking = false;
    ReleaseCapture();
    setPushed(hwnd, false);
    // The click runs only after capture is released, when the button was released inside while
    // drawn pressed.
    if (wasPushed) click(hwnd);
}

void captureLost(HWND hwnd) {
    ButtonState& s = states.of(hwnd);
    // Losing capture in the middle of a press cancels it without a click.
    if (!s.tracking) return;
    s.tracking = false;
    setPushed(hwnd, false);
}

void keyDown(HWND hwnd, UINT kind, WPARAM vk, LPARAM lParam) {
    // Bit 30 of lParam is set for an auto-repeated key, so holding space presses the button only
    // once.
    if (vk != VK_SPACE || kind == BS_GROUPBOX || (lParam & (1 << 30))) return;
    states.of(hwnd).spaceDown = true;
    setPushed(hwnd, true);
}

void keyUp(HWND hwnd, WPARAM vk) {
    // Only a space pressed on this button clicks it on release; a space pressed elsewhere and
    // released here does nothing.
    if (vk != VK_SPACE || !states.of(hwnd).spaceDown) return;
    states.of(hwnd).spaceDown = false;
    setPushed(hwnd, false);
    click(hwnd);
}

void focusGained(HWND hwnd) {
    states.of(hwnd).focused = true;
    InvalidateRect(hwnd, nullptr, FALSE);
    dialogControlFocused(hwnd);
}

void focusLost(HWND hwnd) {
    ButtonState& s = states.of(hwnd);
    s.focused = false;
    s.spaceDown = false;
    // During a mouse press the pressed look stays with the mouse, not the focus.
    if (!s.tracking) setPushed(hwnd, false);
    InvalidateRect(hwnd, nullptr, FALSE);
}

}  // namespace

LRESULT CALLBACK buttonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // A message taken by routedToDialog ends here with 0.
    if (routedToDialog(hwnd, msg, wParam, lParam)) return 0;
    const UINT kind = kindOf(styleOf(hwnd));
    switch (msg) {
    case WM_NCDESTROY: states.drop(hwnd); return 0;
    case WM_GETDLGCODE: return dialogCode(styleOf(hwnd));
    case WM_SETFONT: takeFont(hwnd, states.of(hwnd).font, wParam, lParam); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(states.of(hwnd).font);
    // Reports the background as erased without erasing it; push and checkable painting fill the
    // client themselves.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(hwnd); return 0;
    case WM_SETTEXT:
    case WM_ENABLE: return repaintAfterDefault(hwnd, msg, wParam, lParam);
    case BM_GETCHECK: return isCheckable(kind) ? states.of(hwnd).check : BST_UNCHECKED;
    case BM_SETCHECK: setCheck(hwnd, kind, wParam); return 0;
    case BM_GETSTATE: return buttonState(hwnd);
    case BM_SETSTATE: setPushed(hwnd, wParam != 0); return 0;
    case BM_SETSTYLE: setStyle(hwnd, wParam, lParam); return 0;
    case BM_CLICK: clickByMessage(hwnd); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: buttonDown(hwnd, kind); return 0;
    case WM_MOUSEMOVE: mouseMove(hwnd, lParam); return 0;
    case WM_LBUTTONUP: buttonUp(hwnd, lParam); return 0;
    case WM_CAPTURECHANGED: captureLost(hwnd); return 0;
    case WM_KEYDOWN: keyDown(hwnd, kind, wParam, lParam); return 0;
    case WM_KEYUP: keyUp(hwnd, wParam); return 0;
    case WM_SETFOCUS: focusGained(hwnd); return 0;
    case WM_KILLFOCUS: focusLost(hwnd); return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace nw::user::controls
