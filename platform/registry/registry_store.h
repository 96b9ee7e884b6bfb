// The file that holds this user's HKEY_CURRENT_USER, and safe changes to it when several
// editors run at once.
#ifndef NIBWISE_REGISTRY_STORE_H
#define NIBWISE_REGISTRY_STORE_H

#include <functional>
#include <string>

#include "registry/registry_tree.h"

namespace registry {

// $XDG_CONFIG_HOME/nibwise/registry.txt (default ~/.config), looked up at every call so a
// changed environment takes effect. Empty when the user has no home to keep it in.
std::string registryFilePath();

// Reads the stored tree into root. A missing file is an empty registry; a file that cannot be
// parsed is renamed aside (name plus ".corrupt-<UTC time>") and read as empty.
// Returns a Win32 result: ERROR_SUCCESS, or ERROR_CANTREAD when the file exists but cannot be read.
long loadRegistry(Key& root);

// Changes the stored tree: under an exclusive lock, re-reads the file, runs change on the tree
// and, when change succeeds and sets changed, writes the result to a temporary file, flushes
// it and renames it over the old one. Returns change's result or the store's failure.
using RegistryChange = std::function<long(Key& root, bool& changed)>;
long updateRegistry(const RegistryChange& change);

}  // namespace registry

#endif
