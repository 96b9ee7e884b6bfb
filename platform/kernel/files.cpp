// File handles over POSIX descriptors: CreateFileA and the calls that use its handles.
#include <windows.h>

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kernel/file_faults.h"
#include "common/handle_table.h"
#include "kernel/last_error.h"
#include "kernel/path_utils.h"
#include "kernel/share_locks.h"

using nw::kernel::failWith;
using nw::kernel::failWithErrno;
using nw::kernel::fileFaultFires;
using nw::testing::FileFault;

namespace {

struct FileObject {
    int fd = -1;
    bool canRead = false;
    bool canWrite = false;
    bool deleteOnClose = false;
    bool endedEarly = false;  // an injected short read: later reads find the end
    std::string path;
    ~FileObject() {
        if (fd >= 0) close(fd);
    }
};

// The length of what the descriptor holds: a block device's st_size is 0, its
// length is the device's.
off_t lengthOf(int fd, const struct stat& info) {
    if (!S_ISBLK(info.st_mode)) return info.st_size;
    uint64_t bytes = 0;
    if (ioctl(fd, BLKGETSIZE64, &bytes) != 0 || bytes > static_cast<uint64_t>(LLONG_MAX)) return -1;
    return static_cast<off_t>(bytes);
}

constexpr unsigned kFileKind = 6;
// One lock for the table and the calls on its files: the program is single-threaded,
// and a call must not see its descriptor closed under it.
std::mutex filesMutex;
nw::HandleTable<FileObject, kFileKind> files;

// Windows moves data in calls of at most 4 GiB; Linux moves at most this much per call.
constexpr size_t kMaxChunk = 1u << 30;

FileObject* lookup(HANDLE handle) {
    FileObject* file = files.get(handle);
    if (file == nullptr) SetLastError(ERROR_INVALID_HANDLE);
    return file;
}

// A missing folder on the way is ERROR_PATH_NOT_FOUND; a missing last name is ERROR_FILE_NOT_FOUND.
DWORD openError(const char* path, int error) {
    if (error == ENOENT && !nw::kernel::parentFolderExists(path)) return ERROR_PATH_NOT_FOUND;
    return nw::kernel::win32ErrorFromErrno(error);
}

int openFollowing(const char* path, int flags, mode_t mode) {
    int fd;
    do {
        fd = open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

FILETIME fileTimeOf(const timespec& time) {
    // FILETIME counts 100 ns ticks from 1601; Unix time counts from 1970.
    constexpr long long kSecondsFrom1601To1970 = 11644473600LL;
    const unsigned long long ticks =
        (static_cast<unsigned long long>(time.tv_sec + kSecondsFrom1601To1970) * 10000000ULL) +
        static_cast<unsigned long long>(time.tv_nsec / 100);
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

}  // namespace

namespace {

// What CreateFileA was asked for, as the steps of an open need it.
struct OpenRequest {
    LPCSTR path;
    DWORD disposition;
    DWORD shareMode;
    DWORD flagsAndAttributes;
    bool wantRead;
    bool wantWrite;
};

// The checks made before the file system is touched: ERROR_SUCCESS when they pass.
DWORD argumentError(const OpenRequest& r) {
    if (r.path == nullptr) return ERROR_INVALID_PARAMETER;
    if (r.path[0] == '\0') return ERROR_PATH_NOT_FOUND;
    if (r.disposition < CREATE_NEW || r.disposition > TRUNCATE_EXISTING ||
        (r.disposition == TRUNCATE_EXISTING && !r.wantWrite))
        return ERROR_INVALID_PARAMETER;
    if (fileFaultFires(FileFault::Open)) return ERROR_ACCESS_DENIED;
    return ERROR_SUCCESS;
}

// The permission bits a created file gets. A template supplies the attributes of
// a file being created: here its permission bits, so a file made to replace a
// private one is never readable by others. False for a template that is no file.
bool creationMode(const OpenRequest& r, HANDLE templateFile, mode_t& mode, bool& fromTemplate) {
    mode = (r.flagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    fromTemplate = false;
    if (templateFile == nullptr || templateFile == INVALID_HANDLE_VALUE) return true;
    std::lock_guard lock(filesMutex);
    const FileObject* model = files.get(templateFile);
    struct stat info {};
    if (model == nullptr || fstat(model->fd, &info) != 0) return false;
    mode = info.st_mode & 0777;
    fromTemplate = true;
    return true;
}

// One open with the access given, as the creation disposition says; existed
// tells whether the file was there before.
int openWith(const OpenRequest& r, int access, mode_t mode, bool& existed) {
    // Non-blocking only while opening, so a FIFO cannot hang the open.
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | access;
    if (r.flagsAndAttributes & FILE_FLAG_WRITE_THROUGH) flags |= O_DSYNC;
    switch (r.disposition) {
    case CREATE_NEW: existed = false; return openFollowing(r.path, flags | O_CREAT | O_EXCL, mode);
    case CREATE_ALWAYS:
    case OPEN_ALWAYS:
        // Open first to learn whether the file was there; create only when it was not.
        for (;;) {
            int fd = openFollowing(r.path, flags, 0);
            if (fd >= 0 || errno != ENOENT) return fd;
            fd = openFollowing(r.path, flags | O_CREAT | O_EXCL, mode);
            if (fd >= 0) existed = false;
            if (fd >= 0 || errno != EEXIST) return fd;
        }
    default: return openFollowing(r.path, flags, mode);
    }
}

// Opens for the access wanted; a file that may be written but not read is
// opened write-only (readable false).
int openForAccess(const OpenRequest& r, mode_t mode, bool& readable, bool& existed) {
    readable = true;
    existed = true;
    if (!r.wantWrite) return openWith(r, O_RDONLY, mode, existed);
    const int fd = openWith(r, O_RDWR, mode, existed);
    if (fd >= 0 || errno != EACCES) return fd;
    readable = false;
    return openWith(r, O_WRONLY, mode, existed);
}

// Turns the open descriptor into a handle once the share modes allow it; the
// descriptor is closed on any failure.
HANDLE finishOpen(const OpenRequest& r, int fd, bool readable, bool existed, mode_t mode, bool fromTemplate) {
    std::unique_ptr<FileObject> file(new (std::nothrow) FileObject);
    if (!file) {
        close(fd);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return INVALID_HANDLE_VALUE;
    }
    file->fd = fd;
    file->canRead = r.wantRead;
    file->canWrite = r.wantWrite;
    file->deleteOnClose = r.flagsAndAttributes & FILE_FLAG_DELETE_ON_CLOSE;
    file->path = r.path;

    // Directories are not files: Windows refuses them without backup semantics.
    struct stat info {};
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    std::lock_guard lock(filesMutex);
    const DWORD shareResult = nw::kernel::claimShareMode(fd, readable, r.wantRead, r.wantWrite, r.shareMode);
    if (shareResult != ERROR_SUCCESS) {
        SetLastError(shareResult);
        return INVALID_HANDLE_VALUE;
    }
    // Truncate only once the share check passed, so a denied open changes nothing.
    const bool truncate = (r.disposition == CREATE_ALWAYS && existed) || r.disposition == TRUNCATE_EXISTING;
    if (truncate && ftruncate(fd, 0) != 0) {
        failWithErrno();
        return INVALID_HANDLE_VALUE;
    }
    // The creation mode was narrowed by the umask; a template's bits are copied exactly.
    if (fromTemplate && !existed && fchmod(fd, mode) != 0) {
        failWithErrno();
        return INVALID_HANDLE_VALUE;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    HANDLE handle = files.add(std::move(file));
    if (handle == nullptr) {
        SetLastError(ERROR_TOO_MANY_OPEN_FILES);
        return INVALID_HANDLE_VALUE;
    }
    const bool reportExisting = existed && (r.disposition == CREATE_ALWAYS || r.disposition == OPEN_ALWAYS);
    SetLastError(reportExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

HANDLE createFile(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode, DWORD dwCreationDisposition,
                  DWORD dwFlagsAndAttributes, HANDLE hTemplateFile) {
    const OpenRequest request{lpFileName,
                              dwCreationDisposition,
                              dwShareMode,
                              dwFlagsAndAttributes,
                              (dwDesiredAccess & (GENERIC_READ | GENERIC_ALL)) != 0,
                              (dwDesiredAccess & (GENERIC_WRITE | GENERIC_ALL)) != 0};
    if (const DWORD error = argumentError(request); error != ERROR_SUCCESS) {
        SetLastError(error);
        return INVALID_HANDLE_VALUE;
    }
    mode_t mode = 0;
    bool fromTemplate = false;
    if (!creationMode(request, hTemplateFile, mode, fromTemplate)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return INVALID_HANDLE_VALUE;
    }
    bool readable = true, existed = true;
    const int fd = openForAccess(request, mode, readable, existed);
    if (fd < 0) {
        SetLastError(errno == EEXIST ? ERROR_FILE_EXISTS : openError(lpFileName, errno));
        return INVALID_HANDLE_VALUE;
    }
    return finishOpen(request, fd, readable, existed, mode, fromTemplate);
}

}  // namespace

HANDLE WINAPI CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode, LPSECURITY_ATTRIBUTES,
                          DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes, HANDLE hTemplateFile) {
    try {
        return createFile(lpFileName, dwDesiredAccess, dwShareMode, dwCreationDisposition, dwFlagsAndAttributes,
                          hTemplateFile);
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return INVALID_HANDLE_VALUE;
    }
}

BOOL WINAPI ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
                     LPOVERLAPPED lpOverlapped) {
    std::lock_guard lock(filesMutex);
    FileObject* file = lookup(hFile);
    if (file == nullptr) return FALSE;
    if (lpNumberOfBytesRead != nullptr) *lpNumberOfBytesRead = 0;
    if (lpNumberOfBytesRead == nullptr && lpOverlapped == nullptr) return failWith(ERROR_INVALID_PARAMETER);
    if (lpBuffer == nullptr && nNumberOfBytesToRead > 0) return failWith(ERROR_NOACCESS);
    if (!file->canRead) return failWith(ERROR_ACCESS_DENIED);
    DWORD wanted = file->endedEarly ? 0 : nNumberOfBytesToRead;
    if (wanted > 0 && fileFaultFires(FileFault::ShortRead)) {
        wanted /= 2;
        file->endedEarly = true;
    }
    off_t position = -1;
    if (lpOverlapped != nullptr)
        position = static_cast<off_t>((static_cast<uint64_t>(lpOverlapped->OffsetHigh) << 32) | lpOverlapped->Offset);
    auto* out = static_cast<unsigned char*>(lpBuffer);
    DWORD total = 0;
    while (total < wanted) {
        const size_t chunk = std::min<size_t>(wanted - total, kMaxChunk);
        const ssize_t got =
            position >= 0 ? pread(file->fd, out + total, chunk, position + total) : read(file->fd, out + total, chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            if (lpNumberOfBytesRead != nullptr) *lpNumberOfBytesRead = total;
            return failWithErrno();
        }
        if (got == 0) break;
        total += static_cast<DWORD>(got);
    }
    // A synchronous handle read at an offset leaves the file pointer after the data.
    if (position >= 0) lseek(file->fd, position + total, SEEK_SET);
    if (lpNumberOfBytesRead != nullptr) *lpNumberOfBytesRead = total;
    if (lpOverlapped != nullptr) lpOverlapped->InternalHigh = total;
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL WINAPI WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
                      LPOVERLAPPED lpOverlapped) {
    std::lock_guard lock(filesMutex);
    FileObject* file = lookup(hFile);
    if (file == nullptr) return FALSE;
    if (lpNumberOfBytesWritten != nullptr) *lpNumberOfBytesWritten = 0;
    if (lpNumberOfBytesWritten == nullptr && lpOverlapped == nullptr) return failWith(ERROR_INVALID_PARAMETER);
    if (lpBuffer == nullptr && nNumberOfBytesToWrite > 0) return failWith(ERROR_NOACCESS);
    if (!file->canWrite) return failWith(ERROR_ACCESS_DENIED);
    if (fileFaultFires(FileFault::Write)) return failWith(ERROR_WRITE_FAULT);
    if (fileFaultFires(FileFault::DiskFull)) return failWith(ERROR_DISK_FULL);
    DWORD wanted = nNumberOfBytesToWrite;
    if (fileFaultFires(FileFault::ShortWrite)) wanted /= 2;
    off_t position = -1;
    if (lpOverlapped != nullptr)
        position = static_cast<off_t>((static_cast<uint64_t>(lpOverlapped->OffsetHigh) << 32) | lpOverlapped->Offset);
    const auto* in = static_cast<const unsigned char*>(lpBuffer);
    DWORD total = 0;
    while (total < wanted) {
        const size_t chunk = std::min<size_t>(wanted - total, kMaxChunk);
        const ssize_t put =
            position >= 0 ? pwrite(file->fd, in + total, chunk, position + total) : write(file->fd, in + total, chunk);
        if (put < 0) {
            if (errno == EINTR) continue;
            if (lpNumberOfBytesWritten != nullptr) *lpNumberOfBytesWritten = total;
            return failWithErrno();
        }
        total += static_cast<DWORD>(put);
    }
    if (position >= 0) lseek(file->fd, position + total, SEEK_SET);
    if (lpNumberOfBytesWritten != nullptr) *lpNumberOfBytesWritten = total;
    if (lpOverlapped != nullptr) lpOverlapped->InternalHigh = total;
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL WINAPI CloseHandle(HANDLE hObject) {
    std::unique_ptr<FileObject> file;
    {
        std::lock_guard lock(filesMutex);
        file = files.take(hObject);
    }
    if (!file) return failWith(ERROR_INVALID_HANDLE);
    const int fd = file->fd;
    file->fd = -1;
    const bool faulted = fileFaultFires(FileFault::Close);
    // Linux releases the descriptor even when close reports an error; never retry it.
    const int closed = close(fd);
    const int closeError = errno;
    if (file->deleteOnClose) unlink(file->path.c_str());
    if (faulted) return failWith(ERROR_WRITE_FAULT);
    if (closed != 0 && closeError != EINTR) return failWith(nw::kernel::win32ErrorFromErrno(closeError));
    return TRUE;
}

BOOL WINAPI FlushFileBuffers(HANDLE hFile) {
    std::lock_guard lock(filesMutex);
    FileObject* file = lookup(hFile);
    if (file == nullptr) return FALSE;
    if (!file->canWrite) return failWith(ERROR_ACCESS_DENIED);
    if (fileFaultFires(FileFault::Flush)) return failWith(ERROR_WRITE_FAULT);
    if (fsync(file->fd) != 0) return failWithErrno();
    return TRUE;
}

BOOL WINAPI SetFilePointerEx(HANDLE hFile, LARGE_INTEGER liDistanceToMove, PLARGE_INTEGER lpNewFilePointer,
                             DWORD dwMoveMethod) {
    std::lock_guard lock(filesMutex);
    FileObject* file = lookup(hFile);
    if (file == nullptr) return FALSE;
    off_t base;
    switch (dwMoveMethod) {
    case FILE_BEGIN: base = 0; break;
    case FILE_CURRENT: base = lseek(file->fd, 0, SEEK_CUR); break;
    case FILE_END: {
        struct stat info {};
        if (fstat(file->fd, &info) != 0) return failWithErrno();
        base = lengthOf(file->fd, info);
        break;
    }
    default: return failWith(ERROR_INVALID_PARAMETER);
    }
    if (base < 0) return failWithErrno();
    const long long distance = liDistanceToMove.QuadPart;
    if ((distance < 0 && base + distance < 0)) return failWith(ERROR_NEGATIVE_SEEK);
    if (distance > 0 && base > LLONG_MAX - distance) return failWith(ERROR_INVALID_PARAMETER);
    const off_t moved = lseek(file->fd, base + distance, SEEK_SET);
    if (moved < 0) return failWithErrno();
    if (lpNewFilePointer != nullptr) lpNewFilePointer->QuadPart = moved;
    return TRUE;
}

DWORD WINAPI SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh, DWORD dwMoveMethod) {
    LARGE_INTEGER distance;
    if (lpDistanceToMoveHigh != nullptr) {
        const uint64_t high = static_cast<uint32_t>(*lpDistanceToMoveHigh);
        distance.QuadPart = static_cast<LONGLONG>((high << 32) | static_cast<uint32_t>(lDistanceToMove));
    } else {
        distance.QuadPart = lDistanceToMove;
    }
    // Without a high part, a position that does not fit in 32 bits is refused before moving.
    if (lpDistanceToMoveHigh == nullptr) {
        LARGE_INTEGER current{};
        LARGE_INTEGER zero{};
        if (!SetFilePointerEx(hFile, zero, &current, FILE_CURRENT)) return INVALID_SET_FILE_POINTER;
        LARGE_INTEGER target{};
        if (!SetFilePointerEx(hFile, distance, &target, dwMoveMethod)) return INVALID_SET_FILE_POINTER;
        if (target.QuadPart > 0xFFFFFFFELL) {
            SetFilePointerEx(hFile, current, nullptr, FILE_BEGIN);
            SetLastError(ERROR_INVALID_PARAMETER);
            return INVALID_SET_FILE_POINTER;
        }
        SetLastError(ERROR_SUCCESS);
        return static_cast<DWORD>(target.QuadPart);
    }
    LARGE_INTEGER moved{};
    if (!SetFilePointerEx(hFile, distance, &moved, dwMoveMethod)) return INVALID_SET_FILE_POINTER;
    *lpDistanceToMoveHigh = static_cast<LONG>(moved.QuadPart >> 32);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(moved.QuadPart);
}

BOOL WINAPI SetEndOfFile(HANDLE hFile) {
    std::lock_guard lock(filesMutex);
    FileObject* file = lookup(hFile);
    if (file == nullptr) return FALSE;
    if (!file->canWrite) return failWith(ERROR_ACCESS_DENIED);
    const off_t position = lseek(file->fd, 0, SEEK_CUR);
    struct stat info {};
    if (position < 0 || fstat(file->fd, &info) != 0) return failWithErrno();
    // A device's length is fixed: it can only be set to what it is.
    if (S_ISBLK(info.st_mode)) return position == lengthOf(file->fd, info) ? TRUE : failWith(ERROR_INVALID_FUNCTION);
    // Growing reserves the blocks, as Windows does, so a full disk shows now, not at a later write.
    if (position > info.st_size) {
        const int error = posix_fallocate(file->fd, info.st_size, position - info.st_size);
        if (error == ENOSPC || error == EFBIG || error == EDQUOT) {
            (void)ftruncate(file->fd, info.st_size);
            return failWith(nw::kernel::win32ErrorFromErrno(error));
        }
    }
    if (ftruncate(file->fd, position) != 0) return failWithErrno();
    return TRUE;
}

BOOL WINAPI GetFileSizeEx(HANDLE hFile, PLARGE_INTEGER lpFileSize) {
    std::lock_guard lock(filesMutex);
    FileObject* file = lookup(hFile);
    if (file == nullptr) return FALSE;
    if (lpFileSize == nullptr) return failWith(ERROR_INVALID_PARAMETER);
    struct stat info {};
    if (fstat(file->fd, &info) != 0) return failWithErrno();
    const off_t length = lengthOf(file->fd, info);
    if (length < 0) return failWithErrno();
    lpFileSize->QuadPart = length;
    return TRUE;
}

// Files and block devices are disks; FIFOs and sockets are what Windows calls pipes.
DWORD WINAPI GetFileType(HANDLE hFile) {
    std::lock_guard lock(filesMutex);
    FileObject* file = lookup(hFile);
    if (file == nullptr) return FILE_TYPE_UNKNOWN;
    struct stat info {};
    if (fstat(file->fd, &info) != 0) {
        failWithErrno();
        return FILE_TYPE_UNKNOWN;
    }
    SetLastError(NO_ERROR);
    if (S_ISREG(info.st_mode) || S_ISBLK(info.st_mode) || S_ISDIR(info.st_mode)) return FILE_TYPE_DISK;
    if (S_ISCHR(info.st_mode)) return FILE_TYPE_CHAR;
    if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) return FILE_TYPE_PIPE;
    return FILE_TYPE_UNKNOWN;
}

DWORD WINAPI GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(hFile, &size)) return INVALID_FILE_SIZE;
    if (lpFileSizeHigh != nullptr) *lpFileSizeHigh = static_cast<DWORD>(size.QuadPart >> 32);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size.QuadPart);
}

BOOL WINAPI GetFileInformationByHandle(HANDLE hFile, LPBY_HANDLE_FILE_INFORMATION lpFileInformation) {
    std::lock_guard lock(filesMutex);
    FileObject* file = lookup(hFile);
    if (file == nullptr) return FALSE;
    if (lpFileInformation == nullptr) return failWith(ERROR_INVALID_PARAMETER);
    struct stat info {};
    if (fstat(file->fd, &info) != 0) return failWithErrno();
    BY_HANDLE_FILE_INFORMATION& out = *lpFileInformation;
    out.dwFileAttributes = nw::kernel::attributesOf(info, file->path.c_str());
    out.ftCreationTime = fileTimeOf(info.st_ctim);
    out.ftLastAccessTime = fileTimeOf(info.st_atim);
    out.ftLastWriteTime = fileTimeOf(info.st_mtim);
    out.dwVolumeSerialNumber = static_cast<DWORD>(info.st_dev);
    const uint64_t length = static_cast<uint64_t>(std::max<off_t>(lengthOf(file->fd, info), 0));
    out.nFileSizeHigh = static_cast<DWORD>(length >> 32);
    out.nFileSizeLow = static_cast<DWORD>(length);
    out.nNumberOfLinks = static_cast<DWORD>(info.st_nlink);
    out.nFileIndexHigh = static_cast<DWORD>(static_cast<uint64_t>(info.st_ino) >> 32);
    out.nFileIndexLow = static_cast<DWORD>(info.st_ino);
    return TRUE;
}
