#include "registry/registry_store.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "registry/registry_text.h"
#include "win32/registry.h"

namespace registry {

namespace {

// Far more than settings need; it keeps a stray huge file from being read into memory.
constexpr off_t maxFileSize = 4 * 1024 * 1024;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now, reporting a failed close (a late write error) to the caller.
    bool close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Held for the whole of a read-change-write, so concurrent editors take turns.
class RegistryLock {
public:
    explicit RegistryLock(const std::string& path) : file_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (file_.get() < 0) return;
        int result;
        do {
            result = ::flock(file_.get(), LOCK_EX);
        } while (result != 0 && errno == EINTR);
        locked_ = result == 0;
    }
    bool locked() const { return locked_; }

private:
    FileDescriptor file_;  // closing the descriptor releases the lock
    bool locked_ = false;
};

std::string configHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return xdg;  // a relative value is to be ignored
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config";
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && entry->pw_dir[0] == '/')
        return std::string(entry->pw_dir) + "/.config";
    return {};
}

std::string directoryOf(const std::string& path) {
    return path.substr(0, path.rfind('/'));
}

// Creates the directory and any missing parents, private to the user as the XDG rules ask.
bool makeDirectories(const std::string& path) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string prefix = path.substr(0, slash);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

enum class ReadResult { ok, missing, tooLarge, failed };

ReadResult readWholeFile(const std::string& path, std::string& text) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) return errno == ENOENT ? ReadResult::missing : ReadResult::failed;
    struct stat info;
    if (::fstat(file.get(), &info) != 0) return ReadResult::failed;
    if (info.st_size > maxFileSize) return ReadResult::tooLarge;
    text.clear();
    char chunk[16384];
    while (true) {
        ssize_t count = ::read(file.get(), chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return ReadResult::failed;
        if (count == 0) return ReadResult::ok;
        text.append(chunk, static_cast<std::size_t>(count));
        if (text.size() > static_cast<std::size_t>(maxFileSize)) return ReadResult::tooLarge;
    }
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t count = ::write(fd, text.data() + done, text.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        done += static_cast<std::size_t>(count);
    }
    return true;
}

// Keeps an unreadable file for the user under a name no other file has. Caller holds the lock.
bool setAside(const std::string& path) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::string aside = path + ".corrupt-" + stamp;
    struct stat info;
    for (int suffix = 2; ::lstat(aside.c_str(), &info) == 0; ++suffix)
        aside = path + ".corrupt-" + stamp + "-" + std::to_string(suffix);
    if (::rename(path.c_str(), aside.c_str()) != 0) return false;
    std::fprintf(stderr,
                 "Nibwise: the settings file %s could not be understood; it was kept as %s and the "
                 "settings start empty.\n",
                 path.c_str(), aside.c_str());
    return true;
}

enum class Loaded { ok, unreadable, corrupt };

Loaded readTree(const std::string& path, Key& root) {
    root = Key{};
    std::string text;
    switch (readWholeFile(path, text)) {
    case ReadResult::missing: return Loaded::ok;
    case ReadResult::failed: return Loaded::unreadable;
    case ReadResult::ok:
        if (parseRegistryText(text, root)) return Loaded::ok;
        root = Key{};
        return Loaded::corrupt;
    case ReadResult::tooLarge: return Loaded::corrupt;
    }
    return Loaded::unreadable;
}

// Reads the file while the caller holds the lock, setting an unparseable one aside.
long readLocked(const std::string& path, Key& root) {
    switch (readTree(path, root)) {
    case Loaded::ok: return ERROR_SUCCESS;
    case Loaded::unreadable: return ERROR_CANTREAD;
    case Loaded::corrupt: break;
    }
    return setAside(path) ? ERROR_SUCCESS : ERROR_CANTREAD;
}

bool syncDirectory(const std::string& directory) {
    FileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.get() >= 0 && ::fsync(dir.get()) == 0;
}

// A registry file that is a link to one kept elsewhere (a dotfiles folder) stays a link:
// the file it points to is the one replaced.
std::string replacementTarget(const std::string& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return path;
    std::string target(resolved);
    std::free(resolved);
    return target;
}

// Replaces the file in one step: readers see the old text or the new, never a part.
long writeReplacing(const std::string& registryPath, const std::string& text) {
    if (text.size() > static_cast<std::size_t>(maxFileSize)) return ERROR_CANTWRITE;
    std::string path = replacementTarget(registryPath);
    std::string temporary = path + ".tmp";
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (file.get() < 0) return ERROR_CANTWRITE;
    bool written = writeAll(file.get(), text) && ::fsync(file.get()) == 0;
    if (!file.close() || !written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return ERROR_CANTWRITE;
    }
    // The rename has happened; a failed directory flush only risks it after a power loss.
    syncDirectory(directoryOf(path));
    return ERROR_SUCCESS;
}

}  // namespace

std::string registryFilePath() {
    std::string home = configHome();
    return home.empty() ? std::string() : home + "/nibwise/registry.txt";
}

long loadRegistry(Key& root) {
    std::string path = registryFilePath();
    root = Key{};
    if (path.empty()) return ERROR_SUCCESS;
    switch (readTree(path, root)) {
    case Loaded::ok: return ERROR_SUCCESS;
    case Loaded::unreadable: return ERROR_CANTREAD;
    case Loaded::corrupt: break;
    }
    // Another editor may have replaced the file meanwhile: judge it again under the lock.
    RegistryLock lock(directoryOf(path) + "/registry.lock");
    if (!lock.locked() || readLocked(path, root) != ERROR_SUCCESS) root = Key{};
    return ERROR_SUCCESS;
}

long updateRegistry(const RegistryChange& change) {
    std::string path = registryFilePath();
    if (path.empty() || !makeDirectories(directoryOf(path))) return ERROR_CANTWRITE;
    RegistryLock lock(directoryOf(path) + "/registry.lock");
    if (!lock.locked()) return ERROR_CANTWRITE;
    Key root;
    if (long result = readLocked(path, root); result != ERROR_SUCCESS) return result;
    bool changed = false;
    if (long result = change(root, changed); result != ERROR_SUCCESS || !changed) return result;
    return writeReplacing(path, formatRegistryText(root));
}

}  // namespace registry
