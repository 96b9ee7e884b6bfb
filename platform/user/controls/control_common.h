// Pieces the layer's control classes share: per-window state, notifications
// to the parent, fonts and the classic palette.
#ifndef NIBWISE_USER_CONTROLS_CONTROL_COMMON_H
#define NIBWISE_USER_CONTROLS_CONTROL_COMMON_H

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace nw::user::controls {

// State of every live window of one control class, dropped at WM_NCDESTROY.
// Handles carry a generation count, so a dead window's key is never reused.
template <class State>
class StateTable {
public:
    State& of(HWND hwnd) {
        auto& slot = states_[hwnd];
        if (!slot) slot = std::make_unique<State>();
        return *slot;
    }
    void drop(HWND hwnd) { states_.erase(hwnd); }

private:
    std::map<HWND, std::unique_ptr<State>> states_;
};

LRESULT CALLBACK buttonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK staticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK editProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK listBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// WM_COMMAND with the control's id and a notification code, to its parent.
void notifyParent(HWND control, WORD code);

// The font a control draws with: the one WM_SETFONT gave, else the GUI font.
HFONT drawingFont(HFONT given);

// Keys and characters go through the dialog manager first when the control
// sits in a dialog; true when it took them.
bool routedToDialog(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// A click focuses the control; in a dialog the default frame follows, as it
// does for any focus the user moves.
void focusOnClick(HWND hwnd);

std::string windowText(HWND hwnd);
DWORD styleOf(HWND hwnd);

// Child windows of a parent in z-order (creation order), and class tests.
std::vector<HWND> childrenOf(HWND parent);
bool isClass(HWND hwnd, const char* className);

POINT pointFrom(LPARAM lParam);  // client coordinates of a mouse message
RECT inflated(RECT r, int dx, int dy);
RECT shifted(RECT r, int dx, int dy);
bool contains(const RECT& r, POINT p);

// Draws the control's border, client edge and scroll bar again: its parent's
// background may have covered them since the window manager last drew them.
void paintNonClient(HWND hwnd);

// Fills a rectangle with a system colour.
void fillSys(HDC dc, const RECT& r, int colorIndex);

}  // namespace nw::user::controls

#endif
