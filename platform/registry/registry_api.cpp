// The registry functions of ADVAPI32 over the per-user registry file.
#include <cstring>

#include "registry/registry_handles.h"
#include "registry/registry_store.h"
#include "win32/registry.h"

using registry::Key;
using registry::KeyPath;
using registry::OpenKey;

namespace {

// Rights that choose a registry view on 64-bit Windows; they grant nothing.
constexpr REGSAM viewFlags = KEY_WOW64_32KEY | KEY_WOW64_64KEY;

// Appends the names of text to the path of base.
LSTATUS pathBelow(const OpenKey& base, LPCSTR text, KeyPath& path) {
    KeyPath names;
    // A null subkey is split as the empty string.
    switch (registry::splitKeyPath(text ? text : "", names)) {
    case registry::PathError::none: break;
    case registry::PathError::badForm: return ERROR_BAD_PATHNAME;
    case registry::PathError::tooLong: return ERROR_INVALID_PARAMETER;
    }
    // The combined depth is checked before copying, so a deep base plus a deep subkey is refused
    // rather than exceeding maxKeyDepth.
    if (base.path.size() + names.size() > registry::maxKeyDepth) return ERROR_INVALID_PARAMETER;
    path = base.path;
    path.insert(path.end(), names.begin(), names.end());
    return ERROR_SUCCESS;
}

LSTATUS resolveWithRight(HKEY handle, REGSAM right, OpenKey& key) {
    if (LSTATUS result = registry::resolveHandle(handle, key); result != ERROR_SUCCESS) return result;
    // Every bit of right must be in the mask the handle was opened with; a handle opened with only
    // KEY_QUERY_VALUE gets ERROR_ACCESS_DENIED from setValue and deleteValue.
    return (key.access & right) == right ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// Runs change on the key the handle names, inside one locked read-change-write of the file.
template <typename Change>
LSTATUS changeKey(const KeyPath& path, Change change) {
    return registry::updateRegistry([&](Key& root, bool& changed) -> long {
        // The key is found again inside the update, so a key removed since its handle was opened
        // yields ERROR_KEY_DELETED; change reports through changed whether it altered the tree.
        Key* key = registry::findKey(root, path);
        return key ? change(*key, changed) : ERROR_KEY_DELETED;
    });
}

// Only allocation can throw below; the caller gets a result, never an exception.
template <typename Call>
LSTATUS guarded(Call call) {
    try {
        return call();
    } catch (...) {
        // Every exception, not just an allocation failure, becomes ERROR_NOT_ENOUGH_MEMORY, so
        // nothing escapes through the Win32 entry points.
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}

LSTATUS openKey(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult) {
    // The out handle is cleared before any other check, so each later failure leaves it null.
    if (!phkResult) return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    OpenKey base;
    if (LSTATUS result = registry::resolveHandle(hKey, base); result != ERROR_SUCCESS) return result;
    if (ulOptions != 0) return ERROR_INVALID_PARAMETER;
    // View flags are stripped so the stored mask holds only the rights that resolveWithRight later
    // tests.
    OpenKey opened{{}, samDesired & ~viewFlags};
    if (LSTATUS result = pathBelow(base, lpSubKey, opened.path); result != ERROR_SUCCESS) return result;
    Key root;
    if (LSTATUS result = registry::loadRegistry(root); result != ERROR_SUCCESS) return result;
    // A base key gone from the file gives ERROR_KEY_DELETED, while only a missing subkey gives
    // ERROR_FILE_NOT_FOUND.
    if (!registry::findKey(root, base.path)) return ERROR_KEY_DELETED;
    if (!registry::findKey(root, opened.path)) return ERROR_FILE_NOT_FOUND;
    // The handle keeps a path, not the key itself, so each later call looks the key up in a
    // freshly loaded file.
    return registry::addHandle(std::move(opened), *phkResult);
}

LSTATUS createKey(HKEY hKey, LPCSTR lpSubKey, LPCSTR lpClass, DWORD dwOptions, REGSAM samDesired, PHKEY phkResult,
                  LPDWORD lpdwDisposition) {
    if (!phkResult || !lpSubKey) return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    OpenKey base;
    if (LSTATUS result = registry::resolveHandle(hKey, base); result != ERROR_SUCCESS) return result;
    // Every key here lives in one file that outlasts the session: volatile keys cannot be had.
    if (dwOptions != REG_OPTION_NON_VOLATILE) return ERROR_INVALID_PARAMETER;
    KeyPath path;
    if (LSTATUS result = pathBelow(base, lpSubKey, path); result != ERROR_SUCCESS) return result;
    // changeKey starts at the base key, so only the names below it are walked; a base of one name
    // with a two-name subkey leaves names holding the last two.
    KeyPath names(path.begin() + static_cast<std::ptrdiff_t>(base.path.size()), path.end());
    bool createdLast = false;
    LSTATUS result = changeKey(base.path, [&](Key& key, bool& changed) -> long {
        Key* current = &key;
        for (const std::string& name : names) {
            // createdLast is overwritten each step, so after the loop it tells only whether the
            // final key was new; the class is set just on a key this call created.
            current = &current->subkey(name, &createdLast);
            changed = changed || createdLast;
        }
        if (createdLast) current->keyClass = lpClass ? lpClass : "";
        return ERROR_SUCCESS;
    });
    if (result != ERROR_SUCCESS) return result;
    // The handle is added after the tree is updated, so if the table is full the key stays created
    // but the caller gets an error and no handle.
    result = registry::addHandle(OpenKey{std::move(path), samDesired & ~viewFlags}, *phkResult);
    if (result != ERROR_SUCCESS) return result;
    if (lpdwDisposition) *lpdwDisposition = createdLast ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

LSTATUS queryValue(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
    // A data buffer needs a size to compare against; a size without a buffer is allowed and only
    // reports the needed size.
    if (lpReserved || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
    OpenKey opened;
    if (LSTATUS result = resolveWithRight(hKey, KEY_QUERY_VALUE, opened); result != ERROR_SUCCESS) return result;
    Key root;
    if (LSTATUS result = registry::loadRegistry(root); result != ERROR_SUCCESS) return result;
    const Key* key = registry::findKey(root, opened.path);
    if (!key) return ERROR_KEY_DELETED;
    const registry::Value* value = key->findValue(lpValueName ? lpValueName : "");
    if (!value) return ERROR_FILE_NOT_FOUND;
    if (lpType) *lpType = value->type;
    DWORD size = static_cast<DWORD>(value->data.size());
    if (lpData) {
        // Example: a 10-byte value with *lpcbData of 4 returns ERROR_MORE_DATA, sets *lpcbData to
        // 10 and copies nothing; lpType has already been written.
        if (*lpcbData < size) {
            *lpcbData = size;
            return ERROR_MORE_DATA;
        }
        std::memcpy(lpData, value->data.data(), size);
    }
    // With no buffer, this is how a caller learns the size before allocating.
    if (lpcbData) *lpcbData = size;
    return ERROR_SUCCESS;
}

LSTATUS setValue(HKEY hKey, LPCSTR lpValueName, DWORD dwType, const BYTE* lpData, DWORD cbData) {
    if (!lpData && cbData != 0) return ERROR_INVALID_PARAMETER;
    OpenKey opened;
    if (LSTATUS result = resolveWithRight(hKey, KEY_SET_VALUE, opened); result != ERROR_SUCCESS) return result;
    // The length is forced to 0 for a null lpData; the check above already ensures cbData is 0
    // then.
    std::string data(reinterpret_cast<const char*>(lpData), lpData ? cbData : 0);
    return changeKey(opened.path, [&](Key& key, bool& changed) -> long {
        key.setValue(lpValueName ? lpValueName : "", dwType, data);
        // Writing always counts as a change, even when the same data is stored again.
        changed = true;
        return ERROR_SUCCESS;
    });
}

LSTATUS deleteValue(HKEY hKey, LPCSTR lpValueName) {
    OpenKey opened;
    if (LSTATUS result = resolveWithRight(hKey, KEY_SET_VALUE, opened); result != ERROR_SUCCESS) return result;
    return changeKey(opened.path, [&](Key& key, bool& changed) -> long {
        // removeValue's result both reports the change and chooses the status, so a missing value
        // is reported as no change.
        changed = key.removeValue(lpValueName ? lpValueName : "");
        return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

LSTATUS deleteKey(HKEY hKey, LPCSTR lpSubKey) {
    OpenKey base;
    if (LSTATUS result = registry::resolveHandle(hKey, base); result != ERROR_SUCCESS) return result;
    KeyPath path;
    if (LSTATUS result = pathBelow(base, lpSubKey, path); result != ERROR_SUCCESS) return result;
    KeyPath names(path.begin() + static_cast<std::ptrdiff_t>(base.path.size()), path.end());
    // Deleting the key of the handle itself is not offered: name a subkey.
    if (names.empty()) return ERROR_INVALID_PARAMETER;
    // The last name is split off because removal goes through its parent; names then leads from
    // the base key to that parent.
    std::string last = names.back();
    names.pop_back();
    return changeKey(base.path, [&](Key& key, bool& changed) -> long {
        Key* parent = registry::findKey(key, names);
        Key* target = parent ? parent->findSubkey(last) : nullptr;
        if (!target) return ERROR_FILE_NOT_FOUND;
        if (!target->subkeys.empty()) return ERROR_ACCESS_DENIED;  // only a key without subkeys goes
        changed = parent->removeSubkey(last);
        return ERROR_SUCCESS;
    });
}

LSTATUS closeKey(HKEY hKey) {
    // HKEY_CURRENT_USER never occupies a slot, so closing it succeeds without a lookup.
    if (hKey == HKEY_CURRENT_USER) return ERROR_SUCCESS;
    return registry::closeHandle(hKey);
}

}  // namespace

LSTATUS WINAPI RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult) {
    // Each exported function only wraps its helper in guarded, so a thrown allocation failure
    // becomes a status code at the WINAPI boundary.
    return guarded([&] { return openKey(hKey, lpSubKey, ulOptions, samDesired, phkResult); });
}

// The reserved argument and the security attributes are unnamed and ignored.
LSTATUS WINAPI RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD, LPSTR lpClass, DWORD dwOptions, REGSAM samDesired,
                               LPSECURITY_ATTRIBUTES, PHKEY phkResult, LPDWORD lpdwDisposition) {
    return guarded(
        [&] { return createKey(hKey, lpSubKey, lpClass, dwOptions, samDesired, phkResult, lpdwDisposition); });
}

LSTATUS WINAPI RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                                LPDWORD lpcbData) {
    return guarded([&] { return queryValue(hKey, lpValueName, lpReserved, lpType, lpData, lpcbData); });
}

LSTATUS WINAPI RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData) {
    return guarded([&] { return setValue(hKey, lpValueName, dwType, lpData, cbData); });
}

LSTATUS WINAPI RegDeleteValueA(HKEY hKey, LPCSTR lpValueName) {
    return guarded([&] { return deleteValue(hKey, lpValueName); });
}

LSTATUS WINAPI RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey) {
    return guarded([&] { return deleteKey(hKey, lpSubKey); });
}

LSTATUS WINAPI RegCloseKey(HKEY hKey) {
    return guarded([&] { return closeKey(hKey); });
}
