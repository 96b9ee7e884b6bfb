// The registry as an in-memory tree: keys with case-insensitive names holding typed values.
#ifndef NIBWISE_REGISTRY_TREE_H
#define NIBWISE_REGISTRY_TREE_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace registry {

// Limits as Windows documents them; they also bound the recursion over a parsed file.
constexpr std::size_t maxKeyNameLength = 255;
constexpr std::size_t maxKeyDepth = 512;

struct Value {
    std::string name;  // as first written; lookups ignore case
    uint32_t type = 0;
    std::string data;  // the bytes exactly as given, no terminator added

    bool operator==(const Value&) const = default;
};

struct Key {
    std::string name;
    std::string keyClass;
    std::vector<Key> subkeys;
    std::vector<Value> values;

    Key* findSubkey(std::string_view subkeyName);
    const Key* findSubkey(std::string_view subkeyName) const;
    Value* findValue(std::string_view valueName);
    const Value* findValue(std::string_view valueName) const;
    // Returns the existing subkey of that name, or a new empty one.
    Key& subkey(std::string_view subkeyName, bool* created = nullptr);
    void setValue(std::string_view valueName, uint32_t type, std::string_view data);
    bool removeValue(std::string_view valueName);
    bool removeSubkey(std::string_view subkeyName);

    bool operator==(const Key&) const = default;
};

// ASCII case folding, as the layer's names are ASCII or UTF-8 whose other bytes compare exactly.
bool namesEqual(std::string_view a, std::string_view b);
bool nameLess(std::string_view a, std::string_view b);

using KeyPath = std::vector<std::string>;

enum class PathError { none, badForm, tooLong };

// Splits "Software\Nibwise" into its names. An empty text is the key itself; one trailing
// backslash is allowed; a leading or doubled backslash is a bad form.
PathError splitKeyPath(std::string_view text, KeyPath& names);

Key* findKey(Key& root, const KeyPath& path);
const Key* findKey(const Key& root, const KeyPath& path);

}  // namespace registry

#endif
