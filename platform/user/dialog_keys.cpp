// The dialog manager: Tab and the arrows move the focus, Enter presses the
// default button, Esc cancels, and mnemonics reach the control they label.
#include <cctype>
#include <string>
#include <vector>

#include "user/dialog_manager.h"
#include "user/dialog_state.h"

using namespace nw::user;

namespace {

LRESULT dialogCodeOf(HWND control, const MSG* msg) {
    return SendMessageA(control, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg));
}

bool isPushButton(LRESULT code) {
    return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

std::vector<HWND> controlsOf(HWND dialog) {
    const Window* w = lookup(dialog);
    return w ? w->children : std::vector<HWND>{};
}

// The letter after a single '&' (upper case), 0 when the text has none.
char mnemonicIn(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

bool shown(HWND control) {
    return (GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) != 0;
}

std::string textOf(HWND hwnd) {
    char buffer[512];
    const int n = GetWindowTextA(hwnd, buffer, sizeof buffer);
    return std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

// Enter: the focused push button when it is the default one (it wears the
// frame because the user moved the focus to it), else the dialog's default id,
// else IDOK, whether or not a control has that id.
void pressDefault(HWND dialog, HWND focus, LRESULT focusCode) {
    int id = IDOK;
    HWND button = nullptr;
    if (focus != dialog && (focusCode & DLGC_DEFPUSHBUTTON)) {
        button = focus;
        id = GetDlgCtrlID(focus);
    } else {
        const LRESULT defId = SendMessageA(dialog, DM_GETDEFID, 0, 0);
        if (HIWORD(defId) == DC_HASDEFID) id = LOWORD(defId);
        button = GetDlgItem(dialog, id);
    }
    if (button && !IsWindowEnabled(button)) {
        MessageBeep(MB_OK);
        return;
    }
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void cancel(HWND dialog) {
    const HWND button = GetDlgItem(dialog, IDCANCEL);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void arrow(HWND dialog, HWND focus, bool previous) {
    if (focus == dialog) return;
    const HWND next = GetNextDlgGroupItem(dialog, focus, previous ? TRUE : FALSE);
    if (!next || next == focus) return;
    dialogMoveFocus(next);
    if (dialogCodeOf(next, nullptr) & DLGC_RADIOBUTTON) SendMessageA(next, BM_CLICK, 0, 0);
}

// The control a static's mnemonic leads to: the next one after it that can take the focus.
HWND followingControl(const std::vector<HWND>& list, size_t staticAt) {
    for (size_t k = 1; k < list.size(); ++k) {
        const HWND c = list[(staticAt + k) % list.size()];
        if (shown(c) && IsWindowEnabled(c) && !(dialogCodeOf(c, nullptr) & DLGC_STATIC)) return c;
    }
    return nullptr;
}

// Looks for the control after focus (wrapping) whose label has the mnemonic ch.
bool mnemonic(HWND dialog, HWND focus, unsigned ch) {
    if (ch == 0 || ch > 0xFF || !std::isalnum(static_cast<int>(ch))) return false;
    const char wanted = static_cast<char>(std::toupper(static_cast<int>(ch)));
    const std::vector<HWND> list = controlsOf(dialog);
    const size_t n = list.size();
    size_t start = 0;
    for (size_t i = 0; i < n; ++i)
        if (list[i] == focus) start = i + 1;
    for (size_t k = 0; k < n; ++k) {
        const size_t i = (start + k) % n;
        const HWND c = list[i];
        if (!shown(c)) continue;
        const LRESULT code = dialogCodeOf(c, nullptr);
        if (!(code & (DLGC_BUTTON | DLGC_STATIC))) continue;
        if ((code & DLGC_STATIC) && (GetWindowLongA(c, GWL_STYLE) & SS_NOPREFIX)) continue;
        if (mnemonicIn(textOf(c)) != wanted) continue;
        if (code & DLGC_STATIC) {
            if (const HWND next = followingControl(list, i)) dialogMoveFocus(next);
            return true;
        }
        if (!IsWindowEnabled(c)) continue;
        if (!isPushButton(code)) dialogMoveFocus(c);
        SendMessageA(c, BM_CLICK, 0, 0);
        return true;
    }
    return false;
}

bool judge(HWND dialog, HWND target, UINT msg, WPARAM wParam, LPARAM lParam) {
    MSG m{};
    m.hwnd = target;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    const LRESULT code = target == dialog ? 0 : dialogCodeOf(target, &m);
    if (msg == WM_SYSCHAR) return mnemonic(dialog, target, static_cast<unsigned>(wParam));
    if (msg == WM_CHAR) {
        switch (wParam) {
        case '\t': return !(code & (DLGC_WANTTAB | DLGC_WANTALLKEYS));
        case '\r': return !(code & DLGC_WANTALLKEYS);
        case 27: return !(code & DLGC_WANTALLKEYS);
        default: return !(code & DLGC_WANTCHARS) && mnemonic(dialog, target, static_cast<unsigned>(wParam));
        }
    }
    if (msg != WM_KEYDOWN) return false;
    switch (wParam) {
    case VK_TAB: {
        if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) return false;
        const bool back = GetKeyState(VK_SHIFT) < 0;
        if (const HWND next = GetNextDlgTabItem(dialog, target == dialog ? nullptr : target, back ? TRUE : FALSE))
            dialogMoveFocus(next);
        return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)) return false;
        arrow(dialog, target, wParam == VK_LEFT || wParam == VK_UP);
        return true;
    case VK_RETURN:
        if (code & DLGC_WANTALLKEYS) return false;
        pressDefault(dialog, target, code);
        return true;
    case VK_ESCAPE:
        if (code & DLGC_WANTALLKEYS) return false;
        cancel(dialog);
        return true;
    default: return false;
    }
}

// Gives the default frame to `framed` (null: to none) and takes it from every other push button.
void frameOnly(HWND dialog, HWND framed) {
    for (HWND c : controlsOf(dialog)) {
        const LRESULT code = dialogCodeOf(c, nullptr);
        if (!isPushButton(code)) continue;
        const bool shouldFrame = c == framed;
        if (shouldFrame != ((code & DLGC_DEFPUSHBUTTON) != 0))
            SendMessageA(c, BM_SETSTYLE, shouldFrame ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }
}

HWND defaultButton(HWND dialog) {
    const DialogState* d = dialogState(dialog);
    return d && d->defaultId ? GetDlgItem(dialog, d->defaultId) : nullptr;
}

}  // namespace

namespace nw::user {

bool dialogManagerKey(HWND target, UINT msg, WPARAM wParam, LPARAM lParam) {
    const HWND dialog = dialogOf(target);
    if (!dialog) return false;
    return judge(dialog, target, msg, wParam, lParam);
}

void dialogGiveFocus(HWND control) {
    SetFocus(control);
    if (GetFocus() == control && (dialogCodeOf(control, nullptr) & DLGC_HASSETSEL))
        SendMessageA(control, EM_SETSEL, 0, -1);
}

void dialogMoveFocus(HWND control) {
    dialogGiveFocus(control);
    if (GetFocus() == control) dialogFocusMovedByUser(control);
}

void dialogControlFocused(HWND control) {
    const HWND dialog = dialogOf(control);
    if (DialogState* d = dialogState(dialog); d && dialog != control) d->lastFocus = control;
}

void dialogFocusMovedByUser(HWND control) {
    const HWND dialog = dialogOf(control);
    const DialogState* d = dialogState(dialog);
    if (!d || dialog == control) return;
    // A push button the user moves to becomes the default; anywhere else the
    // frame goes back to the dialog's own default button.
    frameOnly(dialog, isPushButton(dialogCodeOf(control, nullptr)) ? control : defaultButton(dialog));
}

void dialogDefaultIdChanged(HWND dialog, int oldId) {
    // A push button the user made the default keeps the frame while it has the focus.
    const HWND focus = GetFocus();
    const bool userDefault = focus && IsChild(dialog, focus) && GetDlgCtrlID(focus) != oldId &&
                             (dialogCodeOf(focus, nullptr) & DLGC_DEFPUSHBUTTON);
    frameOnly(dialog, userDefault ? focus : defaultButton(dialog));
}

}  // namespace nw::user

BOOL WINAPI IsDialogMessageA(HWND dialog, LPMSG msg) {
    if (!msg || !lookup(dialog) || !lookup(msg->hwnd)) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    const bool key = msg->message == WM_KEYDOWN || msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
    if (key && judge(dialog, msg->hwnd, msg->message, msg->wParam, msg->lParam)) return TRUE;
    // The control asks the dialog manager again and hears the same answer.
    TranslateMessage(msg);
    DispatchMessageA(msg);
    return TRUE;
}
