#include "gdi/sys_colors.h"

#include <array>

namespace nw::gdi {

namespace {

constexpr COLORREF kFace = RGB(212, 208, 200);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kNavy = RGB(10, 36, 106);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kNone = CLR_INVALID;

constexpr std::array<COLORREF, kSysColorCount> kColors = {
    kFace,               // 0 scroll bar
    RGB(58, 110, 165),   // 1 desktop
    kNavy,               // 2 active caption
    kShadow,             // 3 inactive caption
    kFace,               // 4 menu
    kWhite,              // 5 window
    kBlack,              // 6 window frame
    kBlack,              // 7 menu text
    kBlack,              // 8 window text
    kWhite,              // 9 caption text
    kFace,               // 10 active border
    kFace,               // 11 inactive border
    kShadow,             // 12 application workspace
    kNavy,               // 13 highlight
    kWhite,              // 14 highlight text
    kFace,               // 15 button face
    kShadow,             // 16 button shadow
    kShadow,             // 17 grey text
    kBlack,              // 18 button text
    kFace,               // 19 inactive caption text
    kWhite,              // 20 button highlight
    RGB(64, 64, 64),     // 21 3-D dark shadow
    kFace,               // 22 3-D light
    kBlack,              // 23 tooltip text
    RGB(255, 255, 225),  // 24 tooltip background
    kNone,               // 25 unused
    RGB(0, 0, 128),      // 26 hot-tracked item
    RGB(166, 202, 240),  // 27 active caption gradient
    RGB(192, 192, 192),  // 28 inactive caption gradient
    kNavy,               // 29 flat menu highlight
    kFace,               // 30 flat menu bar
};

}  // namespace

bool sysColor(int index, COLORREF& color) {
    if (index < 0 || index >= kSysColorCount || kColors[index] == kNone) return false;
    color = kColors[index];
    return true;
}

}  // namespace nw::gdi
