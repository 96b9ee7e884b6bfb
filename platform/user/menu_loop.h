// The modal menu loop behind the menu bar's drop-downs and TrackPopupMenu.
#ifndef NIBWISE_USER_MENU_LOOP_H
#define NIBWISE_USER_MENU_LOOP_H

#include <windows.h>

#include <vector>

namespace nw::user {

struct Window;

// Item rectangles of a window's menu bar, in window coordinates.
std::vector<RECT> menuBarItemRects(const Window& w);

// Runs the menu loop on a window's menu bar: barIndex is the item highlighted
// first; dropDown opens its drop-down at once (a click, Alt+letter) rather than
// only highlighting the bar (Alt, F10); selectFirst highlights its first item,
// as the keyboard does and a click does not.
void runMenuBar(HWND owner, int barIndex, bool dropDown, bool selectFirst);

// Pop-up menu windows never become active nor take the focus: the loop reads the keys.
bool isMenuWindow(const Window& w);

// The bar item the running loop highlights on this window (-1 none); open tells
// whether its drop-down is showing.
int highlightedBarItem(HWND owner, bool& open);

}  // namespace nw::user

#endif
