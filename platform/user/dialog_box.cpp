// Dialog boxes: creation from the compiled templates, the modal run, EndDialog
// and the default dialog procedure.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "rc/resource_table.h"
#include "user/dialog_manager.h"
#include "user/dialog_state.h"

using namespace nw::user;

namespace {

// Dialog state keyed by window handle; the function-local static is built on first use.
std::map<HWND, DialogState>& dialogs() {
    static std::map<HWND, DialogState> table;
    return table;
}

// With kPointsPerInch, converts a template's point size to pixels.
constexpr int kLogicalDpi = 96;
constexpr int kPointsPerInch = 72;

// Messages whose result is the dialog procedure's return value itself rather
// than DWL_MSGRESULT.
bool returnsDirectly(UINT msg) {
    return msg == WM_INITDIALOG || (msg >= WM_CTLCOLOREDIT && msg <= WM_CTLCOLORSTATIC) ||
           msg == 0x0132 /* WM_CTLCOLORMSGBOX */ || msg == 0x0039 /* WM_COMPAREITEM */ ||
           msg == 0x002E /* WM_VKEYTOITEM */ || msg == 0x002F /* WM_CHARTOITEM */ ||
           msg == 0x0037 /* WM_QUERYDRAGICON */;
}

HFONT templateFont(const DialogResource& t) {
    // Without a font name the stock system font is used, and the dialog is not made its owner.
    if (!t.fontName) return static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    // A negative height asks for the character height in pixels: 8 points give 8*96/72, rounded to
    // 11, so -11.
    const int height = -scaleRounded(t.fontPointSize, kLogicalDpi, kPointsPerInch);
    return CreateFontA(height, 0, 0, 0, t.fontWeight ? t.fontWeight : FW_NORMAL, t.fontItalic ? TRUE : FALSE, FALSE,
                       FALSE, static_cast<DWORD>(t.fontCharset), 0, 0, 0, 0, t.fontName);
}

RECT toPixels(SIZE base, int x, int y, int cx, int cy) {
    // Dialog units are a quarter of the base width and an eighth of the base height: with base
    // units 6 by 13, x=10 is 15 pixels and y=8 is 13.
    const int left = scaleRounded(x, base.cx, 4), top = scaleRounded(y, base.cy, 8);
    return RECT{left, top, left + scaleRounded(cx, base.cx, 4), top + scaleRounded(cy, base.cy, 8)};
}

// Template positions count from the owner's client area (the screen without
// an owner); DS_CENTER centres instead. The dialog is kept on the screen.
POINT placeDialog(const DialogResource& t, HWND owner, SIZE size, SIZE base) {
    if (t.style & DS_CENTER) return centredOver(owner, size);
    // Only the origin is converted here; width and height are passed as 0.
    const RECT r = toPixels(base, t.x, t.y, 0, 0);
    POINT p{r.left, r.top};
    // With DS_ABSALIGN, or with no owner, the template position is taken as screen coordinates.
    if (owner && !(t.style & DS_ABSALIGN)) ClientToScreen(owner, &p);
    return keptOnScreen(p, size);
}

// Without a client edge of their own, bordered fields get the sunken 3-D edge
// dialogs have drawn since Windows 95.
void threeDBorder(DWORD& style, DWORD& exStyle, int classAtom) {
    // Buttons keep WS_BORDER; every other bordered control trades it for WS_EX_CLIENTEDGE.
    if (!(style & WS_BORDER) || classAtom == ClassAtomButton) return;
    style &= ~WS_BORDER;
    exStyle |= WS_EX_CLIENTEDGE;
}

bool createControls(HWND dialog, const DialogResource& t, HINSTANCE instance, HFONT font, SIZE base, int& defaultId) {
    for (int i = 0; i < t.controlCount; ++i) {
        const DialogControl& c = t.controls[i];
        std::string text = c.text ? c.text : "";
        // A control with a numeric text gets "#" and the number, so ordinal 101 becomes "#101",
        // the name an SS_ICON static passes to findIconResource.
        if (!c.text && c.textOrdinal) text.assign(1, '#').append(std::to_string(c.textOrdinal));
        // Controls are always children, never popups.
        DWORD style = (c.style | WS_CHILD) & ~WS_POPUP;
        DWORD exStyle = c.exStyle;
        threeDBorder(style, exStyle, c.classAtom);
        const RECT r = toPixels(base, c.x, c.y, c.cx, c.cy);
        // Non-extended templates hold 16-bit IDs, so the upper bits are dropped.
        const int id = t.extended ? c.id : (c.id & 0xFFFF);
        HWND control = CreateWindowExA(
            exStyle, c.className, text.c_str(), style, r.left, r.top, r.right - r.left, r.bottom - r.top, dialog,
            reinterpret_cast<HMENU>(static_cast<uintptr_t>(static_cast<unsigned>(id))), instance, nullptr);
        if (!control) {
            std::fprintf(stderr, "nibwise: dialog control of class \"%s\" could not be created\n", c.className);
            // One failed control stops the rest; DialogBoxParamA then destroys the dialog.
            return false;
        }
        // Every control gets the dialog's font, without a redraw.
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        // The first BS_DEFPUSHBUTTON in template order becomes the default.
        if (defaultId == 0 && c.classAtom == ClassAtomButton && (c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            defaultId = id;
    }
    return true;
}

LRESULT defaultProcessing(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    DialogState* d = dialogState(dialog);
    switch (msg) {
    case WM_CLOSE: {
        // The close box means Cancel; a dialog that ignores IDCANCEL stays open.
        const HWND cancel = GetDlgItem(dialog, IDCANCEL);
        // A disabled Cancel button only beeps, and the dialog stays open.
        if (cancel && !IsWindowEnabled(cancel)) {
            MessageBeep(MB_OK);
            return 0;
        }
        // cancel is null when the dialog has no IDCANCEL control; the command is sent anyway.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case WM_SETFOCUS: {
        // Focus returns to the last focused child when it is still a visible, enabled child;
        // otherwise it goes to the first tab stop.
        HWND target = d ? d->lastFocus : nullptr;
        if (!target || !IsChild(dialog, target) || !(GetWindowLongA(target, GWL_STYLE) & WS_VISIBLE) ||
            !IsWindowEnabled(target))
            target = GetNextDlgTabItem(dialog, nullptr, FALSE);
        if (target) dialogGiveFocus(target);
        return 0;
    }
    case WM_NEXTDLGCTL: {
        // A nonzero LOWORD(lParam) means wParam is the control's handle; otherwise a nonzero
        // wParam moves to the previous tab stop and zero to the next.
        const HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                           : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0 ? TRUE : FALSE);
        if (target && IsChild(dialog, target)) dialogMoveFocus(target);
        return 0;
    }
    // The ID is in the low word with DC_HASDEFID in the high word; 0 when there is no default.
    case DM_GETDEFID: return d && d->defaultId ? MAKELONG(d->defaultId, DC_HASDEFID) : 0;
    case DM_SETDEFID:
        if (d) {
            const int oldId = d->defaultId;
            d->defaultId = static_cast<int>(wParam);
            // The old ID lets the manager update the button that loses the default as well as the
            // one that gains it.
            dialogDefaultIdChanged(dialog, oldId);
        }
        return TRUE;
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_SYSCHAR:
        if (dialogManagerKey(dialog, msg, wParam, lParam)) return 0;
        return DefWindowProcA(dialog, msg, wParam, lParam);
    case WM_NCDESTROY: {
        // Destroyed from outside (its owner went): the modal run ends with it.
        if (d && d->loop) d->loop->ended = true;
        if (d && d->disabledOwner && IsWindow(d->disabledOwner)) EnableWindow(d->disabledOwner, TRUE);
        // The font fields are read before the erase, since d points into the table entry the erase
        // removes.
        const bool ownsFont = d && d->ownsFont;
        const HFONT font = d ? d->font : nullptr;
        dialogs().erase(dialog);
        if (ownsFont) DeleteObject(font);
        return 0;
    }
    default: return DefWindowProcA(dialog, msg, wParam, lParam);
    }
}

}  // namespace

namespace nw::user {

int scaleRounded(int a, int b, int c) {
    // A zero divisor gives 0. The product is taken in 64 bits so it cannot overflow int, and
    // halves round away from zero: 7*3/2 is 21/2, which rounds to 11, and -21/2 rounds to -11.
    if (c == 0) return 0;
    const long long product = static_cast<long long>(a) * b;
    const long long half = (c > 0 ? c : -c) / 2;
    const long long rounded = product >= 0 ? (product + half) / c : (product - half) / c;
    return static_cast<int>(rounded);
}

DialogState* dialogState(HWND dialog) {
    auto it = dialogs().find(dialog);
    // An entry whose window is no longer alive counts as no dialog.
    return it == dialogs().end() || !lookup(dialog) ? nullptr : &it->second;
}

bool isDialogWindow(HWND hwnd) {
    return dialogState(hwnd) != nullptr;
}

HWND dialogOf(HWND hwnd) {
    // Walks up through child windows and stops after the first top-level one, which is checked
    // too.
    for (Window* w = lookup(hwnd); w; w = lookup(w->parent)) {
        if (isDialogWindow(w->handle)) return w->handle;
        if (!w->isChild()) break;
    }
    return nullptr;
}

HFONT dialogFont(HWND dialog) {
    const DialogState* d = dialogState(dialog);
    return d ? d->font : nullptr;
}

POINT keptOnScreen(POINT p, SIZE size) {
    // Keeps the right and bottom edges on the screen; a window larger than the screen gets 0,
    // since max is applied last.
    p.x = std::max(0, std::min<int>(p.x, GetSystemMetrics(SM_CXSCREEN) - size.cx));
    p.y = std::max(0, std::min<int>(p.y, GetSystemMetrics(SM_CYSCREEN) - size.cy));
    return p;
}

POINT centredOver(HWND owner, SIZE size) {
    RECT around{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // Centres over the owner's window rectangle, or over the whole screen when there is no owner.
    if (owner) GetWindowRect(owner, &around);
    return keptOnScreen(POINT{(around.left + around.right - size.cx) / 2, (around.top + around.bottom - size.cy) / 2},
                        size);
}

SIZE dialogBaseUnitsOf(HFONT font) {
    HDC dc = GetDC(nullptr);
    SelectObject(dc, font);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE extent{};
    GetTextExtentPoint32A(dc, letters, 52, &extent);
    ReleaseDC(nullptr, dc);
    // extent/26 is twice the average letter width, and adding 1 before halving rounds it: an
    // extent of 312 gives 12, and (12+1)/2 is 6.
    return SIZE{(extent.cx / 26 + 1) / 2, tm.tmHeight};
}

void adoptDialog(HWND dialog, DLGPROC proc, HFONT font, bool ownsFont) {
    // operator[] creates the entry or reuses an existing one.
    DialogState& d = dialogs()[dialog];
    d.proc = proc;
    d.font = font;
    d.ownsFont = ownsFont;
    d.baseUnits = dialogBaseUnitsOf(font);
}

INT_PTR runDialogModal(HWND dialog, HWND owner, HWND initialFocus) {
    DialogState* d = dialogState(dialog);
    if (!d) return -1;
    // A dialog already ended, say by EndDialog in WM_INITDIALOG, is never shown and skips the
    // loop, but is still cleaned up below.
    if (!d->ended) {
        // Only an owner that was enabled is disabled, so the re-enable later never enables a
        // window that was disabled by something else.
        if (owner && IsWindowEnabled(owner)) {
            EnableWindow(owner, FALSE);
            d->disabledOwner = owner;
        }
        ShowWindow(dialog, SW_SHOW);
        if (initialFocus && IsWindow(initialFocus)) dialogGiveFocus(initialFocus);
        ModalLoop loop;
        loop.window = dialog;
        // Checked again because showing the dialog and setting focus run its procedure, which may
        // end or destroy it.
        if (DialogState* live = dialogState(dialog); live && !live->ended) {
            live->loop = &loop;
            runModalLoop(loop);
        }
    }
    // Looked up again since WM_NCDESTROY may have erased the state during the loop; the result is
    // then 0.
    d = dialogState(dialog);
    const INT_PTR result = d ? d->result : 0;
    if (d) {
        d->loop = nullptr;
        if (d->disabledOwner && IsWindow(d->disabledOwner)) EnableWindow(d->disabledOwner, TRUE);
        d->disabledOwner = nullptr;
    }
    // The owner takes over before the dialog goes, so the focus lands there.
    if (IsWindow(owner) && GetActiveWindow() == dialog) SetActiveWindow(owner);
    if (IsWindow(dialog)) DestroyWindow(dialog);
    if (IsWindow(owner) && !GetActiveWindow()) SetActiveWindow(owner);
    return result;
}

}  // namespace nw::user

INT_PTR WINAPI DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure,
                               LPARAM initParam) {
    const DialogResource* t = templateName ? findDialogResource(templateName) : nullptr;
    if (!t || (owner && !IsWindow(owner))) return -1;
    // The owner is replaced by its top-level window, which is the one disabled and activated
    // again.
    owner = owner ? topLevelOf(owner) : nullptr;

    const HFONT font = templateFont(*t);
    const SIZE base = dialogBaseUnitsOf(font);
    const RECT client = toPixels(base, 0, 0, t->cx, t->cy);
    const SIZE size{client.right, client.bottom};
    const POINT at = placeDialog(*t, owner, size, base);
    // The dialog starts hidden, as a popup; runDialogModal shows it.
    const DWORD style = (t->style & ~WS_VISIBLE & ~WS_CHILD) | WS_POPUP;
    HWND dialog = CreateWindowExA(t->exStyle, kDialogClass, t->caption, style, at.x, at.y, size.cx, size.cy, owner,
                                  nullptr, instance, nullptr);
    if (!dialog) {
        // The font was created only when the template names one; the stock font is not deleted.
        if (t->fontName) DeleteObject(font);
        return -1;
    }
    adoptDialog(dialog, procedure, font, t->fontName != nullptr);
    // A border the layer draws itself (no caption) comes on top of the template's client size.
    RECT window, inner;
    GetWindowRect(dialog, &window);
    GetClientRect(dialog, &inner);
    if (inner.right != size.cx || inner.bottom != size.cy)
        MoveWindow(dialog, at.x, at.y, 2 * size.cx - inner.right, 2 * size.cy - inner.bottom, FALSE);

    SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    int defaultId = 0;
    if (!createControls(dialog, *t, instance, font, base, defaultId)) {
        DestroyWindow(dialog);
        return -1;
    }
    dialogState(dialog)->defaultId = defaultId;
    const HWND firstTab = GetNextDlgTabItem(dialog, nullptr, FALSE);
    // A nonzero result asks for the focus on the first tab stop; zero means the procedure set the
    // focus itself.
    const LRESULT wantsFocus = SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTab), initParam);
    // The procedure may have destroyed the dialog during WM_INITDIALOG.
    if (!IsWindow(dialog)) return -1;
    return runDialogModal(dialog, owner, wantsFocus ? firstTab : nullptr);
}

BOOL WINAPI EndDialog(HWND dialog, INT_PTR result) {
    DialogState* d = dialogState(dialog);
    if (!d) return FALSE;
    d->result = result;
    d->ended = true;
    if (d->loop) d->loop->ended = true;
    // Hidden at once: what the procedure shows next (a message box) stands alone.
    if (d->disabledOwner && IsWindow(d->disabledOwner)) EnableWindow(d->disabledOwner, TRUE);
    d->disabledOwner = nullptr;
    // The owner is activated once, when the dialog goes: activating it here too
    // would send the native focus to it just before a message box shown next
    // takes it, and the late focus event would put the owner over the box.
    if (GetActiveWindow() == dialog) activate(nullptr, false);
    // The window stays alive, hidden, until runDialogModal destroys it once the loop ends.
    ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

LRESULT WINAPI DefDlgProcA(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!lookup(dialog)) return 0;
    if (DialogState* d = dialogState(dialog); d && d->proc) {
        const INT_PTR handled = d->proc(dialog, msg, wParam, lParam);
        // Returning 0 from the procedure means unhandled, so default processing runs.
        if (handled) {
            if (returnsDirectly(msg)) return handled;
            return GetWindowLongPtrA(dialog, DWL_MSGRESULT);
        }
        // The procedure may have destroyed the dialog while handling the message.
        if (!lookup(dialog)) return 0;
    }
    return defaultProcessing(dialog, msg, wParam, lParam);
}

BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect) {
    const DialogState* d = dialogState(dialog);
    if (!d || !rect) return FALSE;
    *rect = RECT{scaleRounded(rect->left, d->baseUnits.cx, 4), scaleRounded(rect->top, d->baseUnits.cy, 8),
                 scaleRounded(rect->right, d->baseUnits.cx, 4), scaleRounded(rect->bottom, d->baseUnits.cy, 8)};
    return TRUE;
}
