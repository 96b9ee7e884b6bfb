// A grid of colour cells, the layer's own control for the colour chooser: the
// basic and custom colours (selectable with the mouse and the arrow keys) and
// the preview swatch (one cell, not selectable).
#ifndef NIBWISE_COMDLG_COLOR_GRID_H
#define NIBWISE_COMDLG_COLOR_GRID_H

#include <windows.h>

#include <vector>

namespace nw::comdlg {

inline constexpr const char* kColorGridClass = "NibwiseColorGrid";
// Sent to the parent in WM_COMMAND when the user picks a cell.
inline constexpr WORD kGridPicked = 1;

void registerColorGrid();

void setGridColors(HWND grid, const std::vector<COLORREF>& colors, int columns, bool selectable);
void setGridCell(HWND grid, int index, COLORREF color);
COLORREF gridCell(HWND grid, int index);
int gridSelection(HWND grid);  // -1 for none
void setGridSelection(HWND grid, int index);
// The cell at client coordinates of the grid, -1 between cells or outside.
RECT gridCellRect(HWND grid, int index);

}  // namespace nw::comdlg

#endif
