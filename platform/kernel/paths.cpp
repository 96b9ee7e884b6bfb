// Calls that work on files by name: attributes, delete, move, replace, full paths.
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kernel/file_faults.h"
#include "kernel/last_error.h"
#include "kernel/path_utils.h"
#include "kernel/share_locks.h"

using nw::kernel::failWith;
using nw::kernel::failWithErrno;
using nw::kernel::fileFaultFires;
using nw::testing::FileFault;

namespace {

// Owns a file descriptor and closes it on scope exit. A negative value means nothing is owned,
// which covers both a failed open and a descriptor taken over by hand. Copying is deleted so that
// two owners never close one descriptor.
struct Descriptor {
    explicit Descriptor(int value) : fd(value) {}
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd;
};

// Copies a file for a move across file systems; the copy is removed if anything fails.
BOOL copyFile(const char* from, const char* to, bool writeThrough) {
    Descriptor in(open(from, O_RDONLY | O_CLOEXEC));
    struct stat info {};
    // If open failed, fstat is never reached, so errno still holds the open error.
    if (in.fd < 0 || fstat(in.fd, &info) != 0) return failWithErrno();
    // The copy gets the source's permission bits, since 07777 keeps the set-id and sticky bits and
    // drops the type bits. O_TRUNC empties a file already at the destination.
    Descriptor out(open(to, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, info.st_mode & 07777));
    if (out.fd < 0) return failWithErrno();
    std::vector<char> block(1 << 20);
    for (;;) {
        const ssize_t got = read(in.fd, block.data(), block.size());
        if (got == 0) break;
        // A read interrupted by a signal is retried rather than treated as an error.
        if (got < 0 && errno == EINTR) continue;
        // put counts the bytes of this chunk written so far, or is -1 once reading or writing
        // failed. The inner loop repeats because write may take fewer bytes than asked.
        ssize_t put = got < 0 ? -1 : 0;
        while (put >= 0 && put < got) {
            const ssize_t step = write(out.fd, block.data() + put, static_cast<size_t>(got - put));
            if (step < 0 && errno != EINTR) put = -1;
            else if (step > 0) put += step;
        }
        if (put < 0) {
            // errno is saved first because unlink may overwrite it.
            const int error = errno;
            unlink(to);
            SetLastError(nw::kernel::win32ErrorFromErrno(error));
            return FALSE;
        }
    }
    const int outFd = out.fd;
    // The descriptor is taken from its guard so that it is closed exactly once here and the result
    // of close can be checked.
    out.fd = -1;
    // Close even when the sync failed, and report either failure.
    const bool synced = !writeThrough || fsync(outFd) == 0;
    const bool closed = close(outFd) == 0;
    if (!synced || !closed) {
        const int error = errno;
        unlink(to);
        SetLastError(nw::kernel::win32ErrorFromErrno(error));
        return FALSE;
    }
    return TRUE;
}

// Does the work of MoveFileExA: checks the source and target, renames, and across file systems
// copies and then deletes when MOVEFILE_COPY_ALLOWED is set.
BOOL moveFile(LPCSTR from, LPCSTR to, DWORD flags) {
    if (from == nullptr || to == nullptr) return failWith(ERROR_INVALID_PARAMETER);
    if (flags & MOVEFILE_DELAY_UNTIL_REBOOT) return failWith(ERROR_NOT_SUPPORTED);
    if (fileFaultFires(FileFault::Rename)) return failWith(ERROR_ACCESS_DENIED);
    struct stat source {};
    // lstat, so a symbolic link is moved as the link itself.
    if (lstat(from, &source) != 0) return failWithErrno();
    // A move removes the old name, so a source that deletionDenied refuses fails with a sharing
    // violation.
    if (nw::kernel::deletionDenied(from)) return failWith(ERROR_SHARING_VIOLATION);
    struct stat target {};
    const bool targetExists = lstat(to, &target) == 0;
    if (targetExists) {
        if (!(flags & MOVEFILE_REPLACE_EXISTING)) return failWith(ERROR_ALREADY_EXISTS);
        // A folder is never replaced, even with MOVEFILE_REPLACE_EXISTING.
        if (S_ISDIR(target.st_mode)) return failWith(ERROR_ACCESS_DENIED);
        if (nw::kernel::deletionDenied(to)) return failWith(ERROR_SHARING_VIOLATION);
    }
    // Without the replace flag, RENAME_NOREPLACE has the kernel refuse a target that appears
    // between the lstat check and the rename.
    int renamed = (flags & MOVEFILE_REPLACE_EXISTING) ? rename(from, to)
                                                      : renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
    if (renamed != 0 && errno == EINVAL && !(flags & MOVEFILE_REPLACE_EXISTING))
        renamed = rename(from, to);  // file system without no-replace renames; checked above
    if (renamed != 0) {
        // EEXIST comes from RENAME_NOREPLACE when the target appeared after the check.
        if (errno == EEXIST) return failWith(ERROR_ALREADY_EXISTS);
        // Only a rename across devices (EXDEV) may fall back to copying.
        if (errno != EXDEV) return failWithErrno();
        if (!(flags & MOVEFILE_COPY_ALLOWED) || S_ISDIR(source.st_mode)) return failWith(ERROR_NOT_SAME_DEVICE);
        if (!copyFile(from, to, flags & MOVEFILE_WRITE_THROUGH)) return FALSE;
        // The source is removed only after the whole copy succeeded. If this unlink fails, the
        // copy stays and the call still reports failure.
        if (unlink(from) != 0) return failWithErrno();
    }
    // With write-through, both folders' entries are flushed, and the second sync is skipped when
    // both names share one folder.
    if (flags & MOVEFILE_WRITE_THROUGH) {
        if (!nw::kernel::syncParentFolder(to)) return failWithErrno();
        if (nw::kernel::parentFolder(from) != nw::kernel::parentFolder(to) && !nw::kernel::syncParentFolder(from))
            return failWithErrno();
    }
    return TRUE;
}

// Does the work of ReplaceFileA: the replacement takes over the replaced file's name, and the old
// file can be kept under backup as a hard link.
BOOL replaceFile(LPCSTR replaced, LPCSTR replacement, LPCSTR backup, DWORD flags) {
    if (replaced == nullptr || replacement == nullptr) return failWith(ERROR_INVALID_PARAMETER);
    if (fileFaultFires(FileFault::Rename)) return failWith(ERROR_ACCESS_DENIED);
    if (fileFaultFires(FileFault::Owner)) return failWith(ERROR_INVALID_OWNER);
    // Replace what a symbolic link points to, keeping the link.
    std::unique_ptr<char, decltype(&std::free)> resolved(realpath(replaced, nullptr), &std::free);
    if (!resolved) return failWithErrno();
    const std::string target = resolved.get();
    struct stat old {};
    if (stat(target.c_str(), &old) != 0) return failWithErrno();
    if (S_ISDIR(old.st_mode)) return failWith(ERROR_ACCESS_DENIED);
    // Renaming over a device or a pipe would replace the node itself, not its data.
    if (!S_ISREG(old.st_mode)) return failWith(ERROR_INVALID_FUNCTION);
    if (nw::kernel::deletionDenied(target.c_str())) return failWith(ERROR_UNABLE_TO_REMOVE_REPLACED);

    // O_NOFOLLOW makes the open fail when the replacement is itself a symbolic link.
    Descriptor fresh(open(replacement, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    struct stat now {};
    if (fresh.fd < 0 || fstat(fresh.fd, &now) != 0) return failWithErrno();
    // rename cannot cross file systems, so both files must be on one device.
    if (now.st_dev != old.st_dev) return failWith(ERROR_NOT_SAME_DEVICE);
    // The replacement takes over the replaced file's owner and permission bits; the
    // owner first, since changing it clears the set-id bits.
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && fchown(fresh.fd, old.st_uid, old.st_gid) != 0 &&
        !(flags & REPLACEFILE_IGNORE_ACL_ERRORS))
        return failWith(ERROR_INVALID_OWNER);
    if (fchmod(fresh.fd, old.st_mode & 07777) != 0) return failWithErrno();

    if (backup != nullptr) {
        // An old backup is removed first because link will not overwrite it; a missing backup
        // (ENOENT) is fine.
        if (unlink(backup) != 0 && errno != ENOENT) return failWithErrno();
        // A hard link keeps the old data reachable after the rename moves the new file over the
        // name, so the backup must be on the same file system.
        if (link(target.c_str(), backup) != 0) return failWithErrno();
    }
    if (rename(replacement, target.c_str()) != 0) {
        // The new backup link is removed again, which leaves the replaced file as it was.
        if (backup != nullptr) unlink(backup);
        return failWith(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
    }
    // Flushes the folder so that the swap survives a crash.
    if (!nw::kernel::syncParentFolder(target)) return failWithErrno();
    return TRUE;
}

// Lexical clean-up like Windows does: no "." or ".." or repeated separators.
std::string fullPathOf(const char* name) {
    std::string joined;
    // A relative name is joined to the working folder. If getcwd fails, the name is resolved as if
    // it started at the root.
    if (name[0] != '/') {
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof cwd) != nullptr) joined = cwd;
        joined += '/';
    }
    joined += name;
    std::vector<std::string> parts;
    size_t start = 0;
    // The comparison uses <= so the segment after the last slash is still handled. For example,
    // "/a/./b/../c" splits into a, ., b, .., c and leaves the parts a and c.
    while (start <= joined.size()) {
        size_t end = joined.find('/', start);
        if (end == std::string::npos) end = joined.size();
        const std::string part = joined.substr(start, end - start);
        if (part == "..") {
            // ".." at the root is dropped, so "/.." gives "/".
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string full;
    for (const std::string& part : parts) full += '/' + part;
    // An empty result becomes "/", and a trailing slash in the input is kept: "/tmp/x/" stays
    // "/tmp/x/".
    if (full.empty() || joined.back() == '/') full += '/';
    return full;
}

// Copies text out the Windows way: the length without the terminator when it fits,
// otherwise the size needed including it.
DWORD copyOut(const std::string& text, DWORD capacity, LPSTR buffer) {
    // Example: for "/tmp" (4 characters), a capacity of 4 returns 5, the size needed, while a
    // capacity of 5 copies the path and returns 4.
    if (buffer == nullptr || capacity <= text.size()) return static_cast<DWORD>(text.size() + 1);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
}

}  // namespace

DWORD WINAPI GetFileAttributesA(LPCSTR lpFileName) {
    if (lpFileName == nullptr || lpFileName[0] == '\0') {
        // A null name counts as a bad parameter and an empty one as a missing path.
        SetLastError(lpFileName == nullptr ? ERROR_INVALID_PARAMETER : ERROR_PATH_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    struct stat info {};
    // stat follows links, so the attributes are those of a link's target.
    if (stat(lpFileName, &info) != 0) {
        failWithErrno();
        return INVALID_FILE_ATTRIBUTES;
    }
    return nw::kernel::attributesOf(info, lpFileName);
}

BOOL WINAPI DeleteFileA(LPCSTR lpFileName) {
    if (lpFileName == nullptr) return failWith(ERROR_INVALID_PARAMETER);
    struct stat info {};
    // lstat, so a symbolic link is deleted itself, even when it points at a folder.
    if (lstat(lpFileName, &info) != 0) return failWithErrno();
    if (S_ISDIR(info.st_mode)) return failWith(ERROR_ACCESS_DENIED);
    if (nw::kernel::deletionDenied(lpFileName)) return failWith(ERROR_SHARING_VIOLATION);
    if (unlink(lpFileName) != 0) return failWithErrno();
    return TRUE;
}

BOOL WINAPI MoveFileExA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags) {
    // Allocations in moveFile may throw. The exception becomes a Win32 error so that it never
    // leaves the WINAPI call.
    try {
        return moveFile(lpExistingFileName, lpNewFileName, dwFlags);
    } catch (const std::bad_alloc&) {
        return failWith(ERROR_NOT_ENOUGH_MEMORY);
    }
}

BOOL WINAPI ReplaceFileA(LPCSTR lpReplacedFileName, LPCSTR lpReplacementFileName, LPCSTR lpBackupFileName,
                         DWORD dwReplaceFlags, LPVOID, LPVOID) {
    try {
        return replaceFile(lpReplacedFileName, lpReplacementFileName, lpBackupFileName, dwReplaceFlags);
    } catch (const std::bad_alloc&) {
        return failWith(ERROR_NOT_ENOUGH_MEMORY);
    }
}

DWORD WINAPI GetFullPathNameA(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR* lpFilePart) {
    if (lpFileName == nullptr || lpFileName[0] == '\0') {
        SetLastError(ERROR_INVALID_NAME);
        return 0;
    }
    try {
        const std::string full = fullPathOf(lpFileName);
        const DWORD result = copyOut(full, nBufferLength, lpBuffer);
        // The file part is set only when the path was copied, which is when the result equals its
        // length. It points into lpBuffer after the last slash, or is null when the path ends in a
        // slash.
        if (lpFilePart != nullptr && result == full.size()) {
            char* last = std::strrchr(lpBuffer, '/');
            *lpFilePart = last[1] != '\0' ? last + 1 : nullptr;
        }
        return result;
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
}

DWORD WINAPI GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer) {
    try {
        // getcwd with a null buffer and size 0 allocates a buffer of the needed size, and the
        // unique_ptr frees it.
        std::unique_ptr<char, decltype(&std::free)> cwd(getcwd(nullptr, 0), &std::free);
        if (!cwd) {
            failWithErrno();
            return 0;
        }
        return copyOut(cwd.get(), nBufferLength, lpBuffer);
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
}
