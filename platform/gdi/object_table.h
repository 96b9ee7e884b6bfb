// The kinds of GDI's handles and their tables.
#ifndef NIBWISE_GDI_OBJECT_TABLE_H
#define NIBWISE_GDI_OBJECT_TABLE_H

#include <cstdint>

#include "common/handle_table.h"

namespace nw::gdi {

// The kinds differ from those of the window manager's and the kernel's tables, so
// no handle of one kind is ever taken for another.
enum class Kind : unsigned { Dc = 0xA, Brush = 0xB, Pen = 0xC, Font = 0xD };

inline Kind kindOf(const void* handle) {
    return static_cast<Kind>((reinterpret_cast<uintptr_t>(handle) >> 28) & 0xF);
}

template <class Item, Kind K>
using ObjectTable = nw::HandleTable<Item, static_cast<unsigned>(K)>;

}  // namespace nw::gdi

#endif
