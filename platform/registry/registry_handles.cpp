/*
 * Keeps one process-wide, mutex-guarded table of open registry keys, and encodes each as an HKEY
 * built from a slot index and a generation counter. addHandle reuses a freed slot before growing
 * the table, and resolveHandle copies out the stored path and rights. closeHandle frees the slot
 * and advances its generation, so an old copy of the handle no longer resolves. HKEY_CURRENT_USER
 * is handled apart and never takes a slot.
 */
#include "registry/registry_handles.h"

#include <mutex>
#include <vector>

#include "win32/registry.h"

namespace registry {

namespace {

// A handle's value is (generation << 16) | (slot + 1): never 0, and below the predefined keys.
constexpr uintptr_t slotBits = 16;
// 65535 slots, so slot + 1 fits the low 16 bits and index 0 can never name a slot.
constexpr std::size_t maxSlots = (1u << slotBits) - 1;
// With this cap the largest handle value is 0x7FFF0000 | 0xFFFF = 0x7FFFFFFF.
constexpr uint32_t maxGeneration = 0x7FFF;

struct Slot {
    uint32_t generation = 1;
    bool open = false;
    OpenKey key;
};

struct HandleTable {
    std::mutex mutex;
    std::vector<Slot> slots;
    std::vector<std::size_t> freeSlots;
};

// The function-local static is built on the first call, once even when several threads call.
HandleTable& table() {
    static HandleTable instance;
    return instance;
}

// The open slot a handle names, or null.
Slot* slotOf(HandleTable& handles, HKEY handle) {
    uintptr_t value = reinterpret_cast<uintptr_t>(handle);
    uintptr_t index = value & maxSlots;
    uintptr_t generation = value >> slotBits;
    // Each part is range-checked before indexing; e.g. 0x10003 gives index 3 and generation 1,
    // naming slots[2].
    if (index == 0 || generation == 0 || generation > maxGeneration || index > handles.slots.size()) return nullptr;
    Slot& slot = handles.slots[index - 1];
    // A closed slot, or one reopened under a newer generation, does not match.
    return slot.open && slot.generation == generation ? &slot : nullptr;
}

}  // namespace

long addHandle(OpenKey key, HKEY& handle) {
    HandleTable& handles = table();
    std::lock_guard guard(handles.mutex);
    std::size_t index;
    if (!handles.freeSlots.empty()) {
        index = handles.freeSlots.back();
        handles.freeSlots.pop_back();
    } else if (handles.slots.size() < maxSlots) {
        index = handles.slots.size();
        handles.slots.emplace_back();
    } else {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    Slot& slot = handles.slots[index];
    slot.open = true;
    slot.key = std::move(key);
    // Example: the first handle on an empty table, index 0 and generation 1, is 0x10001.
    handle = reinterpret_cast<HKEY>((uintptr_t{slot.generation} << slotBits) | (index + 1));
    return ERROR_SUCCESS;
}

long resolveHandle(HKEY handle, OpenKey& key) {
    if (handle == HKEY_CURRENT_USER) {
        key = OpenKey{{}, KEY_ALL_ACCESS};
        return ERROR_SUCCESS;
    }
    HandleTable& handles = table();
    std::lock_guard guard(handles.mutex);
    Slot* slot = slotOf(handles, handle);
    if (!slot) return ERROR_INVALID_HANDLE;
    key = slot->key;
    return ERROR_SUCCESS;
}

long closeHandle(HKEY handle) {
    HandleTable& handles = table();
    std::lock_guard guard(handles.mutex);
    Slot* slot = slotOf(handles, handle);
    if (!slot) return ERROR_INVALID_HANDLE;
    slot->open = false;
    slot->key = OpenKey{};
    // The generation wraps from 0x7FFF to 1, skipping 0, which slotOf rejects.
    slot->generation = slot->generation == maxGeneration ? 1 : slot->generation + 1;
    handles.freeSlots.push_back(static_cast<std::size_t>(slot - handles.slots.data()));
    return ERROR_SUCCESS;
}

}  // namespace registry
