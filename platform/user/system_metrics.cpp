// GetSystemMetrics: the sizes of what the layer itself draws.
#include "user/metrics.h"
#include "user/window_manager.h"

using namespace nw::user;

// Answers size queries with what the layer itself draws. The four screen indices ask the backend
// for its screen size; the full-screen ones give the same whole-screen width or height. Scroll
// bar, border, edge, menu and double-click sizes come from the layer's metric constants. The
// remaining known indices return fixed numbers, and the caption height is 0. Any other index gives
// 0.
int WINAPI GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CYFULLSCREEN: {
        int width = 0, height = 0;
        backend().screenSize(width, height);
        return (index == SM_CXSCREEN || index == SM_CXFULLSCREEN) ? width : height;
    }
    case SM_CXVSCROLL:
    case SM_CYVSCROLL:
    case SM_CYHSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return kScrollBarWidth;
    case SM_CYCAPTION: return 0;  // the native caption lies outside the layer's window
    case SM_CXBORDER:
    case SM_CYBORDER: return kBorderWidth;
    case SM_CXFRAME:
    case SM_CYFRAME:
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 1;
    case SM_CXEDGE:
    case SM_CYEDGE: return kEdgeWidth;
    case SM_CYMENU: return kMenuBarHeight;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return kDoubleClickSize;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    default: return 0;
    }
}
