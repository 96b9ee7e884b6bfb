// Filter strings and wildcard matching for the file dialogs.
#include "comdlg/file_filter.h"

#include <cstring>

namespace nw::comdlg {

namespace {

// Folds only ASCII A to Z, so any other byte, UTF-8 included, must match exactly.
char lowered(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Strips spaces and tabs from both ends only; blanks inside a pattern stay.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

std::vector<FilterEntry> parseFilter(const char* filter) {
    std::vector<FilterEntry> entries;
    if (!filter) return entries;
    // The list ends at an empty string, so the walk stops at the first zero byte where a
    // description should start.
    while (*filter) {
        const char* description = filter;
        const char* pattern = description + std::strlen(description) + 1;
        // An empty pattern also marks the end, so a description with nothing after it adds no
        // entry.
        if (!*pattern) break;
        entries.push_back({description, splitPatterns(pattern)});
        // Each string is stepped past its own terminator to reach the next one.
        filter = pattern + std::strlen(pattern) + 1;
    }
    return entries;
}

std::vector<std::string> splitPatterns(std::string_view text) {
    std::vector<std::string> patterns;
    while (!text.empty()) {
        // On the last piece end is npos, so substr takes the rest of the text.
        const size_t end = text.find(';');
        const std::string_view one = trimmed(text.substr(0, end));
        // Empty pieces, as in "*.txt;;" or a trailing ';', add nothing.
        if (!one.empty()) patterns.emplace_back(one);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return patterns;
}

bool matchesPattern(std::string_view name, std::string_view pattern) {
    // Shortcut so that "*.*" also matches names without a dot, which the general loop would
    // refuse.
    if (pattern == "*.*") return true;
    // Greedy matching with one backtrack point: the last '*' seen.
    size_t n = 0, p = 0;
    size_t starPattern = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // Remember where the star sits in both strings; it first matches nothing.
            starPattern = p++;
            starName = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || lowered(pattern[p]) == lowered(name[n]))) {
            ++p;
            ++n;
        } else if (starPattern != std::string_view::npos) {
            // Backtrack: let the last star swallow one more name byte and retry the rest. Example,
            // "a.txt" against "*.t?t": '.' fails on 'a', the star takes "a", then ".t?t" matches
            // ".txt".
            p = starPattern + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool matchesAnyPattern(std::string_view name, const std::vector<std::string>& patterns) {
    for (const std::string& pattern : patterns)
        if (matchesPattern(name, pattern)) return true;
    return false;
}

bool hasWildcard(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

}  // namespace nw::comdlg
