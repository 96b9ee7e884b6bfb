// Sizes of what the layer draws itself (the native window manager draws captions).
#ifndef NIBWISE_USER_METRICS_H
#define NIBWISE_USER_METRICS_H

#include <windows.h>

namespace nw::user {

constexpr int kMenuBarHeight = 19;
constexpr int kScrollBarWidth = 16;
constexpr int kEdgeWidth = 2;
constexpr int kBorderWidth = 1;
constexpr int kDoubleClickSize = 4;

RECT intersectRects(const RECT& a, const RECT& b);

}  // namespace nw::user

#endif
