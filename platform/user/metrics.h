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

// The classic Windows palette the layer's own parts are drawn in.
constexpr COLORREF kFaceColor = RGB(192, 192, 192);
constexpr COLORREF kShadowColor = RGB(128, 128, 128);
constexpr COLORREF kDarkShadowColor = RGB(0, 0, 0);
constexpr COLORREF kLightColor = RGB(223, 223, 223);
constexpr COLORREF kHighlightColor = RGB(255, 255, 255);
constexpr COLORREF kMenuTextColor = RGB(0, 0, 0);
constexpr COLORREF kGrayTextColor = RGB(128, 128, 128);
constexpr COLORREF kSelectionColor = RGB(0, 0, 128);
constexpr COLORREF kSelectionTextColor = RGB(255, 255, 255);

RECT intersectRects(const RECT& a, const RECT& b);

}  // namespace nw::user

#endif
