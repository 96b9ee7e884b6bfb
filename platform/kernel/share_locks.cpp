#include "kernel/share_locks.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace nw::kernel {
namespace {

// Far beyond any file's data, so the markers never get in the way of the content.
constexpr off_t kMarkerBase = off_t{1} << 62;
enum Marker : off_t { AccessRead, AccessWrite, DenyRead, DenyWrite, DenyDelete };

bool heldByOthers(int fd, Marker marker) {
    struct flock query {};
    query.l_type = F_WRLCK;
    query.l_whence = SEEK_SET;
    query.l_start = kMarkerBase + marker;
    query.l_len = 1;
    return fcntl(fd, F_OFD_GETLK, &query) == 0 && query.l_type != F_UNLCK;
}

void mark(int fd, Marker marker) {
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kMarkerBase + marker;
    lock.l_len = 1;
    (void)fcntl(fd, F_OFD_SETLK, &lock);
}

// Serialises check-then-mark between openers of the same file; flock works on a
// descriptor of any access mode. Layer users hold it for microseconds; a program
// outside the layer may hold its own flock for long, and must not hang an open, so
// after a short wait the check goes ahead unguarded.
struct OpenGuard {
    explicit OpenGuard(int fd) : fd_(fd) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
                held_ = true;
                return;
            }
            if (errno != EWOULDBLOCK && errno != EINTR) return;
            usleep(1000);
        }
    }
    ~OpenGuard() {
        if (held_) flock(fd_, LOCK_UN);
    }
    OpenGuard(const OpenGuard&) = delete;
    OpenGuard& operator=(const OpenGuard&) = delete;
    int fd_;
    bool held_ = false;
};

}  // namespace

DWORD claimShareMode(int fd, bool readable, bool wantRead, bool wantWrite, DWORD shareMode) {
    const bool shareRead = shareMode & FILE_SHARE_READ;
    const bool shareWrite = shareMode & FILE_SHARE_WRITE;
    const bool shareDelete = shareMode & FILE_SHARE_DELETE;
    OpenGuard guard(fd);
    if ((wantRead && heldByOthers(fd, DenyRead)) || (wantWrite && heldByOthers(fd, DenyWrite)) ||
        (!shareRead && heldByOthers(fd, AccessRead)) || (!shareWrite && heldByOthers(fd, AccessWrite)))
        return ERROR_SHARING_VIOLATION;
    if (readable) {
        if (wantRead) mark(fd, AccessRead);
        if (wantWrite) mark(fd, AccessWrite);
        if (!shareRead) mark(fd, DenyRead);
        if (!shareWrite) mark(fd, DenyWrite);
        if (!shareDelete) mark(fd, DenyDelete);
    }
    return ERROR_SUCCESS;
}

bool deletionDenied(const char* path) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    const bool denied = heldByOthers(fd, DenyDelete);
    close(fd);
    return denied;
}

}  // namespace nw::kernel
