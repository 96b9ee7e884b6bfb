// Open key handles: table slots with a generation count, so a closed or made-up handle is
// refused rather than taken for another key.
#ifndef NIBWISE_REGISTRY_HANDLES_H
#define NIBWISE_REGISTRY_HANDLES_H

#include <cstdint>

#include "registry/registry_tree.h"
#include "win32/types.h"

namespace registry {

struct OpenKey {
    KeyPath path;         // from HKEY_CURRENT_USER; looked up again at each use
    uint32_t access = 0;  // KEY_* rights granted at open
};

// Win32 results: ERROR_SUCCESS, or ERROR_NOT_ENOUGH_MEMORY when the table is full.
long addHandle(OpenKey key, HKEY& handle);
// HKEY_CURRENT_USER resolves to the root with every right; other predefined keys have no
// store here and, like a stale handle, give ERROR_INVALID_HANDLE.
long resolveHandle(HKEY handle, OpenKey& key);
long closeHandle(HKEY handle);

}  // namespace registry

#endif
