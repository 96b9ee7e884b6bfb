// Folder listing, typed-name resolution and the result of the file dialogs.
#include "comdlg/folder_paths.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "comdlg/file_filter.h"

namespace nw::comdlg {

namespace {

// Case-insensitive first, so "b" sits next to "B"; bytes break ties.
bool listOrder(const std::string& a, const std::string& b) {
    // Compare lower-cased bytes over the common length; the first difference decides.
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y;
    }
    // Equal apart from case: the shorter name comes first, then raw bytes decide, so "B" sorts
    // before "b" and no two different names tie.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// An empty folder gives the bare name, and a trailing slash is not doubled: "/" and "x" give "/x".
std::string joined(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// Deleter for unique_ptr so the directory stream is closed on every return path.
struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

}  // namespace

FolderContents listFolder(const std::string& folder, const std::vector<std::string>& patterns) {
    FolderContents contents;
    std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (!dir) {
        // A folder that cannot be opened comes back empty with readable false.
        contents.readable = false;
        return contents;
    }
    while (const dirent* entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        // The leading-dot test hides "." and ".." as well as hidden entries.
        if (name.empty() || name[0] == '.') continue;
        // stat follows links, so a link to a folder is listed with the folders; folders are kept
        // whatever the patterns, other entries only when a pattern matches, and an empty pattern
        // list shows no files.
        if (isFolder(joined(folder, name))) contents.folders.push_back(name);
        else if (matchesAnyPattern(name, patterns)) contents.files.push_back(name);
    }
    std::sort(contents.folders.begin(), contents.folders.end(), listOrder);
    std::sort(contents.files.begin(), contents.files.end(), listOrder);
    return contents;
}

std::string resolveTyped(const std::string& folder, const std::string& typed) {
    std::string path;
    if (!typed.empty() && typed[0] == '/') {
        path = typed;
    } else if (typed == "~" || typed.starts_with("~/")) {
        const char* home = std::getenv("HOME");
        // An unset or empty HOME falls back to "/"; "~" alone keeps nothing after it, "~/x" keeps
        // "x".
        path = joined(home && *home ? home : "/", typed.substr(typed.size() > 1 ? 2 : 1));
    } else {
        path = joined(folder, typed);
    }

    // Resolve the parts by name only: ".." leaves the folder the user came from,
    // as it does in the list, whatever links lie behind it.
    std::vector<std::string> parts;
    size_t start = 0;
    // The <= lets the piece after the last slash be read too; empty pieces from doubled or
    // trailing slashes are dropped below.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            // ".." at the root stays at the root. Example: folder "/home/a" with "../b//./c" joins
            // to "/home/a/../b//./c" and gives "/home/b/c".
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string result;
    for (const std::string& part : parts) result += "/" + part;
    // No parts left means the root.
    return result.empty() ? "/" : result;
}

std::string parentOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // A bare name has the current folder as its parent, and "/x" has "/".
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string currentFolder() {
    std::string buffer(4096, '\0');
    // Double the buffer while getcwd reports ERANGE; any other failure, or growing past about a
    // megabyte, gives "/".
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE || buffer.size() > (1u << 20)) return "/";
        buffer.resize(buffer.size() * 2);
    }
    // Cut the string at the terminator getcwd wrote.
    buffer.resize(std::strlen(buffer.c_str()));
    return buffer;
}

bool isFolder(const std::string& path) {
    struct stat info {};
    // stat follows links, so a broken link is neither a folder nor existing.
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

bool storeChosenPath(OPENFILENAMEA& dialog, const std::string& path) {
    // Room is needed for the terminating zero as well.
    const size_t needed = path.size() + 1;
    if (!dialog.lpstrFile || needed > dialog.nMaxFile) {
        // The size is written only when at least two bytes are given, capped at 0xFFFF. Example: a
        // 20-byte path with nMaxFile 10 stores 21.
        if (dialog.lpstrFile && dialog.nMaxFile >= 2) {
            const WORD size = needed > 0xFFFF ? 0xFFFF : static_cast<WORD>(needed);
            std::memcpy(dialog.lpstrFile, &size, sizeof size);
        }
        return false;
    }
    std::memcpy(dialog.lpstrFile, path.c_str(), needed);

    // With no slash, npos + 1 wraps to 0, so the name is the whole path.
    const size_t nameStart = path.find_last_of('/') + 1;
    const std::string name = path.substr(nameStart);
    const size_t dot = name.find_last_of('.');
    // With no dot the extension offset is that of the terminator; "/tmp/a.txt" gives offset 5 and
    // extension 7, the 't' of "txt".
    const size_t extension = dot == std::string::npos ? path.size() : nameStart + dot + 1;
    dialog.nFileOffset = static_cast<WORD>(std::min<size_t>(nameStart, 0xFFFF));
    dialog.nFileExtension = static_cast<WORD>(std::min<size_t>(extension, 0xFFFF));

    if (dialog.lpstrFileTitle && dialog.nMaxFileTitle > 0) {
        // A title longer than its buffer is cut to leave room for the zero.
        const size_t length = std::min<size_t>(name.size(), dialog.nMaxFileTitle - 1);
        std::memcpy(dialog.lpstrFileTitle, name.data(), length);
        dialog.lpstrFileTitle[length] = '\0';
    }
    return true;
}

}  // namespace nw::comdlg
