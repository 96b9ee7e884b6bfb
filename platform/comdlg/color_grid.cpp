// The colour grid control: cells drawn sunken, the selected one framed, the
// focus shown with a dotted rectangle; clicks and arrows pick cells.
#include "comdlg/color_grid.h"

#include <map>

#include "user/dialog_manager.h"

namespace nw::comdlg {

namespace {

// One grid's cells and their state, kept in grids() under the window's handle; selected is -1 for
// none.
struct GridState {
    std::vector<COLORREF> colors;
    int columns = 1;
    bool selectable = false;
    int selected = -1;
    bool focused = false;
};

// Entries are created on WM_CREATE and erased on WM_NCDESTROY, so a grid's state lasts exactly as
// long as its window.
std::map<HWND, GridState>& grids() {
    static std::map<HWND, GridState> table;
    return table;
}

// Returns null for a window that is not in the table, such as one whose WM_CREATE has not run;
// every caller checks for this.
GridState* stateOf(HWND grid) {
    auto it = grids().find(grid);
    return it == grids().end() ? nullptr : &it->second;
}

constexpr int kGap = 6;  // pixels between cells and around them: room for the selection and focus frames

int rowsOf(const GridState& s) {
    // Ceiling division: 16 colours in 8 columns give 2 rows, and 48 give 6.
    return s.columns > 0 ? (static_cast<int>(s.colors.size()) + s.columns - 1) / s.columns : 0;
}

RECT cellRect(HWND grid, const GridState& s, int index) {
    RECT client;
    GetClientRect(grid, &client);
    // A non-selectable grid, such as the preview, is one cell filling the whole client area,
    // whatever the index.
    if (!s.selectable) return client;
    const int rows = rowsOf(s);
    if (index < 0 || rows == 0) return RECT{};
    // The client area is shared evenly. A 200-pixel width in 8 columns gives 25 pixels per column:
    // a 19-pixel cell plus the 6-pixel gap. Column 2 then starts at 3 + 2 * 25 = 53, and leftover
    // pixels stay at the right and bottom.
    const int cellWidth = client.right / s.columns - kGap;
    const int cellHeight = client.bottom / rows - kGap;
    const int column = index % s.columns, row = index / s.columns;
    const int left = kGap / 2 + column * (cellWidth + kGap), top = kGap / 2 + row * (cellHeight + kGap);
    return RECT{left, top, left + cellWidth, top + cellHeight};
}

// A negative amount shrinks the rectangle.
RECT grown(RECT r, int by) {
    return RECT{r.left - by, r.top - by, r.right + by, r.bottom + by};
}

void paint(HWND grid, const GridState& s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(grid, &ps);
    RECT client;
    GetClientRect(grid, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    for (size_t i = 0; i < s.colors.size(); ++i) {
        RECT cell = cellRect(grid, s, static_cast<int>(i));
        // BF_ADJUST moves cell inside the sunken edge, so the fill that follows leaves the edge
        // visible.
        DrawEdge(dc, &cell, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        // One brush per cell, deleted straight after its fill.
        HBRUSH brush = CreateSolidBrush(s.colors[i]);
        FillRect(dc, &cell, brush);
        DeleteObject(brush);
    }
    if (s.selectable && s.selected >= 0) {
        const RECT cell = cellRect(grid, s, s.selected);
        const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        // The selection frame is two 1-pixel black rings, 1 and 2 pixels outside the cell. The
        // focus rectangle sits 4 pixels out, beyond them, and is drawn only when a cell is
        // selected.
        RECT outer = grown(cell, 2), inner = grown(cell, 1);
        FrameRect(dc, &outer, black);
        FrameRect(dc, &inner, black);
        if (s.focused) {
            RECT focus = grown(cell, kGap / 2 + 1);
            DrawFocusRect(dc, &focus);
        }
    }
    EndPaint(grid, &ps);
}

void pick(HWND grid, GridState& s, int index) {
    // Clicks between cells arrive here as -1 and change nothing.
    if (index < 0 || index >= static_cast<int>(s.colors.size())) return;
    s.selected = index;
    InvalidateRect(grid, nullptr, TRUE);
    // Sent synchronously after selected is set, so the parent's gridSelection already reads the
    // new cell. It is sent even when the same cell is picked again.
    SendMessageA(GetParent(grid), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(grid), kGridPicked),
                 reinterpret_cast<LPARAM>(grid));
}

int cellAt(HWND grid, const GridState& s, POINT p) {
    for (int i = 0; i < static_cast<int>(s.colors.size()); ++i) {
        const RECT r = cellRect(grid, s, i);
        // A half-open test: a point on a cell's right or bottom edge belongs to the gap.
        if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) return i;
    }
    return -1;
}

void arrowKey(HWND grid, GridState& s, WPARAM key) {
    const int count = static_cast<int>(s.colors.size());
    if (count == 0) return;
    // With no selection, any arrow picks cell 0. Otherwise moves stop at the edges without
    // wrapping: in 16 cells of 8 columns, Right from 7 stays at 7, Down from 3 goes to 11, and
    // Down from 11 stays because 19 is past the end.
    int index = s.selected < 0 ? 0 : s.selected;
    if (s.selected >= 0) {
        if (key == VK_LEFT && index % s.columns > 0) --index;
        else if (key == VK_RIGHT && index % s.columns < s.columns - 1 && index + 1 < count) ++index;
        else if (key == VK_UP && index >= s.columns) index -= s.columns;
        else if (key == VK_DOWN && index + s.columns < count) index += s.columns;
    }
    pick(grid, s, index);
}

LRESULT CALLBACK gridProc(HWND grid, UINT msg, WPARAM wParam, LPARAM lParam) {
    GridState* s = stateOf(grid);
    // Tab, Enter, Esc and mnemonics belong to the dialog, as for the layer's own controls.
    if ((msg == WM_KEYDOWN || msg == WM_CHAR || msg == WM_SYSCHAR) &&
        nw::user::dialogManagerKey(grid, msg, wParam, lParam))
        return 0;
    switch (msg) {
    // Creates an entry with no colours, one column and no selection ability, until setGridColors
    // fills it.
    case WM_CREATE: grids()[grid]; return 0;
    case WM_NCDESTROY: grids().erase(grid); return 0;
    case WM_PAINT:
        if (s) paint(grid, *s);
        else ValidateRect(grid, nullptr);
        return 0;
    // Asks the dialog manager to leave arrow keys to the grid.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The grid is repainted so the focus rectangle appears or disappears.
        if (s) s->focused = msg == WM_SETFOCUS;
        InvalidateRect(grid, nullptr, TRUE);
        return 0;
    // With CS_DBLCLKS, the second click of a quick pair arrives as WM_LBUTTONDBLCLK. Handling it
    // like a click means it still picks a cell.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (s && s->selectable) {
            // The grid takes the focus first, so the repaint that pick causes shows the focus
            // rectangle. The coordinates go through short to keep their sign.
            SetFocus(grid);
            pick(grid, *s,
                 cellAt(grid, *s, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}));
        }
        return 0;
    case WM_KEYDOWN:
        if (s && s->selectable && (wParam == VK_LEFT || wParam == VK_RIGHT || wParam == VK_UP || wParam == VK_DOWN)) {
            arrowKey(grid, *s, wParam);
            return 0;
        }
        // Other keys, and arrows on a non-selectable grid, go to DefWindowProcA.
        break;
    default: break;
    }
    return DefWindowProcA(grid, msg, wParam, lParam);
}

}  // namespace

void registerColorGrid() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = gridProc;
    wc.lpszClassName = kColorGridClass;
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    RegisterClassExA(&wc);  // refused harmlessly when it is registered already
}

void setGridColors(HWND grid, const std::vector<COLORREF>& colors, int columns, bool selectable) {
    if (GridState* s = stateOf(grid)) {
        s->colors = colors;
        // A column count of zero or less becomes 1, so rowsOf, cellRect and arrowKey never divide
        // by zero.
        s->columns = columns > 0 ? columns : 1;
        s->selectable = selectable;
        // New colours always start with no selection.
        s->selected = -1;
        InvalidateRect(grid, nullptr, TRUE);
    }
}

void setGridCell(HWND grid, int index, COLORREF color) {
    GridState* s = stateOf(grid);
    // Indexes outside the current cells are ignored; this function never grows the grid.
    if (!s || index < 0 || index >= static_cast<int>(s->colors.size())) return;
    s->colors[static_cast<size_t>(index)] = color;
    InvalidateRect(grid, nullptr, TRUE);
}

COLORREF gridCell(HWND grid, int index) {
    const GridState* s = stateOf(grid);
    // Returns 0 for an unknown window or index, which reads the same as a black cell.
    if (!s || index < 0 || index >= static_cast<int>(s->colors.size())) return 0;
    return s->colors[static_cast<size_t>(index)];
}

int gridSelection(HWND grid) {
    const GridState* s = stateOf(grid);
    return s ? s->selected : -1;
}

void setGridSelection(HWND grid, int index) {
    if (GridState* s = stateOf(grid)) {
        // Any out-of-range index, -1 included, clears the selection. Unlike pick, this sends no
        // kGridPicked, so the parent is not called back.
        s->selected = index >= 0 && index < static_cast<int>(s->colors.size()) ? index : -1;
        InvalidateRect(grid, nullptr, TRUE);
    }
}

RECT gridCellRect(HWND grid, int index) {
    const GridState* s = stateOf(grid);
    return s ? cellRect(grid, *s, index) : RECT{};
}

}  // namespace nw::comdlg
