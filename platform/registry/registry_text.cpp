/*
 * Converts the registry tree to and from its line-based text file. parseRegistryText reads the
 * text one line at a time. The first line must be the header. Each key line selects the key that
 * the value lines after it fill, creating that key if needed, and comment and blank lines are
 * skipped. formatRegistryText writes the header and fixed comment lines, then the root's values,
 * then each key depth-first with its values. readQuoted and appendQuoted share one escaping
 * scheme, and both directions use the typeNames table for value types.
 */
#include "registry/registry_text.h"

#include <array>
#include <cstdint>

namespace registry {

namespace {

// Must be the whole first line of the file after trimming; any other first line makes the parse
// fail.
constexpr std::string_view headerLine = "Nibwise registry 1";
constexpr std::string_view commentLines =
    "; HKEY_CURRENT_USER of this user. Each [\"key path\"] line is followed by the values of\n"
    "; that key as \"name\" = type \"data\". In quoted text \\\\ is a backslash, \\\" a quote\n"
    "; and \\xHH any byte; a key path separates its names with \\\\.\n";

struct TypeName {
    uint32_t type;
    std::string_view name;
};
// Maps numeric value types to the words the file uses. A type not listed here is written and read
// as its decimal number, so any uint32_t type can be stored.
constexpr std::array<TypeName, 9> typeNames{{{0, "none"},
                                             {1, "sz"},
                                             {2, "expand_sz"},
                                             {3, "binary"},
                                             {4, "dword"},
                                             {5, "dword_be"},
                                             {6, "link"},
                                             {7, "multi_sz"},
                                             {11, "qword"}}};

// Separates tokens inside a line. Line ends never reach the line readers, because
// parseRegistryText splits on '\n' and trims each line.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Line ends of either kind and indentation are a person's, not part of the content.
bool isSpace(char c) {
    return isBlank(c) || c == '\r' || c == '\n';
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

void skipBlanks(std::string_view& rest) {
    while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads one quoted text from the front of rest.
bool readQuoted(std::string_view& rest, std::string& out) {
    out.clear();
    if (rest.empty() || rest.front() != '"') return false;
    std::size_t i = 1;
    while (i < rest.size()) {
        unsigned char c = static_cast<unsigned char>(rest[i]);
        if (c == '"') {
            rest.remove_prefix(i + 1);
            return true;
        }
        // Raw control bytes and DEL are refused. appendQuoted writes them as \xHH, so they can
        // only appear escaped.
        if (c < 0x20 || c == 0x7F) return false;
        if (c != '\\') {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        // A backslash must be followed by another character. \x needs two hex digits in either
        // case, for example \x0A gives byte 10.
        if (i + 1 >= rest.size()) return false;
        char escaped = rest[i + 1];
        if (escaped == '\\' || escaped == '"') {
            out.push_back(escaped);
            i += 2;
        } else if (escaped == 'x' && i + 3 < rest.size() && hexValue(rest[i + 2]) >= 0 && hexValue(rest[i + 3]) >= 0) {
            out.push_back(static_cast<char>(hexValue(rest[i + 2]) * 16 + hexValue(rest[i + 3])));
            i += 4;
        } else {
            return false;
        }
    }
    // Reached when the closing quote is missing.
    return false;
}

// The match is exact and case-sensitive; on failure rest is left as it was.
bool readWord(std::string_view& rest, std::string_view word) {
    if (rest.substr(0, word.size()) != word) return false;
    rest.remove_prefix(word.size());
    return true;
}

bool readType(std::string_view& rest, uint32_t& type) {
    std::size_t length = 0;
    while (length < rest.size() && !isBlank(rest[length]) && rest[length] != '"') ++length;
    std::string_view token = rest.substr(0, length);
    rest.remove_prefix(length);
    for (const TypeName& known : typeNames) {
        if (token == known.name) {
            type = known.type;
            return true;
        }
    }
    // Ten digits always fit in uint64_t, so the loop cannot overflow. For example, 4294967296
    // parses but exceeds UINT32_MAX and is refused.
    if (token.empty() || token.size() > 10) return false;
    uint64_t number = 0;
    for (char c : token) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + static_cast<uint64_t>(c - '0');
    }
    if (number > UINT32_MAX) return false;
    type = static_cast<uint32_t>(number);
    return true;
}

// ["path"] optionally followed by: class "text"
Key* readKeyLine(std::string_view rest, Key& root) {
    std::string pathText;
    if (!readWord(rest, "[") || !readQuoted(rest, pathText) || !readWord(rest, "]")) return nullptr;
    std::string keyClass;
    bool hasClass = false;
    skipBlanks(rest);
    if (!rest.empty()) {
        if (!readWord(rest, "class")) return nullptr;
        skipBlanks(rest);
        if (!readQuoted(rest, keyClass) || !rest.empty()) return nullptr;
        hasClass = true;
    }
    KeyPath path;
    // A class written on the root's line is read but not kept.
    if (pathText.empty()) return &root;  // values of HKEY_CURRENT_USER itself, which has no class
    // A trailing backslash is refused here even though splitKeyPath accepts one, so each key has a
    // single written form. splitKeyPath also enforces the name length and depth limits.
    if (pathText.back() == '\\' || splitKeyPath(pathText, path) != PathError::none) return nullptr;
    Key* key = &root;
    // Missing parents are created, so a key line may come before its parents' lines or without
    // them.
    for (const std::string& name : path) key = &key->subkey(name);
    if (hasClass) key->keyClass = keyClass;  // a key named again keeps the class it was given
    return key;
}

// "name" = type "data"
bool readValueLine(std::string_view rest, Key& key) {
    std::string name;
    std::string data;
    uint32_t type = 0;
    if (!readQuoted(rest, name)) return false;
    skipBlanks(rest);
    if (!readWord(rest, "=")) return false;
    skipBlanks(rest);
    if (!readType(rest, type)) return false;
    skipBlanks(rest);
    if (!readQuoted(rest, data) || !rest.empty()) return false;
    // setValue replaces an earlier value with the same case-insensitive name, so a repeated name
    // keeps the last line's type and data.
    key.setValue(name, type, data);
    return true;
}

void appendQuoted(std::string& out, std::string_view text) {
    static constexpr char digits[] = "0123456789abcdef";
    out.push_back('"');
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        // Undoes readQuoted exactly. A quote or backslash gets a backslash in front, printable
        // ASCII stays, and every other byte, UTF-8 bytes included, becomes lowercase \xHH; for
        // example, a tab is written as \x09.
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (byte >= 0x20 && byte < 0x7F) {
            out.push_back(c);
        } else {
            out += "\\x";
            out.push_back(digits[byte >> 4]);
            out.push_back(digits[byte & 15]);
        }
    }
    out.push_back('"');
}

void appendType(std::string& out, uint32_t type) {
    for (const TypeName& known : typeNames) {
        if (known.type == type) {
            out += known.name;
            return;
        }
    }
    // Unknown types fall back to decimal, which readType accepts.
    out += std::to_string(type);
}

void appendValues(std::string& out, const Key& key) {
    for (const Value& value : key.values) {
        appendQuoted(out, value.name);
        out += " = ";
        appendType(out, value.type);
        out.push_back(' ');
        appendQuoted(out, value.data);
        out.push_back('\n');
    }
}

// Depth is bounded by maxKeyDepth, which every path that reaches the tree has passed.
void appendKey(std::string& out, const Key& key, const std::string& path) {
    // The key line is written even for a key with no values or class, so empty keys survive a
    // write and a read.
    out += '[';
    appendQuoted(out, path);
    out += ']';
    if (!key.keyClass.empty()) {
        out += " class ";
        appendQuoted(out, key.keyClass);
    }
    out.push_back('\n');
    appendValues(out, key);
    // Paths are rebuilt by joining names with a backslash, which appendQuoted doubles in the file.
    for (const Key& subkey : key.subkeys) appendKey(out, subkey, path + '\\' + subkey.name);
}

}  // namespace

bool parseRegistryText(std::string_view text, Key& root) {
    root = Key{};
    // Whitespace-only text, such as an empty file, is an empty registry.
    if (trim(text).empty()) return true;
    Key* current = nullptr;
    bool sawHeader = false;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        // The last line need not end with a newline.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // The header must be the very first line; a blank or comment line before it makes the
        // parse fail.
        if (!sawHeader) {
            if (line != headerLine) return false;
            sawHeader = true;
        } else if (line.empty() || line.front() == ';') {
            continue;
        } else if (line.front() == '[') {
            current = readKeyLine(line, root);
            if (!current) return false;
        } else if (!current || !readValueLine(line, *current)) {
            return false;
        }
    }
    return true;
}

std::string formatRegistryText(const Key& root) {
    std::string out(headerLine);
    out.push_back('\n');
    out += commentLines;
    // The root's own values are written under [""] only when it has any.
    if (!root.values.empty()) {
        out += "\n[\"\"]\n";
        appendValues(out, root);
    }
    for (const Key& subkey : root.subkeys) {
        // A blank line separates top-level keys; their subkeys follow without one.
        out.push_back('\n');
        appendKey(out, subkey, subkey.name);
    }
    return out;
}

}  // namespace registry
