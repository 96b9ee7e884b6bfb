// Common dialogs made from control lists rather than resource templates.
#include "comdlg/dialog_frame.h"

#include "user/dialog_manager.h"
#include "user/dialog_state.h"
#include "user/window_manager.h"

namespace nw::comdlg {

namespace {

// Used both to measure the dialog units and as every control's font.
constexpr const char* kDialogFace = "MS Sans Serif";
constexpr int kDialogPoints = 8;

RECT toPixels(SIZE base, int x, int y, int cx, int cy) {
    // Horizontal dialog units are quarters of the base width, and vertical ones are eighths of the
    // base height. With a base of 6 by 13, x = 7 gives MulDiv(7, 6, 4) = 11 after rounding. The
    // width is converted on its own and added to left.
    const int left = MulDiv(x, base.cx, 4), top = MulDiv(y, base.cy, 8);
    return RECT{left, top, left + MulDiv(cx, base.cx, 4), top + MulDiv(cy, base.cy, 8)};
}

}  // namespace

INT_PTR runDialog(const DialogLayout& layout, HWND owner, DLGPROC procedure, LPARAM param) {
    // A child window given as the owner stands for its top-level window, as on Windows.
    if (owner) owner = nw::user::topLevelOf(owner);
    // A negative height asks for the character height in pixels: 8 points at 96 per inch gives
    // MulDiv(8, 96, 72) = 11.
    const HFONT font = CreateFontA(-MulDiv(kDialogPoints, 96, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                   DEFAULT_CHARSET, 0, 0, 0, 0, kDialogFace);
    const SIZE base = nw::user::dialogBaseUnitsOf(font);
    const RECT client = toPixels(base, 0, 0, layout.cx, layout.cy);
    const SIZE size{client.right, client.bottom};
    const POINT at = nw::user::centredOver(owner, size);
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    HWND dialog = CreateWindowExA(WS_EX_DLGMODALFRAME, nw::user::kDialogClass, layout.title.c_str(), style, at.x, at.y,
                                  size.cx, size.cy, owner, nullptr, nullptr, nullptr);
    if (!dialog) {
        // The window never took the font, so it is freed here.
        DeleteObject(font);
        return -1;
    }
    nw::user::adoptDialog(dialog, procedure, font, true);
    // The size given is the client area: grow the window by its frame.
    RECT inner;
    GetClientRect(dialog, &inner);
    if (inner.right != size.cx || inner.bottom != size.cy)
        MoveWindow(dialog, at.x, at.y, 2 * size.cx - inner.right, 2 * size.cy - inner.bottom, FALSE);
    SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    for (const ControlLayout& c : layout.controls) {
        DWORD controlStyle = c.style | WS_CHILD | WS_VISIBLE;
        DWORD exStyle = 0;
        // Bordered fields and lists get the sunken edge dialogs have.
        if ((controlStyle & WS_BORDER) && std::string(c.className) != "BUTTON") {
            controlStyle &= ~WS_BORDER;
            exStyle |= WS_EX_CLIENTEDGE;
        }
        const RECT r = toPixels(base, c.x, c.y, c.cx, c.cy);
        HWND control = CreateWindowExA(exStyle, c.className, c.text.c_str(), controlStyle, r.left, r.top,
                                       r.right - r.left, r.bottom - r.top, dialog,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), nullptr, nullptr);
        if (!control) {
            // One failed control fails the whole dialog.
            DestroyWindow(dialog);
            return -1;
        }
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (std::string(c.className) == "BUTTON" && (c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            SendMessageA(dialog, DM_SETDEFID, static_cast<WPARAM>(c.id), 0);
    }
    // Found after every control exists, then passed as WM_INITDIALOG's wParam.
    const HWND firstTab = GetNextDlgTabItem(dialog, nullptr, FALSE);
    const LRESULT wantsFocus = SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTab), param);
    // The procedure may have destroyed the window while handling WM_INITDIALOG.
    if (!IsWindow(dialog)) return -1;
    // A nonzero WM_INITDIALOG result asks for the focus on the first tab stop. Zero means the
    // procedure placed the focus itself.
    return nw::user::runDialogModal(dialog, owner, wantsFocus ? firstTab : nullptr);
}

ControlLayout label(std::string text, int x, int y, int cx, int cy) {
    // Labels all share the id -1.
    return {"STATIC", std::move(text), -1, static_cast<DWORD>(SS_LEFT), x, y, cx, cy};
}

ControlLayout editField(int id, int x, int y, int cx, int cy) {
    return {"EDIT", "", id, static_cast<DWORD>(ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP), x, y, cx, cy};
}

ControlLayout numberField(int id, int x, int y, int cx, int cy) {
    ControlLayout field = editField(id, x, y, cx, cy);
    // ES_NUMBER, added on top of the edit field's style, limits typing to digits.
    field.style |= ES_NUMBER;
    return field;
}

ControlLayout listBox(int id, DWORD extraStyle, int x, int y, int cx, int cy) {
    // LBS_NOTIFY makes the list send LBN_SELCHANGE and LBN_DBLCLK to its parent. Its WS_BORDER
    // becomes a client edge in runDialog.
    return {"LISTBOX", "", id, static_cast<DWORD>(LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP) | extraStyle,
            x,         y,  cx, cy};
}

ControlLayout pushButton(int id, std::string text, bool isDefault, int x, int y, int cx, int cy) {
    return {"BUTTON", std::move(text),
            id,       static_cast<DWORD>((isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP),
            x,        y,
            cx,       cy};
}

}  // namespace nw::comdlg
