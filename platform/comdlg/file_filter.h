// The filter of an Open or Save dialog: description/pattern pairs, and the
// wildcard matching that decides which files the list shows.
#ifndef NIBWISE_COMDLG_FILE_FILTER_H
#define NIBWISE_COMDLG_FILE_FILTER_H

#include <string>
#include <string_view>
#include <vector>

namespace nw::comdlg {

struct FilterEntry {
    std::string description;
    std::vector<std::string> patterns;  // "*.txt;*.log" split at the semicolons
};

// Reads the pairs of zero-terminated strings up to the empty one; a description
// without its pattern is dropped. A null filter gives no entries.
std::vector<FilterEntry> parseFilter(const char* filter);

// Splits "*.txt; *.log" into its patterns, without blanks around them.
std::vector<std::string> splitPatterns(std::string_view text);

// '*' matches any run of bytes, '?' one byte, letters in either case, as the
// Windows file system does; "*.*" matches every name, with a dot or not.
bool matchesPattern(std::string_view name, std::string_view pattern);
bool matchesAnyPattern(std::string_view name, const std::vector<std::string>& patterns);

bool hasWildcard(std::string_view text);

}  // namespace nw::comdlg

#endif
