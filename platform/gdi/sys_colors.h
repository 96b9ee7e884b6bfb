// The classic light-grey Windows colour scheme.
#ifndef NIBWISE_GDI_SYS_COLORS_H
#define NIBWISE_GDI_SYS_COLORS_H

#include <windows.h>

namespace nw::gdi {

constexpr int kSysColorCount = 31;

// False for an index that names no system colour.
bool sysColor(int index, COLORREF& color);

}  // namespace nw::gdi

#endif
