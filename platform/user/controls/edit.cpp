// The EDIT class: single-line fields (stopping at their width unless
// ES_AUTOHSCROLL) and multi-line wrapping fields, with caret, selection by
// keys and mouse, the clipboard keys and the EM_ messages programs rely on.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "user/controls/control_common.h"
#include "user/controls/edit_layout.h"
#include "user/dialog_manager.h"

namespace nw::user::controls {

namespace {

constexpr int kMargin = 2;
// The default character limit. kNoLimit replaces a limit of 0 and caps larger values in
// EM_LIMITTEXT.
constexpr int kDefaultLimit = 32767;
constexpr int kNoLimit = 0x7FFFFFFE;

// The text here is authoritative, and syncWindowText copies it into the window text. anchor and
// caret are byte offsets kept within [0, text size] by setSelection. scrollX is used only for
// single-line fields and firstLine only for multi-line ones.
struct EditState {
    HFONT font = nullptr;
    std::string text;
    int anchor = 0;     // the fixed end of the selection
    int caret = 0;      // the moving end, where the caret shows
    int scrollX = 0;    // single line: pixels scrolled off the left
    int firstLine = 0;  // multi-line: first line shown
    int limit = kDefaultLimit;
    bool focused = false;
    bool selecting = false;
};
// Each edit window gets its state lazily on first use. WM_NCDESTROY drops it.
StateTable<EditState> states;

bool multiLine(HWND hwnd) {
    return (styleOf(hwnd) & ES_MULTILINE) != 0;
}

bool readOnly(HWND hwnd) {
    return (styleOf(hwnd) & ES_READONLY) != 0;
}

// selStart and selEnd order the two ends, whichever direction the selection was made in.
int selStart(const EditState& s) {
    return std::min(s.anchor, s.caret);
}

int selEnd(const EditState& s) {
    return std::max(s.anchor, s.caret);
}

// A measuring context in the control's font, released when it goes.
class FontDC {
public:
    FontDC(HWND hwnd, HFONT font) : hwnd_(hwnd), dc_(GetDC(hwnd)) { SelectObject(dc_, drawingFont(font)); }
    ~FontDC() { ReleaseDC(hwnd_, dc_); }
    // Copying is deleted so a DC is never released twice.
    FontDC(const FontDC&) = delete;
    FontDC& operator=(const FontDC&) = delete;
    HDC get() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
};

RECT textArea(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    // The text area is inset 2 pixels at left and right and 1 pixel at the top (kMargin / 2 in
    // multi-line mode is also 1). For example, client {0,0,100,20} gives {2,1,98,20}.
    return RECT{r.left + kMargin, r.top + (multiLine(hwnd) ? kMargin / 2 : 1), r.right - kMargin, r.bottom};
}

int lineHeight(HDC dc) {
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    // At least 1, so dividing a height by it (visible rows, the row of a click) can never divide
    // by zero.
    return std::max<int>(1, tm.tmHeight);
}

std::vector<EditLine> linesOf(HWND hwnd, HDC dc, const EditState& s) {
    // A single-line field is always exactly one line covering the whole text, even when the text
    // is empty. A multi-line field wraps at the text area's width, which is floored at 1 pixel.
    if (!multiLine(hwnd)) return {EditLine{0, static_cast<int>(s.text.size())}};
    const RECT area = textArea(hwnd);
    return wrapLines(dc, s.text, std::max<int>(1, area.right - area.left));
}

int lineOf(const std::vector<EditLine>& lines, int index) {
    for (size_t i = lines.size(); i-- > 0;)
        if (index >= lines[i].start) return static_cast<int>(i);
    return 0;
}

void ensureCaretVisible(HWND hwnd, EditState& s) {
    FontDC dc(hwnd, s.font);
    const RECT area = textArea(hwnd);
    if (multiLine(hwnd)) {
        const auto lines = linesOf(hwnd, dc.get(), s);
        const int line = lineOf(lines, s.caret);
        const int visible = std::max<int>(1, (area.bottom - area.top) / lineHeight(dc.get()));
        if (line < s.firstLine) s.firstLine = line;
        if (line >= s.firstLine + visible) s.firstLine = line - visible + 1;
        return;
    }
    const int width = area.right - area.left;
    const int x = spanWidth(dc.get(), s.text, 0, s.caret);
    if (!(styleOf(hwnd) & ES_AUTOHSCROLL)) {
        s.scrollX = 0;
        return;
    }
    // Scroll by a quarter of the field, as Windows does, so typing does not scroll at every key.
    if (x < s.scrollX) s.scrollX = std::max(0, x - width / 4);
    // With width 100, scrollX 0 and the caret at x 120, scrollX becomes 120 - 100 + 1 + 25 = 46.
    if (x > s.scrollX + width - 1) s.scrollX = x - width + 1 + width / 4;
    const int total = spanWidth(dc.get(), s.text, 0, static_cast<int>(s.text.size()));
    // The clamp stops scrolling past the end of the text. With a total width of 130 and width 100,
    // the maximum is 31, so 46 becomes 31.
    s.scrollX = std::clamp(s.scrollX, 0, std::max(0, total - width + 1));
}

void syncWindowText(HWND hwnd, const EditState& s) {
    // Calling DefWindowProcA directly stores the text without sending WM_SETTEXT through editProc.
    // That would re-enter setText and reset the caret and scrolling.
    DefWindowProcA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s.text.c_str()));
}

void changed(HWND hwnd, EditState& s) {
    // The window text is updated first, then scrolling follows the caret, then the field repaints.
    syncWindowText(hwnd, s);
    ensureCaretVisible(hwnd, s);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void setSelection(HWND hwnd, EditState& s, int anchor, int caret) {
    // Both ends are clamped into [0, size], so caret - 1 at position 0 stays at 0 and caret + 1 at
    // the end stays at the end.
    const int size = static_cast<int>(s.text.size());
    s.anchor = std::clamp(anchor, 0, size);
    s.caret = std::clamp(caret, 0, size);
    ensureCaretVisible(hwnd, s);
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Would the single line fit the field? Without ES_AUTOHSCROLL a field takes no
// more than it can show.
bool fits(HWND hwnd, const EditState& s, const std::string& text) {
    if (multiLine(hwnd) || (styleOf(hwnd) & ES_AUTOHSCROLL)) return true;
    FontDC dc(hwnd, s.font);
    const RECT area = textArea(hwnd);
    return spanWidth(dc.get(), text, 0, static_cast<int>(text.size())) <= area.right - area.left;
}

// When both ES_UPPERCASE and ES_LOWERCASE are set, upper case wins.
std::string convertCase(HWND hwnd, std::string text) {
    const DWORD style = styleOf(hwnd);
    for (char& c : text) {
        if (style & ES_UPPERCASE) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        else if (style & ES_LOWERCASE) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Replaces the selection with as much of insert as the limit and the width
// allow. False (with a beep) when something was to be inserted and nothing could.
bool replaceSelection(HWND hwnd, EditState& s, std::string insert, bool notify) {
    insert = convertCase(hwnd, std::move(insert));
    const int start = selStart(s), end = selEnd(s);
    const std::string before = s.text.substr(0, static_cast<size_t>(start));
    const std::string after = s.text.substr(static_cast<size_t>(end));
    // Room is the limit minus the text kept on both sides, floored at 0. With limit 10, 4 bytes
    // before and 3 after, only 3 bytes of "abcdef" are taken. A field already over a lowered limit
    // gets room 0.
    const size_t room =
        static_cast<size_t>(std::max<long long>(0, static_cast<long long>(s.limit) - before.size() - after.size()));
    std::string taken = insert.substr(0, std::min(insert.size(), room));
    while (!taken.empty() && !fits(hwnd, s, before + taken + after)) taken.pop_back();
    if (taken.empty() && !insert.empty()) {
        MessageBeep(MB_OK);
        return false;
    }
    // An empty insert with nothing selected changes nothing and sends no EN_CHANGE, yet still
    // counts as success.
    if (taken.empty() && start == end) return true;
    s.text = before + taken + after;
    // The selection collapses to just after the inserted text.
    s.caret = s.anchor = start + static_cast<int>(taken.size());
    changed(hwnd, s);
    if (notify) notifyParent(hwnd, EN_CHANGE);
    return true;
}

void copySelection(HWND hwnd, const EditState& s) {
    // Nothing is copied when the selection is empty or the field has ES_PASSWORD.
    if (selStart(s) == selEnd(s) || (styleOf(hwnd) & ES_PASSWORD)) return;
    const std::string text =
        s.text.substr(static_cast<size_t>(selStart(s)), static_cast<size_t>(selEnd(s) - selStart(s)));
    if (!OpenClipboard(hwnd)) return;
    EmptyClipboard();
    if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        char* p = static_cast<char*>(GlobalLock(block));
        std::memcpy(p, text.c_str(), text.size() + 1);
        GlobalUnlock(block);
        // On success the clipboard owns the block. Only when SetClipboardData fails is it freed
        // here.
        if (!SetClipboardData(CF_TEXT, block)) GlobalFree(block);
    }
    CloseClipboard();
}

void paste(HWND hwnd, EditState& s) {
    if (readOnly(hwnd) || !OpenClipboard(hwnd)) return;
    std::string text;
    if (HANDLE block = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(block))) {
            // strnlen bounded by the block's size stops reading at the block's end even if the
            // data has no terminator.
            text.assign(p, strnlen(p, GlobalSize(block)));
            GlobalUnlock(block);
        }
    }
    CloseClipboard();
    // A single line takes the text up to its first line break.
    if (!multiLine(hwnd)) text = text.substr(0, text.find_first_of("\r\n"));
    replaceSelection(hwnd, s, text, true);
}

void cut(HWND hwnd, EditState& s) {
    if (readOnly(hwnd)) return;
    // A cut always deletes the selection, even in a password field, where copySelection copies
    // nothing.
    copySelection(hwnd, s);
    replaceSelection(hwnd, s, "", true);
}

// Anything other than space, tab, CR or LF counts as part of a word, punctuation included.
bool isWordChar(char c) {
    return c != ' ' && c != '\t' && c != '\r' && c != '\n';
}

int wordLeft(const std::string& text, int i) {
    while (i > 0 && !isWordChar(text[i - 1])) --i;
    while (i > 0 && isWordChar(text[i - 1])) --i;
    return i;
}

int wordRight(const std::string& text, int i) {
    const int size = static_cast<int>(text.size());
    while (i < size && isWordChar(text[i])) ++i;
    while (i < size && !isWordChar(text[i])) ++i;
    return i;
}

// The caret one line up or down in a multi-line field, keeping its x.
int verticalMove(HWND hwnd, EditState& s, int lines) {
    FontDC dc(hwnd, s.font);
    const auto all = linesOf(hwnd, dc.get(), s);
    const int line = lineOf(all, s.caret);
    const int target = std::clamp(line + lines, 0, static_cast<int>(all.size()) - 1);
    // At the first line, moving up goes to that line's start; at the last line, moving down goes
    // to its end.
    if (target == line) return lines < 0 ? all[line].start : all[line].start + all[line].length;
    // The caret's x is measured from its own line's start. indexAtX then finds the matching offset
    // in the target line.
    const int x = spanWidth(dc.get(), s.text, all[line].start, s.caret - all[line].start);
    return indexAtX(dc.get(), s.text, all[target], x);
}

int lineEdge(HWND hwnd, EditState& s, bool end) {
    // A single-line field treats the whole text as its only line.
    if (!multiLine(hwnd)) return end ? static_cast<int>(s.text.size()) : 0;
    FontDC dc(hwnd, s.font);
    const auto all = linesOf(hwnd, dc.get(), s);
    const EditLine& line = all[lineOf(all, s.caret)];
    return end ? line.start + line.length : line.start;
}

void keyDown(HWND hwnd, EditState& s, WPARAM vk) {
    // GetKeyState returns a negative value while the key is held.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const int size = static_cast<int>(s.text.size());
    // With Shift held the anchor stays put, so the selection grows. Otherwise both ends move and
    // the selection collapses.
    auto moveTo = [&](int target) { setSelection(hwnd, s, shift ? s.anchor : target, target); };
    switch (vk) {
    case VK_LEFT:
        // Without Shift or Ctrl, Left or Right on a selection collapses it to its near edge
        // instead of moving the caret.
        if (!shift && s.anchor != s.caret && !ctrl) moveTo(selStart(s));
        else moveTo(ctrl ? wordLeft(s.text, s.caret) : s.caret - 1);
        break;
    case VK_RIGHT:
        if (!shift && s.anchor != s.caret && !ctrl) moveTo(selEnd(s));
        else moveTo(ctrl ? wordRight(s.text, s.caret) : s.caret + 1);
        break;
    case VK_HOME: moveTo(ctrl ? 0 : lineEdge(hwnd, s, false)); break;
    case VK_END: moveTo(ctrl ? size : lineEdge(hwnd, s, true)); break;
    case VK_UP:
        if (multiLine(hwnd)) moveTo(verticalMove(hwnd, s, -1));
        break;
    case VK_DOWN:
        if (multiLine(hwnd)) moveTo(verticalMove(hwnd, s, 1));
        break;
    case VK_DELETE:
        if (shift) {
            cut(hwnd, s);
        } else if (!readOnly(hwnd)) {
            // Delete with no selection selects the next character first. At the end of the text,
            // setSelection clamps caret + 1 back, so nothing is deleted.
            if (s.anchor == s.caret) setSelection(hwnd, s, s.caret, s.caret + 1);
            replaceSelection(hwnd, s, "", true);
        }
        break;
    // Ctrl+Insert copies and Shift+Insert pastes.
    case VK_INSERT:
        if (ctrl) copySelection(hwnd, s);
        else if (shift) paste(hwnd, s);
        break;
    default: break;
    }
}

void character(HWND hwnd, EditState& s, unsigned ch) {
    // These control codes are handled before the read-only test, so Ctrl+A and Ctrl+C work in
    // read-only fields. paste and cut test read-only themselves.
    switch (ch) {
    case 1: setSelection(hwnd, s, 0, static_cast<int>(s.text.size())); return;  // Ctrl+A
    case 3: copySelection(hwnd, s); return;                                     // Ctrl+C
    case 22: paste(hwnd, s); return;                                            // Ctrl+V
    case 24: cut(hwnd, s); return;                                              // Ctrl+X
    default: break;
    }
    if (readOnly(hwnd)) return;
    // Backspace with no selection selects the previous character, then deletes it. At position 0
    // it does nothing.
    if (ch == 8) {
        if (s.anchor == s.caret) {
            if (s.caret == 0) return;
            setSelection(hwnd, s, s.caret - 1, s.caret);
        }
        replaceSelection(hwnd, s, "", true);
        return;
    }
    if (ch == '\r') {
        // Enter inserts a line break only in multi-line fields with ES_WANTRETURN; otherwise it is
        // swallowed.
        if (multiLine(hwnd) && (styleOf(hwnd) & ES_WANTRETURN)) replaceSelection(hwnd, s, "\r\n", true);
        return;
    }
    // Other control codes and anything above 0xFF are ignored, so each typed character is one
    // byte.
    if (ch < 0x20 || ch > 0xFF) return;
    if ((styleOf(hwnd) & ES_NUMBER) && !(ch >= '0' && ch <= '9')) {
        MessageBeep(MB_OK);
        return;
    }
    replaceSelection(hwnd, s, std::string(1, static_cast<char>(ch)), true);
}

int indexAtPoint(HWND hwnd, EditState& s, POINT p) {
    FontDC dc(hwnd, s.font);
    const RECT area = textArea(hwnd);
    const auto all = linesOf(hwnd, dc.get(), s);
    int line = 0;
    if (multiLine(hwnd)) {
        // A click above the text area gives row -1, which the clamp turns into a valid line. With
        // line height 16, area top 1, y 40 and firstLine 3, row is 2 and the line is 5.
        const int row = (p.y - area.top) >= 0 ? (p.y - area.top) / lineHeight(dc.get()) : -1;
        line = std::clamp(s.firstLine + row, 0, static_cast<int>(all.size()) - 1);
    }
    // x becomes relative to the text's left edge, plus the horizontal scroll in a single-line
    // field.
    return indexAtX(dc.get(), s.text, all[line], p.x - area.left + (multiLine(hwnd) ? 0 : s.scrollX));
}

void drawLine(HDC dc, const EditState& s, const EditLine& line, int x, int y, int height, bool showSelection) {
    const int lineEnd = line.start + line.length;
    // The selection is clamped to this line, so a line outside it has from == to and is drawn in
    // one piece.
    const int from = std::clamp(selStart(s), line.start, lineEnd);
    const int to = std::clamp(selEnd(s), line.start, lineEnd);
    auto segment = [&](int a, int b, bool selected) {
        if (b <= a) return;
        // Each segment's left edge is measured from the line start, so all segments share one x
        // origin.
        const int left = x + spanWidth(dc, s.text, line.start, a - line.start);
        const int width = spanWidth(dc, s.text, a, b - a);
        if (selected) {
            const RECT r{left, y, left + width, y + height};
            fillSys(dc, r, COLOR_HIGHLIGHT);
            const COLORREF saved = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            TextOutA(dc, left, y, s.text.data() + a, b - a);
            SetTextColor(dc, saved);
        } else {
            TextOutA(dc, left, y, s.text.data() + a, b - a);
        }
    };
    if (!showSelection || from == to) {
        segment(line.start, lineEnd, false);
        return;
    }
    segment(line.start, from, false);
    segment(from, to, true);
    segment(to, lineEnd, false);
}

void paint(HWND hwnd) {
    const EditState& s = states.of(hwnd);
    ControlPaint p(hwnd, s.font);
    const HDC dc = p.dc;
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    // Disabled or read-only fields get the button-face background instead of the window colour.
    fillSys(dc, p.client, enabled && !readOnly(hwnd) ? COLOR_WINDOW : COLOR_BTNFACE);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    const RECT area = textArea(hwnd);
    const int height = lineHeight(dc);
    const auto lines = linesOf(hwnd, dc, s);
    // The selection shows only when the field is enabled and either focused or ES_NOHIDESEL.
    const bool showSelection = enabled && (s.focused || (styleOf(hwnd) & ES_NOHIDESEL));
    const bool multi = multiLine(hwnd);
    const int x = area.left - (multi ? 0 : s.scrollX);
    // Drawing starts at firstLine in multi-line mode and stops at the bottom of the text area.
    for (int i = multi ? s.firstLine : 0, y = area.top; i < static_cast<int>(lines.size()) && y < area.bottom;
         ++i, y += height)
        drawLine(dc, s, lines[i], x, y, height, showSelection);
    if (s.focused && enabled) {
        const int line = lineOf(lines, s.caret);
        const int caretX = x + spanWidth(dc, s.text, lines[line].start, s.caret - lines[line].start);
        const int caretY = area.top + (line - (multi ? s.firstLine : 0)) * height;
        // The caret is painted as a 1-pixel-wide bar in the text colour, not as a system caret.
        const RECT caret{caretX, caretY, caretX + 1, caretY + height};
        fillSys(dc, caret, COLOR_WINDOWTEXT);
    }
}

LRESULT getLine(HWND hwnd, EditState& s, WPARAM index, LPARAM buffer) {
    char* out = reinterpret_cast<char*>(buffer);
    if (!out) return 0;
    WORD capacity;
    // The caller's buffer starts with a WORD giving its capacity, which the copied text then
    // overwrites.
    std::memcpy(&capacity, out, sizeof capacity);
    EditLine line{0, static_cast<int>(s.text.size())};
    if (multiLine(hwnd)) {
        FontDC dc(hwnd, s.font);
        const auto lines = linesOf(hwnd, dc.get(), s);
        // A single-line field ignores index. A multi-line field returns 0 for a line past the end.
        if (index >= lines.size()) return 0;
        line = lines[index];
    }
    const int count = std::min<int>(line.length, capacity);
    // The line is copied without a terminator. The return value is the number of bytes copied.
    if (count > 0) std::memcpy(out, s.text.data() + line.start, static_cast<size_t>(count));
    return count;
}

LRESULT getSelection(const EditState& s, WPARAM startOut, LPARAM endOut) {
    if (auto* p = reinterpret_cast<DWORD*>(startOut)) *p = static_cast<DWORD>(selStart(s));
    if (auto* p = reinterpret_cast<DWORD*>(endOut)) *p = static_cast<DWORD>(selEnd(s));
    // Either output pointer may be null. The return value packs both ends into 16-bit halves,
    // capped at 0xFFFF each.
    return MAKELONG(std::min(selStart(s), 0xFFFF), std::min(selEnd(s), 0xFFFF));
}

void create(HWND hwnd, LPARAM lParam) {
    const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    // The state's text starts from the creation title, or empty when there is none.
    states.of(hwnd).text = cs && cs->lpszName ? cs->lpszName : "";
}

LRESULT dialogCode(HWND hwnd) {
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    // ES_WANTRETURN multi-line fields ask for all keys, so Enter reaches them instead of the
    // dialog.
    if (multiLine(hwnd) && (styleOf(hwnd) & ES_WANTRETURN)) code |= DLGC_WANTALLKEYS;
    return code;
}

LRESULT setText(HWND hwnd, LPARAM lParam) {
    EditState& s = states.of(hwnd);
    s.text = lParam ? reinterpret_cast<const char*>(lParam) : "";
    // New text resets the selection and both scroll positions to the start.
    s.anchor = s.caret = 0;
    s.scrollX = 0;
    s.firstLine = 0;
    changed(hwnd, s);
    // Only single-line fields report EN_CHANGE for WM_SETTEXT.
    if (!multiLine(hwnd)) notifyParent(hwnd, EN_CHANGE);
    return TRUE;
}

void focusChanged(HWND hwnd, bool focused) {
    states.of(hwnd).focused = focused;
    InvalidateRect(hwnd, nullptr, FALSE);
    notifyParent(hwnd, focused ? EN_SETFOCUS : EN_KILLFOCUS);
    // The dialog manager is told after the parent's notification, and only when focus arrives.
    if (focused) dialogControlFocused(hwnd);
}

// A double click selects the word under the pointer; a single one starts a drag.
void buttonDown(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    EditState& s = states.of(hwnd);
    focusOnClick(hwnd);
    const int at = indexAtPoint(hwnd, s, pointFrom(lParam));
    if (msg == WM_LBUTTONDBLCLK) {
        // at + 1 (clamped to the text size) makes wordLeft include the character under the
        // pointer, so the word around it is selected.
        setSelection(hwnd, s, wordLeft(s.text, std::min<int>(at + 1, static_cast<int>(s.text.size()))),
                     wordRight(s.text, at));
        return;
    }
    // A Shift-click keeps the anchor and extends the selection to the click.
    setSelection(hwnd, s, (wParam & MK_SHIFT) ? s.anchor : at, at);
    s.selecting = true;
    // Capture keeps drag moves arriving while the pointer is outside the field.
    SetCapture(hwnd);
}

void mouseMove(HWND hwnd, LPARAM lParam) {
    EditState& s = states.of(hwnd);
    // Moves matter only during a drag. Each move re-places the caret under the pointer against the
    // fixed anchor.
    if (s.selecting) setSelection(hwnd, s, s.anchor, indexAtPoint(hwnd, s, pointFrom(lParam)));
}

void buttonUp(HWND hwnd) {
    EditState& s = states.of(hwnd);
    if (!s.selecting) return;
    s.selecting = false;
    ReleaseCapture();
}

void clear(HWND hwnd) {
    if (!readOnly(hwnd)) replaceSelection(hwnd, states.of(hwnd), "", true);
}

LRESULT lineCount(HWND hwnd) {
    const EditState& s = states.of(hwnd);
    FontDC dc(hwnd, s.font);
    return static_cast<LRESULT>(linesOf(hwnd, dc.get(), s).size());
}

void setSelectionByMessage(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    EditState& s = states.of(hwnd);
    // Both parameters are read as signed. Start -1 collapses the selection to the caret, and end
    // -1 means the end of the text.
    const int start = static_cast<int>(static_cast<LONG>(wParam));
    const int end = static_cast<int>(static_cast<LONG>(lParam));
    const int size = static_cast<int>(s.text.size());
    if (start < 0) setSelection(hwnd, s, s.caret, s.caret);  // -1 removes the selection
    else setSelection(hwnd, s, start, end < 0 ? size : end);
}

void replaceSelectionByMessage(HWND hwnd, LPARAM lParam) {
    replaceSelection(hwnd, states.of(hwnd), lParam ? reinterpret_cast<const char*>(lParam) : "", true);
}

void limitText(HWND hwnd, WPARAM wParam) {
    // 0 means kNoLimit, and larger values are capped to it. Existing text is not trimmed; the
    // limit only constrains later insertions.
    states.of(hwnd).limit = wParam == 0 ? kNoLimit : static_cast<int>(std::min<WPARAM>(wParam, kNoLimit));
}

LRESULT setReadOnly(HWND hwnd, WPARAM wParam) {
    const DWORD style = styleOf(hwnd);
    // Only the ES_READONLY style bit changes. The repaint is needed because the background colour
    // depends on it.
    SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(wParam ? style | ES_READONLY : style & ~ES_READONLY));
    InvalidateRect(hwnd, nullptr, FALSE);
    return TRUE;
}

}  // namespace

LRESULT CALLBACK editProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Keys the dialog manager takes never reach the field.
    if (routedToDialog(hwnd, msg, wParam, lParam)) return 0;
    switch (msg) {
    case WM_CREATE: create(hwnd, lParam); return 0;
    case WM_NCDESTROY: states.drop(hwnd); return 0;
    case WM_GETDLGCODE: return dialogCode(hwnd);
    case WM_SETFONT: takeFont(hwnd, states.of(hwnd).font, wParam, lParam); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(states.of(hwnd).font);
    // Erasing is skipped because paint fills the whole client area.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(hwnd); return 0;
    case WM_SETTEXT: return setText(hwnd, lParam);
    case WM_ENABLE:
    case WM_SIZE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_SETFOCUS: focusChanged(hwnd, true); return 0;
    case WM_KILLFOCUS: focusChanged(hwnd, false); return 0;
    case WM_KEYDOWN: keyDown(hwnd, states.of(hwnd), wParam); return 0;
    case WM_CHAR: character(hwnd, states.of(hwnd), static_cast<unsigned>(wParam)); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: buttonDown(hwnd, msg, wParam, lParam); return 0;
    case WM_MOUSEMOVE: mouseMove(hwnd, lParam); return 0;
    case WM_LBUTTONUP: buttonUp(hwnd); return 0;
    // Losing capture by any route ends a drag, so later moves no longer change the selection.
    case WM_CAPTURECHANGED: states.of(hwnd).selecting = false; return 0;
    case WM_COPY: copySelection(hwnd, states.of(hwnd)); return 0;
    case WM_CUT: cut(hwnd, states.of(hwnd)); return 0;
    case WM_PASTE: paste(hwnd, states.of(hwnd)); return 0;
    case WM_CLEAR: clear(hwnd); return 0;
    case EM_GETLINE: return getLine(hwnd, states.of(hwnd), wParam, lParam);
    case EM_GETLINECOUNT: return lineCount(hwnd);
    case EM_SETSEL: setSelectionByMessage(hwnd, wParam, lParam); return 0;
    case EM_GETSEL: return getSelection(states.of(hwnd), wParam, lParam);
    case EM_REPLACESEL: replaceSelectionByMessage(hwnd, lParam); return 0;
    case EM_LIMITTEXT: limitText(hwnd, wParam); return 0;
    case EM_GETLIMITTEXT: return states.of(hwnd).limit;
    case EM_SETREADONLY: return setReadOnly(hwnd, wParam);
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace nw::user::controls
