// Objects of the layer handed out as table indices with a generation count, so a
// stale, closed or forged handle finds nothing instead of reaching freed memory.
// Files, memory blocks, windows, menus and GDI objects all use it.
#ifndef NIBWISE_COMMON_HANDLE_TABLE_H
#define NIBWISE_COMMON_HANDLE_TABLE_H

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace nw {

// Handle value: kind (4 bits) | slot index (16 bits) | generation (12 bits). Each
// table has a kind of its own, so no handle of one kind passes for another (a menu
// for a window, a memory block for a file); it is never 0 or 0xF, so no handle
// equals NULL or INVALID_HANDLE_VALUE.
template <class Item, unsigned Kind>
class HandleTable {
    static_assert(Kind > 0 && Kind < 0xF);

public:
    // Returns nullptr when the table is full or memory runs out.
    void* add(std::unique_ptr<Item> item) noexcept {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            if (slots_.size() >= kMaxSlots) return nullptr;
            try {
                slots_.emplace_back();
            } catch (const std::bad_alloc&) {
                return nullptr;
            }
            index = static_cast<uint32_t>(slots_.size() - 1);
        }
        Slot& slot = slots_[index];
        slot.item = std::move(item);
        return encode(index, slot.generation);
    }

    Item* get(const void* handle) const noexcept {
        const auto value = reinterpret_cast<uintptr_t>(handle);
        if ((value >> 28) != Kind || (value >> 32) != 0) return nullptr;
        const uint32_t index = (value >> 12) & 0xFFFF;
        if (index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[index];
        if (!slot.item || slot.generation != (value & 0xFFF)) return nullptr;
        return slot.item.get();
    }

    // Hands the item back to the caller; the slot is reused later under a new generation.
    std::unique_ptr<Item> take(const void* handle) noexcept {
        if (!get(handle)) return nullptr;
        const uint32_t index = (reinterpret_cast<uintptr_t>(handle) >> 12) & 0xFFFF;
        Slot& slot = slots_[index];
        std::unique_ptr<Item> item = std::move(slot.item);
        slot.generation = (slot.generation % 0xFFF) + 1;
        try {
            free_.push_back(index);
        } catch (const std::bad_alloc&) {
            // The slot is only lost for reuse; the handle is refused from now on either way.
        }
        return item;
    }

    bool remove(const void* handle) noexcept { return take(handle) != nullptr; }

    void clear() noexcept {
        for (uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].item) remove(encode(i, slots_[i].generation));
    }

private:
    static constexpr size_t kMaxSlots = 0x10000;
    struct Slot {
        std::unique_ptr<Item> item;
        uint32_t generation = 1;
    };
    static void* encode(uint32_t index, uint32_t generation) {
        return reinterpret_cast<void*>(
            static_cast<uintptr_t>((uintptr_t{Kind} << 28) | (uintptr_t{index} << 12) | generation));
    }
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace nw

#endif
