// Reaching a dialog's controls: by id, their texts and numbers, button checks,
// messages, and the tab and group order.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "user/dialog_manager.h"
#include "user/window_manager.h"

using namespace nw::user;

namespace {

std::vector<HWND> controlsOf(HWND dialog) {
    const Window* w = lookup(dialog);
    return w ? w->children : std::vector<HWND>{};
}

DWORD styleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
}

// The control's own style decides, so a dialog not yet shown has its order too.
bool reachable(HWND control) {
    // Masking both bits and comparing with WS_VISIBLE alone rejects a control that is visible but
    // disabled, as well as any hidden one.
    return (styleOf(control) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

// Returns -1 when the control is not among the dialog's children, and callers treat that as "start
// from an end" or "no group".
int indexOf(const std::vector<HWND>& list, HWND control) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == control) return static_cast<int>(i);
    return -1;
}

}  // namespace

// Only direct children are searched, in their stored order, so when two controls share an id the
// earlier one is always returned.
HWND WINAPI GetDlgItem(HWND dialog, int id) {
    for (HWND control : controlsOf(dialog))
        if (GetDlgCtrlID(control) == id) return control;
    return nullptr;
}

BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
    const HWND control = GetDlgItem(dialog, id);
    // A missing id returns FALSE without sending anything; otherwise the result is whatever the
    // control answers to WM_SETTEXT.
    return control ? static_cast<BOOL>(SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text))) : FALSE;
}

UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR text, int capacity) {
    const HWND control = GetDlgItem(dialog, id);
    if (!control) {
        // Even with no such control, a buffer with room is emptied, so the caller never reads old
        // text as if it were the control's.
        if (text && capacity > 0) text[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowTextA(control, text, capacity));
}

BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    // Sixteen bytes hold the longest output, "-2147483648" or "4294967295", with its terminator.
    char text[16];
    // Signed output reinterprets the bits, so a value of 0xFFFFFFFF is written as "-1".
    if (isSigned) std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    else std::snprintf(text, sizeof text, "%u", value);
    return SetDlgItemTextA(dialog, id, text);
}

UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    // Cleared first so that every early return below reports failure.
    if (translated) *translated = FALSE;
    char text[64];
    // Text longer than 63 characters is cut at the buffer, and empty text or a missing control
    // returns 0.
    if (!GetDlgItemTextA(dialog, id, text, sizeof text)) return 0;
    const char* p = text;
    while (*p == ' ') ++p;
    // A minus is taken only in signed mode; in unsigned mode "-5" stops at the digit check below.
    const bool negative = isSigned && *p == '-';
    if (negative) ++p;
    if (*p < '0' || *p > '9') return 0;
    unsigned long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + static_cast<unsigned>(*p - '0');
        // Checked on each digit so the accumulator cannot overflow; the signed limit is 2^31 so
        // "-2147483648" still parses, and a positive signed value is held to 0x7FFFFFFF after the
        // loop.
        if (value > (isSigned ? 0x80000000ull : 0xFFFFFFFFull)) return 0;
    }
    while (*p == ' ') ++p;
    // Only spaces may follow the digits: "12a" gives 0, and signed "2147483648" fails the positive
    // limit.
    if (*p != '\0' || (isSigned && !negative && value > 0x7FFFFFFFull)) return 0;
    if (translated) *translated = TRUE;
    // A negative result comes back in two's complement: "-5" returns 0xFFFFFFFB.
    return negative ? static_cast<UINT>(-static_cast<long long>(value)) : static_cast<UINT>(value);
}

LRESULT WINAPI SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND control = GetDlgItem(dialog, id);
    return control ? SendMessageA(control, message, wParam, lParam) : 0;
}

BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check) {
    const HWND control = GetDlgItem(dialog, id);
    if (!control) return FALSE;
    // The button's answer to BM_SETCHECK is ignored; any existing control gives TRUE.
    SendMessageA(control, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND dialog, int id) {
    const HWND control = GetDlgItem(dialog, id);
    return control ? static_cast<UINT>(SendMessageA(control, BM_GETCHECK, 0, 0)) : 0;
}

BOOL WINAPI CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    // Ids in the range that have no control are skipped, and a checkId outside the range leaves
    // every button in it unchecked.
    if (!lookup(dialog) || firstId > lastId) return FALSE;
    for (int id = firstId; id <= lastId; ++id)
        if (const HWND control = GetDlgItem(dialog, id))
            SendMessageA(control, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    const std::vector<HWND> list = controlsOf(dialog);
    const int n = static_cast<int>(list.size());
    if (n == 0) return nullptr;
    const int at = indexOf(list, control);
    // Adding n-1 modulo n steps back by one, so both directions share the forward formula: with
    // n=4, at=1 and previous, i becomes (1+3)%4=0.
    const int step = previous ? n - 1 : 1;
    // For an unknown control the start sits just before the first step's target, so going forward
    // begins at index 0 and going back at n-1.
    int i = at >= 0 ? at : (previous ? 0 : n - 1);
    // There are n steps, so the last one lands on the control itself, which is returned if it is
    // the only tab stop that can be reached.
    for (int k = 0; k < n; ++k) {
        i = (i + step) % n;
        if ((styleOf(list[i]) & WS_TABSTOP) && reachable(list[i])) return list[i];
    }
    return at >= 0 ? control : nullptr;
}

HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    const std::vector<HWND> list = controlsOf(dialog);
    const int at = indexOf(list, control);
    if (at < 0) return nullptr;
    // The group runs from the nearest WS_GROUP control at or before the control (or index 0) up to
    // just before the next WS_GROUP control.
    int first = at;
    while (first > 0 && !(styleOf(list[first]) & WS_GROUP)) --first;
    int last = at;
    while (last + 1 < static_cast<int>(list.size()) && !(styleOf(list[last + 1]) & WS_GROUP)) ++last;
    const int size = last - first + 1;
    for (int k = 1; k < size; ++k) {
        // The offset wraps inside the group and k starts at 1, so the control itself is never
        // tried: for group [2..5], at=3 and previous, k=1 gives offset 0, which is list[2].
        const int offset = previous ? (at - first - k + size) % size : (at - first + k) % size;
        if (reachable(list[first + offset])) return list[first + offset];
    }
    // With no other reachable member the control keeps its place; WS_TABSTOP plays no part in
    // group moves.
    return control;
}
