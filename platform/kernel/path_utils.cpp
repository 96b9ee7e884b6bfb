/*
 * Helpers the file calls use to find a path's folder, check that it exists, flush it to disk after
 * a rename or creation, and turn stat results into Windows attribute bits. parentFolder works on
 * the text alone, and both folder helpers rely on it.
 */
#include "kernel/path_utils.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace nw::kernel {

std::string parentFolder(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // Examples: "a.txt" gives ".", "/a" gives "/", and "x/y/z" gives "x/y".
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool parentFolderExists(const char* path) {
    struct stat info {};
    return stat(parentFolder(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool syncParentFolder(const std::string& path) {
    // O_DIRECTORY makes the open fail when the parent is not a folder, so that case returns false.
    const int fd = open(parentFolder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
    close(fd);
    return synced;
}

DWORD attributesOf(const struct stat& info, const char* path) {
    DWORD attributes = 0;
    if (S_ISDIR(info.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
    else if (!(info.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
    const char* slash = std::strrchr(path, '/');
    const char* name = slash != nullptr ? slash + 1 : path;
    // A name starting with a dot counts as hidden, except the "." and ".." entries, so
    // "/tmp/.cache" gets FILE_ATTRIBUTE_HIDDEN.
    if (name[0] == '.' && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    // FILE_ATTRIBUTE_NORMAL is returned only when no other bit was set, since Windows uses it
    // alone.
    return attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL;
}

}  // namespace nw::kernel
