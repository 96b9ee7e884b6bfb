// ChooseColorA: basic and custom colour grids, red/green/blue fields and a
// preview, always fully open.
#include <commdlg.h>

#include <string>
#include <vector>

#include "comdlg/color_choice.h"
#include "comdlg/color_grid.h"
#include "comdlg/dialog_frame.h"
#include "comdlg/dialog_ids.h"
#include "comdlg/extended_error.h"

using namespace nw::comdlg;

namespace {

// Holds the state of one ChooseColorA call on that call's stack. WM_INITDIALOG stores its address
// in the dialog's user data, so it is valid only while runDialog runs.
struct ColorDialog {
    // The caller's structure. Added custom colours are written into lpCustColors at once, and the
    // result goes into rgbResult on OK.
    CHOOSECOLORA* request = nullptr;
    // The colour shown in the fields and the preview, handed back through rgbResult on OK.
    COLORREF current = 0;
    int nextCustom = 0;          // slot "Add to Custom Colors" fills when none is selected
    bool settingFields = false;  // the fields are being written, not typed into
};

// Returns null until initialise stores the pointer; the dialog procedure ignores messages while it
// is null.
ColorDialog* colorDialogOf(HWND dialog) {
    return reinterpret_cast<ColorDialog*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
}

// The fields take at most three characters (EM_LIMITTEXT in initialise), so sixteen bytes hold
// them. The text is then clamped by channelFromText.
int channelField(HWND dialog, int id) {
    char text[16] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return channelFromText(text);
}

// Shows a colour in the fields and the preview; the grids keep their selection.
void showColor(HWND dialog, ColorDialog& d, COLORREF color) {
    d.current = color;
    // Each SetDlgItemInt can raise EN_CHANGE. Without the flag, fieldChanged would rebuild current
    // from half-written fields, such as the new red beside the old green and blue.
    d.settingFields = true;
    SetDlgItemInt(dialog, IdRed, GetRValue(color), FALSE);
    SetDlgItemInt(dialog, IdGreen, GetGValue(color), FALSE);
    SetDlgItemInt(dialog, IdBlue, GetBValue(color), FALSE);
    d.settingFields = false;
    setGridCell(GetDlgItem(dialog, IdPreview), 0, color);
}

// Selects the first basic cell equal to the colour, or none with -1. White, for example, selects
// the last grey, cell 47.
void selectMatchingBasic(HWND dialog, COLORREF color) {
    const auto& basic = basicColors();
    int match = -1;
    for (int i = 0; i < kBasicColorCount && match < 0; ++i)
        if (basic[static_cast<size_t>(i)] == color) match = i;
    setGridSelection(GetDlgItem(dialog, IdBasic), match);
}

void fieldChanged(HWND dialog, ColorDialog& d) {
    if (d.settingFields) return;
    // Runs on each keystroke. The field text is left as typed, so "300" counts as 255 here but
    // stays on screen until fieldLeft.
    d.current = RGB(channelField(dialog, IdRed), channelField(dialog, IdGreen), channelField(dialog, IdBlue));
    setGridCell(GetDlgItem(dialog, IdPreview), 0, d.current);
}

// A field left with text out of range shows the value it counts as.
void fieldLeft(HWND dialog, ColorDialog& d, int id) {
    const int value = channelField(dialog, id);
    char text[16] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    // Any text that is not in plain decimal form is rewritten: "007" becomes "7", an empty field
    // becomes "0" and "999" becomes "255".
    if (std::to_string(value) != text) {
        d.settingFields = true;
        SetDlgItemInt(dialog, id, static_cast<UINT>(value), FALSE);
        d.settingFields = false;
    }
}

// A selected custom cell is overwritten; otherwise slots are filled in turn from 0 and wrap after
// 16. The caller's array changes at once, whether the dialog then ends with OK or Cancel.
void addCustom(HWND dialog, ColorDialog& d) {
    const HWND custom = GetDlgItem(dialog, IdCustom);
    int slot = gridSelection(custom);
    if (slot < 0) {
        slot = d.nextCustom;
        d.nextCustom = (d.nextCustom + 1) % kCustomColorCount;
    }
    setGridCell(custom, slot, d.current);
    d.request->lpCustColors[slot] = d.current;
}

void initialise(HWND dialog, ColorDialog& d) {
    // Stored first so that messages raised during the setup below, such as EN_CHANGE from
    // showColor, find the state.
    SetWindowLongPtrA(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&d));
    const auto& basic = basicColors();
    setGridColors(GetDlgItem(dialog, IdBasic), std::vector<COLORREF>(basic.begin(), basic.end()), kBasicColorColumns,
                  true);
    // Exactly kCustomColorCount entries are read from lpCustColors.
    setGridColors(GetDlgItem(dialog, IdCustom),
                  std::vector<COLORREF>(d.request->lpCustColors, d.request->lpCustColors + kCustomColorCount),
                  kBasicColorColumns, true);
    setGridColors(GetDlgItem(dialog, IdPreview), {d.current}, 1, false);
    for (int id : {IdRed, IdGreen, IdBlue}) SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, 3, 0);
    showColor(dialog, d, d.current);
    // Called after setGridColors, which clears every selection, so that the matching basic cell
    // ends up selected.
    selectMatchingBasic(dialog, d.current);
}

INT_PTR CALLBACK colorDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        initialise(dialog, *reinterpret_cast<ColorDialog*>(lParam));
        // Returning TRUE lets runDialog's modal loop give the focus to the first tab stop.
        return TRUE;
    }
    ColorDialog* d = colorDialogOf(dialog);
    if (!d || msg != WM_COMMAND) return FALSE;
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id) {
    case IDOK:
        // fieldLeft writes with settingFields set, so fieldChanged runs afterwards to take current
        // from the final text of all three fields.
        for (int field : {IdRed, IdGreen, IdBlue}) fieldLeft(dialog, *d, field);
        fieldChanged(dialog, *d);
        d->request->rgbResult = d->current;
        EndDialog(dialog, IDOK);
        return TRUE;
    // rgbResult is left untouched on Cancel.
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case IdBasic:
    case IdCustom:
        if (code == kGridPicked) {
            const HWND grid = GetDlgItem(dialog, id);
            // Only one grid shows a selection at a time, so the other grid is cleared before the
            // picked cell's colour is shown.
            setGridSelection(GetDlgItem(dialog, id == IdBasic ? IdCustom : IdBasic), -1);
            showColor(dialog, *d, gridCell(grid, gridSelection(grid)));
        }
        return TRUE;
    case IdRed:
    case IdGreen:
    case IdBlue:
        if (code == EN_CHANGE) fieldChanged(dialog, *d);
        else if (code == EN_KILLFOCUS) fieldLeft(dialog, *d, id);
        return TRUE;
    case IdAddCustom: addCustom(dialog, *d); return TRUE;
    default: return FALSE;
    }
}

// Sizes are in dialog units. The basic grid's 78 units of height take six rows of eight cells, and
// the custom grid's 26 take two rows, sixteen cells in all.
DialogLayout colorDialogLayout() {
    DialogLayout layout{"Color", 232, 166, {}};
    layout.controls = {
        label("&Basic colors:", 7, 7, 120),
        {kColorGridClass, "", IdBasic, WS_TABSTOP | WS_GROUP, 5, 17, 124, 78},
        label("&Custom colors:", 7, 99, 120),
        {kColorGridClass, "", IdCustom, WS_TABSTOP | WS_GROUP, 5, 109, 124, 26},
        {kColorGridClass, "", IdPreview, 0, 140, 17, 84, 40},
        label("Color", 140, 59, 84),
        label("&Red:", 140, 76, 30),
        numberField(IdRed, 174, 74, 30),
        label("&Green:", 140, 92, 30),
        numberField(IdGreen, 174, 90, 30),
        label("Bl&ue:", 140, 108, 30),
        numberField(IdBlue, 174, 106, 30),
        pushButton(IdAddCustom, "&Add to Custom Colors", false, 140, 124, 84),
        pushButton(IDOK, "OK", true, 7, 145, 55),
        pushButton(IDCANCEL, "Cancel", false, 70, 145, 55),
    };
    return layout;
}

}  // namespace

BOOL WINAPI ChooseColorA(LPCHOOSECOLORA chooser) {
    // Cleared first so that a successful call leaves CommDlgExtendedError at 0.
    nw::comdlg::setExtendedError(0);
    if (!chooser) {
        setExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    if (chooser->lStructSize != sizeof(CHOOSECOLORA)) {
        setExtendedError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if (!chooser->lpCustColors || (chooser->hwndOwner && !IsWindow(chooser->hwndOwner))) {
        setExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    // Needed before runDialog, whose layout creates windows of kColorGridClass.
    registerColorGrid();
    ColorDialog d;
    d.request = chooser;
    // The top byte is masked off so that only the red, green and blue bytes seed the dialog.
    // Without CC_RGBINIT the dialog opens on black.
    d.current = (chooser->Flags & CC_RGBINIT) ? chooser->rgbResult & 0x00FFFFFF : 0;
    const INT_PTR result =
        runDialog(colorDialogLayout(), chooser->hwndOwner, colorDialogProc, reinterpret_cast<LPARAM>(&d));
    if (result == -1) {
        setExtendedError(CDERR_DIALOGFAILURE);
        return FALSE;
    }
    // Cancel returns FALSE with the extended error still 0, which tells it apart from a failure.
    return result == IDOK ? TRUE : FALSE;
}
