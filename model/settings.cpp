#include "model/settings.h"

#include <windows.h>

#include <cstring>

namespace {

const char rootKeyPath[] = "Software\\Nibwise";

// Opens the key of one setting for a read; nothing is created.
bool openSettingKey(const char* name, HKEY* key) {
    HKEY root;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, rootKeyPath, 0, KEY_ALL_ACCESS, &root) != ERROR_SUCCESS) return false;
    LONG result = RegOpenKeyExA(root, name, 0, KEY_ALL_ACCESS, key);
    RegCloseKey(root);
    return result == ERROR_SUCCESS;
}

// Opens the key below parent, creating it with the class text when it is missing.
// The class is writable only because the call's declaration asks for that.
bool openOrCreateKey(HKEY parent, const char* path, char* keyClass, HKEY* key) {
    if (RegOpenKeyExA(parent, path, 0, KEY_ALL_ACCESS, key) == ERROR_SUCCESS) return true;
    DWORD disposition;
    return RegCreateKeyExA(parent, path, 0, keyClass, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, NULL, key,
                           &disposition) == ERROR_SUCCESS;
}

}  // namespace

// The stored bytes are the whole text, with no terminator of their own. One byte of the
// buffer is kept for the terminator, so a text of exactly capacity bytes does not fit and
// counts as missing like any longer one.
bool readSetting(const char* name, char* buffer, int capacity) {
    if (name == NULL || buffer == NULL || capacity <= 0) return false;
    HKEY key;
    if (!openSettingKey(name, &key)) return false;
    DWORD size = static_cast<DWORD>(capacity - 1);
    LONG result = RegQueryValueExA(key, name, NULL, NULL, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS) return false;
    buffer[size] = '\0';
    return true;
}

bool writeSetting(const char* name, const char* text) {
    if (name == NULL || text == NULL) return false;
    char rootClass[] = "";
    char settingClass[] = "REG_SZ";
    HKEY root;
    if (!openOrCreateKey(HKEY_CURRENT_USER, rootKeyPath, rootClass, &root)) return false;
    HKEY key;
    bool opened = openOrCreateKey(root, name, settingClass, &key);
    RegCloseKey(root);
    if (!opened) return false;
    LONG result = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                                 static_cast<DWORD>(std::strlen(text)));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}
