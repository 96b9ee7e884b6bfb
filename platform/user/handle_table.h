// Handles handed to applications are table indices with a generation count, so a
// stale or forged handle finds nothing instead of reaching freed memory.
#ifndef NIBWISE_USER_HANDLE_TABLE_H
#define NIBWISE_USER_HANDLE_TABLE_H

#include <cstdint>
#include <memory>
#include <vector>

namespace nw::user {

// Handle value: kind (4 bits) | slot index (16 bits) | generation (12 bits).
// The kind keeps a menu handle from passing for a window handle and the reverse.
template <class Item, class Handle, unsigned Kind>
class HandleTable {
public:
    Handle add(std::unique_ptr<Item> item) {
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

    Item* get(Handle handle) const {
        const auto value = reinterpret_cast<uintptr_t>(handle);
        if ((value >> 28) != Kind || (value >> 32) != 0) return nullptr;
        const uint32_t index = (value >> 12) & 0xFFFF;
        if (index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[index];
        if (!slot.item || slot.generation != (value & 0xFFF)) return nullptr;
        return slot.item.get();
    }

    // The slot is reused later with a new generation, so the old handle stays refused.
    void remove(Handle handle) {
        if (!get(handle)) return;
        const uint32_t index = (reinterpret_cast<uintptr_t>(handle) >> 12) & 0xFFFF;
        Slot& slot = slots_[index];
        slot.item.reset();
        slot.generation = (slot.generation % 0xFFF) + 1;
        free_.push_back(index);
    }

    void clear() {
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].item) remove(encode(i, slots_[i].generation));
    }

private:
    static constexpr size_t kMaxSlots = 0x10000;
    struct Slot {
        std::unique_ptr<Item> item;
        uint32_t generation = 1;
    };
    static Handle encode(uint32_t index, uint32_t generation) {
        return reinterpret_cast<Handle>(static_cast<uintptr_t>((uintptr_t{Kind} << 28) | (uintptr_t{index} << 12) | generation));
    }
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace nw::user

#endif
