// Share modes between programs that use the layer: another process holds a handle
// while this one tries to open, truncate, delete or rename the same file.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "layer/kernel_temp_folder.h"

namespace {

// These are short names for the access and share flags, so each case row fits on one line.
constexpr DWORD R = GENERIC_READ;
constexpr DWORD W = GENERIC_WRITE;
constexpr DWORD RW = GENERIC_READ | GENERIC_WRITE;
constexpr DWORD ShareR = FILE_SHARE_READ;
constexpr DWORD ShareW = FILE_SHARE_WRITE;
constexpr DWORD ShareRW = FILE_SHARE_READ | FILE_SHARE_WRITE;

// Another process that opens the file and keeps its handle until released.
class Holder {
public:
    Holder(const std::string& path, DWORD access, DWORD share) {
        // `ready` carries the child's open result back to the parent. `release` keeps the child,
        // and so its handle, alive until the parent closes the write end.
        int ready[2];
        int release[2];
        // If a pipe fails, pid_ stays -1 and opened_ stays false, so the test's ASSERT stops the
        // case and the destructor does nothing.
        if (pipe(ready) != 0 || pipe(release) != 0) return;
        // The fork puts the handle in a separate process, so the share rules are tested across
        // processes.
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(release[1]);  // or the read below would never see the parent let go
            // OPEN_EXISTING means the holder never creates or truncates the file.
            HANDLE file = CreateFileA(path.c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr);
            const char opened = file != INVALID_HANDLE_VALUE ? 'y' : 'n';
            (void)!write(ready[1], &opened, 1);
            char ignored;
            (void)!read(release[0], &ignored, 1);
            // _exit ends the forked copy without running the test framework's exit handlers a
            // second time.
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        char opened = 'n';
        // Blocking here until the child reports means the test's own open always comes after the
        // holder's. If the child dies first, the read fails and opened_ stays false.
        if (read(ready[0], &opened, 1) == 1) opened_ = opened == 'y';
        close(ready[0]);
        // The write end of `release` is kept; closing it is what lets the child go.
        releaseFd_ = release[1];
    }
    ~Holder() {
        if (pid_ <= 0) return;
        close(releaseFd_);  // the child's read ends, it exits and its locks go with it
        int status = 0;
        // Waiting for the child means the next holder never overlaps this one, and no zombie
        // process is left behind.
        waitpid(pid_, &status, 0);
    }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    bool opened() const { return opened_; }

private:
    pid_t pid_ = -1;
    int releaseFd_ = -1;
    bool opened_ = false;
};

// The held fields describe the other process's handle, the wanted fields describe this process's
// open, and `allowed` says whether that open should succeed.
struct ShareCase {
    DWORD heldAccess, heldShare, wantedAccess, wantedShare;
    bool allowed;
};

TEST(KernelSharing, OpenAgainstAHandleInAnotherProcess) {
    // An open succeeds only when each side shares the other's access. For example, {R, ShareR, W,
    // ShareRW} fails because the holder shares no writing with a writer.
    const ShareCase cases[] = {
        {R, 0, R, ShareRW, false},       // sharing nothing keeps everyone out
        {R, ShareR, R, ShareR, true},    // readers let readers in
        {R, ShareR, W, ShareRW, false},  // but not writers
        {R, ShareR, RW, ShareRW, false},
        {W, ShareR, R, ShareR, false},  // a reader that shares no writing cannot join a writer
        {W, ShareR, R, ShareRW, true},
        {RW, ShareRW, RW, ShareRW, true},
        {R, ShareRW, R, ShareR, true},
        {R, ShareW, R, ShareRW, false},
        {W, ShareW, W, ShareW, true},
        {RW, ShareRW, R, 0, false},  // denying others fails while others are in
    };
    TempFolder folder;
    const std::string path = folder / "shared";
    writeBytes(path, {1, 2, 3});
    for (const ShareCase& c : cases) {
        // A new holder for each case is destroyed at the end of the iteration, so no case sees an
        // earlier case's handle.
        Holder holder(path, c.heldAccess, c.heldShare);
        ASSERT_TRUE(holder.opened());
        HANDLE file = CreateFileA(path.c_str(), c.wantedAccess, c.wantedShare, nullptr, OPEN_EXISTING, 0, nullptr);
        // The error is taken at once, before the assertions below could change it.
        const DWORD error = GetLastError();
        EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.allowed)
            << "held " << c.heldAccess << "/" << c.heldShare << " wanted " << c.wantedAccess << "/" << c.wantedShare;
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
        } else {
            EXPECT_EQ(error, DWORD(ERROR_SHARING_VIOLATION));
        }
    }
}

TEST(KernelSharing, RefusedOpenChangesNothingAndEndsWithTheHolder) {
    TempFolder folder;
    const std::string path = folder / "held";
    writeBytes(path, {1, 2, 3});
    {
        Holder holder(path, R, ShareR);
        ASSERT_TRUE(holder.opened());
        // CREATE_ALWAYS would truncate the file, so the refusal must come before any change, as
        // the next check confirms.
        EXPECT_EQ(CreateFileA(path.c_str(), W, ShareRW, nullptr, CREATE_ALWAYS, 0, nullptr), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_SHARING_VIOLATION));
        EXPECT_EQ(readBytes(path), (Bytes{1, 2, 3})) << "a refused CREATE_ALWAYS truncated the file";
        // The holder shares no deletion, so deleting the file is refused.
        EXPECT_FALSE(DeleteFileA(path.c_str()));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_SHARING_VIOLATION));
        writeBytes(folder / "other", {9});
        // Replacing the held file by a rename counts as a sharing violation as well.
        EXPECT_FALSE(MoveFileExA((folder / "other").c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_SHARING_VIOLATION));
        EXPECT_EQ(readBytes(path), (Bytes{1, 2, 3}));
    }
    // The holder's scope has ended and its child has exited, so an open that shares nothing must
    // now succeed.
    HANDLE file = CreateFileA(path.c_str(), W, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE) << "the lock outlived the process that held it";
    CloseHandle(file);
    // A holder that allows deletion lets the file be removed under it.
    writeBytes(path, {4});
    // `lenient` lives until the end of the test, so the delete happens while its handle is still
    // open.
    Holder lenient(path, R, ShareRW | FILE_SHARE_DELETE);
    ASSERT_TRUE(lenient.opened());
    EXPECT_TRUE(DeleteFileA(path.c_str()));
}

TEST(KernelSharing, HandlesInOneProcessFollowTheSameRules) {
    TempFolder folder;
    const std::string path = folder / "f";
    writeBytes(path, {1});
    // Share mode 0 keeps out later handles from this same process too.
    HANDLE first = CreateFileA(path.c_str(), R, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    EXPECT_EQ(CreateFileA(path.c_str(), R, ShareRW, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SHARING_VIOLATION));
    CloseHandle(first);
    HANDLE second = CreateFileA(path.c_str(), R, ShareRW, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(second, INVALID_HANDLE_VALUE);
    CloseHandle(second);
}

TEST(KernelSharing, FileLockedByAProgramOutsideTheLayerStillOpens) {
    TempFolder folder;
    const std::string path = folder / "f";
    writeBytes(path, {1});
    // The descriptor is opened without the layer and locked with flock LOCK_EX; the test still
    // requires the open below to succeed.
    const int outsider = open(path.c_str(), O_RDONLY);
    ASSERT_GE(outsider, 0);
    ASSERT_EQ(flock(outsider, LOCK_EX), 0);
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE) << "an outside lock blocked the open";
    CloseHandle(file);
    close(outsider);
}

}  // namespace
