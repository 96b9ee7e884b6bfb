// The registry file's text form: readable and editable by a person, and any byte of a
// name or of value data survives a write and a read unchanged.
//
//   Nibwise registry 1
//   ["Software\\Nibwise\\FontName"] class "REG_SZ"
//   "FontName" = sz "Courier New"
//
// A key line names the path of a key (names separated by a backslash, written \\ inside the
// quotes); the value lines below it belong to that key. In quoted text \\ stands for a
// backslash, \" for a quote and \xHH for any byte. Lines starting with ; are comments.
#ifndef NIBWISE_REGISTRY_TEXT_H
#define NIBWISE_REGISTRY_TEXT_H

#include <string>
#include <string_view>

#include "registry/registry_tree.h"

namespace registry {

// Replaces root with the tree the text describes. False, with root unspecified, when the
// text is not a registry file; an empty text is an empty registry.
bool parseRegistryText(std::string_view text, Key& root);

// The text of the tree; keys and values come out in case-insensitive name order.
std::string formatRegistryText(const Key& root);

}  // namespace registry

#endif
