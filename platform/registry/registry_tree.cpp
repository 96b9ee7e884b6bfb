/*
 * Implements the in-memory registry tree. Each key keeps its subkeys and values in vectors sorted
 * by nameLess. Every lookup, insert and removal goes through a binary search (lowerBound) followed
 * by a namesEqual check, which keeps that order without re-sorting. splitKeyPath turns a backslash
 * path into names, and findKey walks those names down from the root.
 */
#include "registry/registry_tree.h"

#include <algorithm>

namespace registry {

namespace {

// Only ASCII letters fold; all other bytes, including UTF-8 bytes, compare exactly.
char foldCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Items are kept in name order, so lookups stay fast in a large file and the file's text
// comes out sorted without further work.
template <typename Item>
typename std::vector<Item>::iterator lowerBound(std::vector<Item>& items, std::string_view name) {
    // Returns the first item whose name is not less than name. That is the match if there is one,
    // and otherwise the place where a new item keeps the order.
    return std::lower_bound(items.begin(), items.end(), name,
                            [](const Item& item, std::string_view wanted) { return nameLess(item.name, wanted); });
}

template <typename Item>
Item* findNamed(std::vector<Item>& items, std::string_view name) {
    auto found = lowerBound(items, name);
    return found != items.end() && namesEqual(found->name, name) ? &*found : nullptr;
}

template <typename Item>
bool removeNamed(std::vector<Item>& items, std::string_view name) {
    auto found = lowerBound(items, name);
    if (found == items.end() || !namesEqual(found->name, name)) return false;
    // Erasing shifts the later items, so pointers and references to them become invalid.
    items.erase(found);
    return true;
}

}  // namespace

bool namesEqual(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return foldCase(x) == foldCase(y); });
}

bool nameLess(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Folded bytes compare as unsigned, so bytes from 0x80 up sort after ASCII. For example,
        // "abc" sorts before "ABD" because c is less than d after folding.
        return static_cast<unsigned char>(foldCase(x)) < static_cast<unsigned char>(foldCase(y));
    });
}

Key* Key::findSubkey(std::string_view subkeyName) {
    return findNamed(subkeys, subkeyName);
}

const Key* Key::findSubkey(std::string_view subkeyName) const {
    // Reuses the non-const lookup, which does not change the key.
    return const_cast<Key*>(this)->findSubkey(subkeyName);
}

Value* Key::findValue(std::string_view valueName) {
    return findNamed(values, valueName);
}

const Value* Key::findValue(std::string_view valueName) const {
    return const_cast<Key*>(this)->findValue(valueName);
}

Key& Key::subkey(std::string_view subkeyName, bool* created) {
    auto found = lowerBound(subkeys, subkeyName);
    bool exists = found != subkeys.end() && namesEqual(found->name, subkeyName);
    if (created) *created = !exists;
    if (exists) return *found;
    // Inserting at the lower bound keeps subkeys sorted. The insert may move existing subkeys, so
    // earlier pointers into this vector become invalid.
    return *subkeys.insert(found, Key{std::string(subkeyName), {}, {}, {}});
}

void Key::setValue(std::string_view valueName, uint32_t type, std::string_view data) {
    auto found = lowerBound(values, valueName);
    if (found != values.end() && namesEqual(found->name, valueName)) {
        found->type = type;
        found->data.assign(data);
        return;
    }
    values.insert(found, Value{std::string(valueName), type, std::string(data)});
}

bool Key::removeValue(std::string_view valueName) {
    return removeNamed(values, valueName);
}

bool Key::removeSubkey(std::string_view subkeyName) {
    return removeNamed(subkeys, subkeyName);
}

PathError splitKeyPath(std::string_view text, KeyPath& names) {
    names.clear();
    // One trailing backslash is dropped, so "Software\Nibwise\" gives [Software, Nibwise]. A
    // leading or doubled backslash leaves an empty name, which gives badForm.
    if (!text.empty() && text.back() == '\\') text.remove_suffix(1);
    if (text.empty()) return PathError::none;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\\', start);
        std::string_view name =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (name.empty()) return PathError::badForm;
        // The depth check runs before a name is added, so a path has at most maxKeyDepth names.
        if (name.size() > maxKeyNameLength || names.size() >= maxKeyDepth) return PathError::tooLong;
        names.emplace_back(name);
        if (end == std::string_view::npos) return PathError::none;
        start = end + 1;
    }
}

Key* findKey(Key& root, const KeyPath& path) {
    Key* key = &root;
    for (const std::string& name : path) {
        key = key->findSubkey(name);
        // Lookup only: a missing name gives null rather than creating the key.
        if (!key) return nullptr;
    }
    return key;
}

const Key* findKey(const Key& root, const KeyPath& path) {
    return findKey(const_cast<Key&>(root), path);
}

}  // namespace registry
