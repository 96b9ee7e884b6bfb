// ChooseFontA: families, styles and sizes, with a sample drawn in the font
// chosen so far.
#include <commdlg.h>

#include <cstring>
#include <string>
#include <vector>

#include "comdlg/dialog_frame.h"
#include "comdlg/dialog_ids.h"
#include "comdlg/extended_error.h"
#include "comdlg/font_choice.h"
#include "comdlg/font_sample.h"
#include "gdi/font_catalog.h"

using namespace nw::comdlg;

namespace {

// The size used when the caller gives no initial font.
constexpr int kDefaultPoints = 10;

// The dialog's state; it lives on ChooseFontA's stack for the whole runDialog call, and the window
// reaches it through GWLP_USERDATA.
struct FontDialog {
    CHOOSEFONTA* request = nullptr;
    std::vector<std::string> families;
    bool fixedPitchOnly = false;
    std::string family;
    std::vector<int> styles;  // indexes into fontStyles() of the family's styles
    int style = 0;            // index into fontStyles()
    int points = kDefaultPoints;
    int minPoints = kMinPointSize, maxPoints = kMaxPointSize;
    // Owned here: replaced by updateSample and deleted by ChooseFontA after the dialog closes.
    HFONT sampleFont = nullptr;
    // Set by showSize so that the EN_CHANGE its own write raises is not taken as typing.
    bool settingSize = false;  // the size field is being written, not typed into
};

// Null until WM_INITDIALOG stores the pointer.
FontDialog* fontDialogOf(HWND dialog) {
    return reinterpret_cast<FontDialog*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
}

LRESULT addString(HWND dialog, int id, const std::string& text) {
    return SendDlgItemMessageA(dialog, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

bool isFixedPitchFamily(const std::string& family) {
    // Built on the first call and reused, so families installed later are not seen.
    static const std::vector<std::string> fixed = nw::gdi::installedFamilies(true);
    for (const std::string& f : fixed)
        if (f == family) return true;
    return false;
}

LOGFONTA chosenFont(const FontDialog& d) {
    LOGFONTA font;
    // Fixed pitch when the caller asked for fixed-pitch fonts only or the family is in the
    // fixed-pitch list.
    fillChosenFont(font, d.family, d.fixedPitchOnly || isFixedPitchFamily(d.family),
                   fontStyles()[static_cast<size_t>(d.style)], d.points);
    return font;
}

void updateSample(HWND dialog, FontDialog& d) {
    const LOGFONTA font = chosenFont(d);
    const HFONT sample = CreateFontIndirectA(&font);
    // The new font goes to the sample before the old one is deleted, so the control never holds a
    // deleted handle.
    SendDlgItemMessageA(dialog, IdSample, WM_SETFONT, reinterpret_cast<WPARAM>(sample), TRUE);
    if (d.sampleFont) DeleteObject(d.sampleFont);
    d.sampleFont = sample;
}

// Whole points typed in the size field, or 0 when it holds anything else.
int typedPoints(HWND dialog) {
    // The field is limited to 4 characters, so 16 bytes hold it.
    char text[16] = "";
    GetDlgItemTextA(dialog, IdSizeField, text, sizeof text);
    int value = 0;
    const char* p = text;
    while (*p == ' ') ++p;
    if (!*p) return 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Stops a long digit run before the value can overflow.
        if (value > 9999) return 0;
    }
    while (*p == ' ') ++p;
    // 0 is below every minimum, so callers refuse it as out of range.
    return *p ? 0 : value;
}

void showSize(HWND dialog, FontDialog& d) {
    d.settingSize = true;
    SetDlgItemInt(dialog, IdSizeField, static_cast<UINT>(d.points), FALSE);
    d.settingSize = false;
    const std::string text = std::to_string(d.points);
    // LB_ERR when the size is not listed; passing it to LB_SETCURSEL clears the selection.
    const LRESULT index = SendDlgItemMessageA(dialog, IdSizes, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                              reinterpret_cast<LPARAM>(text.c_str()));
    SendDlgItemMessageA(dialog, IdSizes, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// Lists the styles of the family, keeping the style chosen when it has it.
void showStyles(HWND dialog, FontDialog& d) {
    d.styles = stylesOfFamily(d.family);
    // Falls back to the family's first style when it lacks the chosen one; d.styles is never
    // empty.
    int keep = 0;
    SendDlgItemMessageA(dialog, IdStyles, LB_RESETCONTENT, 0, 0);
    for (size_t i = 0; i < d.styles.size(); ++i) {
        addString(dialog, IdStyles, fontStyles()[static_cast<size_t>(d.styles[i])].name);
        if (d.styles[i] == d.style) keep = static_cast<int>(i);
    }
    d.style = d.styles[static_cast<size_t>(keep)];
    SendDlgItemMessageA(dialog, IdStyles, LB_SETCURSEL, static_cast<WPARAM>(keep), 0);
}

void initialise(HWND dialog, FontDialog& d) {
    // Must come first: the handlers called below read the state through this pointer.
    SetWindowLongPtrA(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&d));
    // Falls back to the first family when the chosen one is not listed.
    int selected = 0;
    for (size_t i = 0; i < d.families.size(); ++i) {
        addString(dialog, IdFamilies, d.families[i]);
        if (d.families[i] == d.family) selected = static_cast<int>(i);
    }
    SendDlgItemMessageA(dialog, IdFamilies, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    for (int points : listedPointSizes())
        if (points >= d.minPoints && points <= d.maxPoints) addString(dialog, IdSizes, std::to_string(points));
    SendDlgItemMessageA(dialog, IdSizeField, EM_LIMITTEXT, 4, 0);
    // Styles before the sample, so d.style is one the family has when the font is built.
    showStyles(dialog, d);
    showSize(dialog, d);
    updateSample(dialog, d);
}

std::string selectedText(HWND dialog, int id) {
    const LRESULT index = SendDlgItemMessageA(dialog, id, LB_GETCURSEL, 0, 0);
    // LB_ERR, which is negative, when nothing is selected.
    if (index < 0) return {};
    const LRESULT length = SendDlgItemMessageA(dialog, id, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    // One extra byte for the terminator that LB_GETTEXT writes.
    std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    SendDlgItemMessageA(dialog, id, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

void accept(HWND dialog, FontDialog& d) {
    // Reads the field again rather than trusting d.points, which stays put when out-of-range sizes
    // are typed.
    const int points = typedPoints(dialog);
    if (points < d.minPoints || points > d.maxPoints) {
        const std::string text = "Size must be a number between " + std::to_string(d.minPoints) + " and " +
                                 std::to_string(d.maxPoints) + ".";
        MessageBoxA(dialog, text.c_str(), "Font", MB_OK | MB_ICONWARNING);
        const HWND field = GetDlgItem(dialog, IdSizeField);
        SetFocus(field);
        SendMessageA(field, EM_SETSEL, 0, -1);
        // The dialog stays open, with the field focused and its text selected for retyping.
        return;
    }
    d.points = points;
    *d.request->lpLogFont = chosenFont(d);
    // iPointSize is in tenths of a point: 12 gives 120.
    d.request->iPointSize = points * 10;
    d.request->nFontType = SCREEN_FONTTYPE;
    EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK fontDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        // lParam is the state that ChooseFontA handed to runDialog.
        initialise(dialog, *reinterpret_cast<FontDialog*>(lParam));
        return TRUE;
    }
    FontDialog* d = fontDialogOf(dialog);
    // Only commands are handled; everything else gets the default dialog handling.
    if (!d || msg != WM_COMMAND) return FALSE;
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id) {
    case IDOK: accept(dialog, *d); return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case IdFamilies:
        if (code == LBN_SELCHANGE && !selectedText(dialog, IdFamilies).empty()) {
            d->family = selectedText(dialog, IdFamilies);
            showStyles(dialog, *d);
            updateSample(dialog, *d);
        }
        return TRUE;
    case IdStyles:
        if (code == LBN_SELCHANGE) {
            const LRESULT index = SendDlgItemMessageA(dialog, IdStyles, LB_GETCURSEL, 0, 0);
            if (index >= 0 && static_cast<size_t>(index) < d->styles.size()) {
                d->style = d->styles[static_cast<size_t>(index)];
                updateSample(dialog, *d);
            }
        }
        return TRUE;
    case IdSizes:
        if (code == LBN_SELCHANGE) {
            const std::string text = selectedText(dialog, IdSizes);
            if (!text.empty()) {
                // The listed strings are all digits, so stoi does not throw here.
                d->points = std::stoi(text);
                showSize(dialog, *d);
                updateSample(dialog, *d);
            }
        }
        return TRUE;
    case IdSizeField:
        if (code == EN_CHANGE && !d->settingSize) {
            const int points = typedPoints(dialog);
            // Out-of-range typing leaves d.points as it was; accept reports it.
            if (points >= d->minPoints && points <= d->maxPoints) {
                d->points = points;
                const std::string text = std::to_string(points);
                const LRESULT index = SendDlgItemMessageA(dialog, IdSizes, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                          reinterpret_cast<LPARAM>(text.c_str()));
                SendDlgItemMessageA(dialog, IdSizes, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
                updateSample(dialog, *d);
            }
        }
        return TRUE;
    default: return FALSE;
    }
}

DialogLayout fontDialogLayout() {
    // The sample control's class must be registered before this layout runs, which ChooseFontA
    // does first.
    DialogLayout layout{"Font", 288, 150, {}};
    layout.controls = {
        label("&Font:", 7, 7, 110),
        listBox(IdFamilies, 0, 7, 17, 110, 78),
        label("Font st&yle:", 124, 7, 64),
        listBox(IdStyles, 0, 124, 17, 64, 78),
        label("&Size:", 195, 7, 36),
        numberField(IdSizeField, 195, 17, 36),
        listBox(IdSizes, 0, 195, 31, 36, 64),
        pushButton(IDOK, "OK", true, 238, 17, 43),
        pushButton(IDCANCEL, "Cancel", false, 238, 35, 43),
        label("Sample", 7, 100, 60),
        {kFontSampleClass, "AaBbYyZz", IdSample, 0, 7, 110, 224, 33},
    };
    return layout;
}

}  // namespace

BOOL WINAPI ChooseFontA(LPCHOOSEFONTA chooser) {
    // Cleared first so that a success leaves no earlier code behind.
    setExtendedError(0);
    if (!chooser) {
        setExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    if (chooser->lStructSize != sizeof(CHOOSEFONTA)) {
        setExtendedError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    // lpLogFont is both read and written, so it is required; a given owner must be a live window.
    if (!chooser->lpLogFont || (chooser->hwndOwner && !IsWindow(chooser->hwndOwner))) {
        setExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    registerFontSample();
    FontDialog d;
    d.request = chooser;
    d.fixedPitchOnly = (chooser->Flags & CF_FIXEDPITCHONLY) != 0;
    d.families = nw::gdi::installedFamilies(d.fixedPitchOnly);
    if (d.families.empty()) {
        setExtendedError(CFERR_NOFONTS);
        return FALSE;
    }
    // Limits are kept only when the minimum is at least 1 and not above the maximum; the maximum
    // is capped at 999.
    if ((chooser->Flags & CF_LIMITSIZE) && chooser->nSizeMin >= kMinPointSize &&
        chooser->nSizeMin <= chooser->nSizeMax) {
        d.minPoints = chooser->nSizeMin;
        d.maxPoints = std::min(chooser->nSizeMax, kMaxPointSize);
    }
    if (chooser->Flags & CF_INITTOLOGFONTSTRUCT) {
        const LOGFONTA& given = *chooser->lpLogFont;
        // Reads at most LF_FACESIZE bytes, so a name that fills the array without a zero is read
        // whole.
        const std::string face(given.lfFaceName, strnlen(given.lfFaceName, LF_FACESIZE));
        d.family = familyForFace(face, d.families);
        // Semibold and heavier map to Bold, any nonzero lfItalic to Italic, giving an index into
        // fontStyles().
        d.style = (given.lfWeight >= FW_SEMIBOLD ? 1 : 0) + (given.lfItalic ? 2 : 0);
        d.points = pointSizeOf(given);
    } else {
        d.family = d.families.front();
    }
    // Clamp the start size into the limits: 8 with a minimum of 10 becomes 10.
    d.points = std::max(d.minPoints, std::min(d.points, d.maxPoints));

    const INT_PTR result =
        runDialog(fontDialogLayout(), chooser->hwndOwner, fontDialogProc, reinterpret_cast<LPARAM>(&d));
    // The last sample font is deleted here, whatever the result.
    if (d.sampleFont) DeleteObject(d.sampleFont);
    if (result == -1) {
        setExtendedError(CDERR_DIALOGFAILURE);
        return FALSE;
    }
    // Cancel returns FALSE with the extended error still 0.
    return result == IDOK ? TRUE : FALSE;
}
