// Handles handed out by GDI are table indices with a generation count, so a
// stale or forged handle finds nothing instead of reaching freed memory.
#ifndef NIBWISE_GDI_OBJECT_TABLE_H
#define NIBWISE_GDI_OBJECT_TABLE_H

#include <cstdint>
#include <memory>
#include <vector>

namespace nw::gdi {

// Handle value: kind (4 bits) | slot index (16 bits) | generation (12 bits).
// The kinds differ from those of the window manager's tables, so no handle of one
// kind is ever taken for another.
enum class Kind : unsigned { Dc = 0xA, Brush = 0xB, Pen = 0xC, Font = 0xD };

inline Kind kindOf(const void* handle) {
    return static_cast<Kind>((reinterpret_cast<uintptr_t>(handle) >> 28) & 0xF);
}

template <class Item, Kind K>
class ObjectTable {
public:
    void* add(std::unique_ptr<Item> item) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            if (slots_.size() >= kMaxSlots) return nullptr;
            index = static_cast<uint32_t>(slots_.size());
            slots_.push_back({});
        }
        Slot& slot = slots_[index];
        slot.item = std::move(item);
        return encode(index, slot.generation);
    }

    Item* get(const void* handle) const {
        const auto value = reinterpret_cast<uintptr_t>(handle);
        if ((value >> 28) != static_cast<unsigned>(K) || (value >> 32) != 0) return nullptr;
        const uint32_t index = (value >> 12) & 0xFFFF;
        if (index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[index];
        if (!slot.item || slot.generation != (value & 0xFFF)) return nullptr;
        return slot.item.get();
    }

    // The slot is reused later with a new generation, so the old handle stays refused.
    bool remove(const void* handle) {
        if (!get(handle)) return false;
        const uint32_t index = (reinterpret_cast<uintptr_t>(handle) >> 12) & 0xFFFF;
        Slot& slot = slots_[index];
        slot.item.reset();
        slot.generation = (slot.generation % 0xFFF) + 1;
        free_.push_back(index);
        return true;
    }

private:
    static constexpr size_t kMaxSlots = 0x10000;
    struct Slot {
        std::unique_ptr<Item> item;
        uint32_t generation = 1;
    };
    static void* encode(uint32_t index, uint32_t generation) {
        const uintptr_t value = (uintptr_t{static_cast<unsigned>(K)} << 28) | (uintptr_t{index} << 12) | generation;
        return reinterpret_cast<void*>(value);
    }
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace nw::gdi

#endif
