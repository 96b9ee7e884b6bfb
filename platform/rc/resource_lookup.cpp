/*
 * Finds a compiled dialog or icon by the rules of Windows resource lookup. A pointer small enough
 * to be an ordinal matches an ordinal entry. A "#digits" string matches the ordinal entry with
 * that number. Any other string matches a named entry without regard to case. Both public finders
 * scan the table from compiledResourceTable in order.
 */
#include "rc/resource_table.h"

#include <cctype>
#include <cstdint>

namespace {

// A pointer whose value fits in 16 bits carries an ordinal, as MAKEINTRESOURCE makes.
bool isOrdinal(const char* nameOrOrdinal) {
    // Example: MAKEINTRESOURCE(101) is the address 0x65; shifted right by 16 it is 0, so it is
    // taken as an ordinal.
    return (reinterpret_cast<std::uintptr_t>(nameOrOrdinal) >> 16) == 0;
}

bool sameNameIgnoringCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) return false;
    }
    // Both strings end together only if their lengths match; "ABC" against "AB" stops with *a at
    // 'C' and gives false.
    return *a == *b;
}

// "#123" names the ordinal 123; anything else after '#' names nothing.
bool parseHashOrdinal(const char* text, int& ordinal) {
    if (text[0] != '#' || text[1] == '\0') return false;
    long value = 0;
    for (const char* p = text + 1; *p; ++p) {
        if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
        value = value * 10 + (*p - '0');
        // Checking after each digit keeps long from overflowing: "#70000" reaches 70000, which
        // exceeds 0xFFFF, and fails.
        if (value > 0xFFFF) return false;
    }
    ordinal = static_cast<int>(value);
    return true;
}

bool matches(const ResourceName& name, const char* nameOrOrdinal) {
    // A null pointer would pass isOrdinal as ordinal 0, so it is refused first.
    if (nameOrOrdinal == nullptr) return false;
    if (isOrdinal(nameOrOrdinal))
        return name.name == nullptr &&
               name.ordinal == static_cast<int>(reinterpret_cast<std::uintptr_t>(nameOrOrdinal));
    int ordinal = 0;
    // "#123" and MAKEINTRESOURCE(123) find the same entry; a string that fails to parse, such as
    // "#12a", goes on to be compared as a plain name.
    if (parseHashOrdinal(nameOrOrdinal, ordinal)) return name.name == nullptr && name.ordinal == ordinal;
    return name.name != nullptr && sameNameIgnoringCase(name.name, nameOrOrdinal);
}

template <typename Resource>
const Resource* findIn(const Resource* resources, int count, const char* nameOrOrdinal) {
    // The scan is linear and the first match wins when names repeat.
    for (int i = 0; i < count; ++i) {
        if (matches(resources[i].name, nameOrOrdinal)) return &resources[i];
    }
    return nullptr;
}

}  // namespace

const DialogResource* findDialogResource(const char* nameOrOrdinal) {
    const ResourceTable& table = compiledResourceTable();
    return findIn(table.dialogs, table.dialogCount, nameOrOrdinal);
}

const IconResource* findIconResource(const char* nameOrOrdinal) {
    const ResourceTable& table = compiledResourceTable();
    return findIn(table.icons, table.iconCount, nameOrOrdinal);
}
