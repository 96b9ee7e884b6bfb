// File handles: dispositions, errors, reading and writing, positions, sizes, names.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "layer/kernel_temp_folder.h"
#include "layer/loop_device.h"

namespace {

// Opens with no security attributes, normal attributes and no template. Sharing defaults to read.
HANDLE openFile(const std::string& path, DWORD access, DWORD disposition, DWORD share = FILE_SHARE_READ) {
    return CreateFileA(path.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

struct DispositionCase {
    const char* name;
    DWORD disposition;
    // Whether the file is written with five bytes before the open.
    bool exists;
    // Whether CreateFileA is expected to return a usable handle.
    bool opens;
    // Error code read right after CreateFileA. It can be nonzero on success too: the
    // ERROR_ALREADY_EXISTS cases.
    DWORD lastError;
    size_t sizeAfter;  // bytes in the file afterwards (it held 5 when it existed)
};

class Disposition : public ::testing::TestWithParam<DispositionCase> {};

TEST_P(Disposition, OpensCreatesOrTruncatesAsDocumented) {
    const DispositionCase& c = GetParam();
    TempFolder folder;
    const std::string path = folder / "file";
    if (c.exists) writeBytes(path, {1, 2, 3, 4, 5});
    HANDLE file = openFile(path, GENERIC_READ | GENERIC_WRITE, c.disposition);
    // Captured before CloseHandle can change the last error.
    const DWORD error = GetLastError();
    EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens);
    EXPECT_EQ(error, c.lastError);
    if (file != INVALID_HANDLE_VALUE) {
        EXPECT_TRUE(CloseHandle(file));
    }
    const bool existsAfter = access(path.c_str(), F_OK) == 0;
    // The file exists afterwards if it existed before or the open created it. A failed CREATE_NEW
    // leaves the original five bytes.
    EXPECT_EQ(existsAfter, c.exists || c.opens);
    if (existsAfter) {
        EXPECT_EQ(readBytes(path).size(), c.sizeAfter);
    }
}

// Every disposition with the file present and missing. CREATE_ALWAYS and OPEN_ALWAYS succeed on an
// existing file yet set ERROR_ALREADY_EXISTS. CREATE_ALWAYS and TRUNCATE_EXISTING leave 0 bytes.
// Test names come from each case's name field.
INSTANTIATE_TEST_SUITE_P(
    Kernel, Disposition,
    ::testing::Values(DispositionCase{"CreateNewExisting", CREATE_NEW, true, false, ERROR_FILE_EXISTS, 5},
                      DispositionCase{"CreateNewMissing", CREATE_NEW, false, true, ERROR_SUCCESS, 0},
                      DispositionCase{"CreateAlwaysExisting", CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, 0},
                      DispositionCase{"CreateAlwaysMissing", CREATE_ALWAYS, false, true, ERROR_SUCCESS, 0},
                      DispositionCase{"OpenExistingExisting", OPEN_EXISTING, true, true, ERROR_SUCCESS, 5},
                      DispositionCase{"OpenExistingMissing", OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, 0},
                      DispositionCase{"OpenAlwaysExisting", OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, 5},
                      DispositionCase{"OpenAlwaysMissing", OPEN_ALWAYS, false, true, ERROR_SUCCESS, 0},
                      DispositionCase{"TruncateExistingExisting", TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, 0},
                      DispositionCase{"TruncateExistingMissing", TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND,
                                      0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KernelFiles, RefusesDirectoriesMissingFoldersAndBadArguments) {
    TempFolder folder;
    // A directory is refused for reading and for writing, with ERROR_ACCESS_DENIED both times.
    for (DWORD access : {DWORD(GENERIC_READ), DWORD(GENERIC_WRITE)}) {
        EXPECT_EQ(openFile(folder.path, access, OPEN_EXISTING), INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    }
    // A missing folder in the path gives ERROR_PATH_NOT_FOUND whether opening or creating.
    EXPECT_EQ(openFile(folder / "no/such/file", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(openFile(folder / "no/file", GENERIC_WRITE, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
    // "f" does not exist, yet the result is ERROR_INVALID_PARAMETER rather than not found.
    // TRUNCATE_EXISTING with read-only access, and disposition 0, are rejected as arguments.
    EXPECT_EQ(openFile(folder / "f", GENERIC_READ, TRUNCATE_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(openFile(folder / "f", GENERIC_READ, 0), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    // An empty path is reported as a missing path.
    EXPECT_EQ(openFile("", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
}

TEST(KernelFiles, UnreadableFileIsAccessDenied) {
    if (geteuid() == 0) GTEST_SKIP() << "running as root: file permissions do not stop root from reading";
    TempFolder folder;
    writeBytes(folder / "secret", {1});
    // Mode 0 removes every permission bit, so only a process that ignores permissions could still
    // read the file.
    chmod((folder / "secret").c_str(), 0);
    EXPECT_EQ(openFile(folder / "secret", GENERIC_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
}

TEST(KernelFiles, StaleForgedAndForeignHandlesAreRefused) {
    TempFolder folder;
    // Kept after closing to serve as a stale handle.
    HANDLE closed = openFile(folder / "f", GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
    ASSERT_NE(closed, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(CloseHandle(closed));
    // The slot is reused by the next open; the old handle must not reach the new file.
    HANDLE reopened = openFile(folder / "f", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    ASSERT_NE(reopened, INVALID_HANDLE_VALUE);
    HGLOBAL memory = GlobalAlloc(GHND, 8);
    char byte = 'x';
    DWORD moved = 0;
    // A stale handle, null, INVALID_HANDLE_VALUE, a GlobalAlloc handle and a forged value. Each
    // must fail every call with ERROR_INVALID_HANDLE.
    for (HANDLE bogus : {closed, HANDLE(nullptr), INVALID_HANDLE_VALUE, HANDLE(memory), HANDLE(uintptr_t(0x12345))}) {
        // Cleared so the error checked below can only have come from this iteration's call.
        SetLastError(0);
        EXPECT_FALSE(WriteFile(bogus, &byte, 1, &moved, nullptr));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
        EXPECT_FALSE(ReadFile(bogus, &byte, 1, &moved, nullptr));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
        EXPECT_EQ(GetFileSize(bogus, nullptr), INVALID_FILE_SIZE);
        EXPECT_FALSE(CloseHandle(bogus));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    }
    // Size 0 shows that no write through the stale handle reached the reopened file.
    EXPECT_EQ(GetFileSize(reopened, nullptr), 0u);  // nothing reached the reopened file
    EXPECT_TRUE(CloseHandle(reopened));
    // GlobalFree returns null on success, so CloseHandle on the memory handle did not consume it.
    EXPECT_EQ(GlobalFree(memory), nullptr);
}

TEST(KernelFiles, ReadsWritesAndMovesThePointer) {
    TempFolder folder;
    HANDLE file = openFile(folder / "f", GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD moved = 0;
    ASSERT_TRUE(WriteFile(file, "hello world", 11, &moved, nullptr));
    EXPECT_EQ(moved, 11u);
    EXPECT_EQ(SetFilePointer(file, 6, nullptr, FILE_BEGIN), 6u);
    char text[16] = {};
    ASSERT_TRUE(ReadFile(file, text, sizeof text, &moved, nullptr));
    // The read asks for 16 bytes but only 11 - 6 = 5 remain.
    EXPECT_EQ(moved, 5u);
    EXPECT_STREQ(text, "world");
    // At the end a read succeeds with nothing.
    ASSERT_TRUE(ReadFile(file, text, sizeof text, &moved, nullptr));
    EXPECT_EQ(moved, 0u);
    // From the end 11 - 5 = 6, then one back from there is 5.
    EXPECT_EQ(SetFilePointer(file, -5, nullptr, FILE_END), 6u);
    EXPECT_EQ(SetFilePointer(file, -1, nullptr, FILE_CURRENT), 5u);
    // Before the start: refused and the pointer stays.
    EXPECT_EQ(SetFilePointer(file, -100, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NEGATIVE_SEEK));
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 5u);
    // A position beyond 32 bits needs the high part.
    LONG high = 1;
    // High 1 and low 2 mean offset 2^32 + 2. On success the high part is written back as 1.
    EXPECT_EQ(SetFilePointer(file, 2, &high, FILE_BEGIN), 2u);
    EXPECT_EQ(high, 1);
    // With no high-part pointer, a position above 32 bits cannot be returned. The call returns
    // INVALID_SET_FILE_POINTER and sets ERROR_INVALID_PARAMETER.
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    // An offset in OVERLAPPED reads there and leaves the pointer after the data.
    OVERLAPPED at{};
    at.Offset = 2;
    std::memset(text, 0, sizeof text);
    // Reads bytes 2..4 whatever the current position. Afterwards the pointer sits at 2 + 3 = 5, no
    // longer beyond 4 GiB.
    ASSERT_TRUE(ReadFile(file, text, 3, &moved, &at));
    EXPECT_STREQ(text, "llo");
    EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 5u);
    EXPECT_TRUE(CloseHandle(file));
}

TEST(KernelFiles, SizesAndEndOfFile) {
    TempFolder folder;
    HANDLE file = openFile(folder / "f", GENERIC_READ | GENERIC_WRITE, CREATE_NEW);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD moved = 0;
    ASSERT_TRUE(WriteFile(file, "abcdef", 6, &moved, nullptr));
    SetFilePointer(file, 2, nullptr, FILE_BEGIN);
    // The pointer is at 2, so the file is cut to its first two bytes.
    ASSERT_TRUE(SetEndOfFile(file));
    EXPECT_EQ(readBytes(folder / "f"), (Bytes{'a', 'b'}));
    // Growing beyond 4 GiB: the high part of the size, and zeros in the new room.
    LARGE_INTEGER far;
    // 2^32 + 3 splits into a low part of 3 and a high part of 1.
    far.QuadPart = (1LL << 32) + 3;
    ASSERT_TRUE(SetFilePointerEx(file, far, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(file));
    DWORD sizeHigh = 0;
    EXPECT_EQ(GetFileSize(file, &sizeHigh), 3u);
    EXPECT_EQ(sizeHigh, 1u);
    LARGE_INTEGER size{};
    ASSERT_TRUE(GetFileSizeEx(file, &size));
    EXPECT_EQ(size.QuadPart, far.QuadPart);
    // Bytes 2..5 lie in the room added by growing the file, so they read back as zeros and
    // overwrite the 9s.
    SetFilePointer(file, 2, nullptr, FILE_BEGIN);
    char tail[4] = {9, 9, 9, 9};
    ASSERT_TRUE(ReadFile(file, tail, 4, &moved, nullptr));
    EXPECT_EQ(std::string(tail, 4), std::string(4, '\0'));
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    // Leaves the file empty again before it is closed.
    ASSERT_TRUE(SetEndOfFile(file));
    EXPECT_TRUE(CloseHandle(file));
}

// A block device's length is the device's (its st_size is 0), and cannot change.
TEST(KernelFiles, BlockDeviceHasItsLengthAndKeepsIt) {
    TempFolder folder;
    // Three 512-byte sectors, every byte 7.
    writeBytes(folder / "disk.img", Bytes(3 * 512, 7));
    LoopDevice device(folder / "disk.img");
    // An empty path means no loop device could be attached.
    if (device.path.empty()) GTEST_SKIP() << "no loop device (needs root and the loop driver)";
    HANDLE file = openFile(device.path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, 0);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileType(file), static_cast<DWORD>(FILE_TYPE_DISK));
    LARGE_INTEGER size{};
    ASSERT_TRUE(GetFileSizeEx(file, &size));
    EXPECT_EQ(size.QuadPart, 3 * 512);
    EXPECT_EQ(GetFileSize(file, nullptr), 3u * 512);
    BY_HANDLE_FILE_INFORMATION info{};
    ASSERT_TRUE(GetFileInformationByHandle(file, &info));
    EXPECT_EQ(info.nFileSizeLow, 3u * 512);
    // FILE_END counts from the device's 1536 bytes, so -2 lands at 1534.
    EXPECT_EQ(SetFilePointer(file, -2, nullptr, FILE_END), 3u * 512 - 2);
    SetFilePointer(file, 0, nullptr, FILE_END);
    // Setting the end at the current length succeeds because nothing changes. At 512 it fails with
    // ERROR_INVALID_FUNCTION, and the backing image stays intact.
    EXPECT_TRUE(SetEndOfFile(file));
    SetFilePointer(file, 512, nullptr, FILE_BEGIN);
    EXPECT_FALSE(SetEndOfFile(file));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FUNCTION));
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(readBytes(folder / "disk.img"), Bytes(3 * 512, 7));
}

TEST(KernelFiles, FileTypesTellDisksFromDevicesAndPipes) {
    TempFolder folder;
    writeBytes(folder / "plain", {1});
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    struct Case {
        std::string path;
        DWORD type;
    };
    // The FIFO has no writer: opening it must not wait for one.
    for (const Case& c : {Case{folder / "plain", FILE_TYPE_DISK}, Case{"/dev/null", FILE_TYPE_CHAR},
                          Case{folder / "fifo", FILE_TYPE_PIPE}}) {
        HANDLE file = openFile(c.path, GENERIC_READ, OPEN_EXISTING);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << c.path;
        // Set first, so the check after GetFileType shows that a successful call sets NO_ERROR.
        SetLastError(ERROR_GEN_FAILURE);
        EXPECT_EQ(GetFileType(file), c.type) << c.path;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR)) << c.path;
        EXPECT_TRUE(CloseHandle(file));
    }
    // An invalid handle gives FILE_TYPE_UNKNOWN and ERROR_INVALID_HANDLE.
    EXPECT_EQ(GetFileType(INVALID_HANDLE_VALUE), static_cast<DWORD>(FILE_TYPE_UNKNOWN));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(KernelFiles, NewFileTakesItsTemplatesPermissionBits) {
    TempFolder folder;
    const mode_t before = umask(0);  // the widest default, so only the template can narrow it
    for (mode_t mode : {0600u, 0640u, 0755u}) {
        writeBytes(folder / "model", {1});
        chmod((folder / "model").c_str(), mode);
        HANDLE model = openFile(folder / "model", GENERIC_READ, OPEN_EXISTING);
        ASSERT_NE(model, INVALID_HANDLE_VALUE);
        // The last argument is the template handle, and the new file's permission bits must equal
        // the template's.
        HANDLE made = CreateFileA((folder / "made").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, model);
        ASSERT_NE(made, INVALID_HANDLE_VALUE);
        EXPECT_EQ(statOf(folder / "made").st_mode & 07777, mode);
        CloseHandle(made);
        CloseHandle(model);
        // Deleted so that the next iteration's CREATE_NEW can succeed.
        DeleteFileA((folder / "made").c_str());
    }
    umask(before);
    // A handle that is already closed, passed as the template, makes creation fail with
    // ERROR_INVALID_HANDLE.
    HANDLE stale = openFile(folder / "model", GENERIC_READ, OPEN_EXISTING);
    CloseHandle(stale);
    EXPECT_EQ(CreateFileA((folder / "made").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, stale),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
}

TEST(KernelFiles, AccessRightsAreEnforcedPerHandle) {
    TempFolder folder;
    writeBytes(folder / "f", {1, 2, 3});
    char byte = 0;
    DWORD moved = 0;
    // Both handles share read and write, so the two opens can coexist.
    HANDLE reader = openFile(folder / "f", GENERIC_READ, OPEN_EXISTING, FILE_SHARE_READ | FILE_SHARE_WRITE);
    HANDLE writer = openFile(folder / "f", GENERIC_WRITE, OPEN_EXISTING, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    // Access is checked per handle. The reader cannot write, truncate or flush. The writer cannot
    // read but can flush, and the file keeps its three bytes.
    EXPECT_FALSE(WriteFile(reader, &byte, 1, &moved, nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(SetEndOfFile(reader));
    EXPECT_FALSE(FlushFileBuffers(reader));
    EXPECT_FALSE(ReadFile(writer, &byte, 1, &moved, nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(FlushFileBuffers(writer));
    CloseHandle(reader);
    CloseHandle(writer);
    EXPECT_EQ(readBytes(folder / "f"), (Bytes{1, 2, 3}));
}

TEST(KernelFiles, InformationByHandleCountsLinks) {
    TempFolder folder;
    writeBytes(folder / "f", Bytes(10, 7));
    // A hard link gives the file two names, so the link count is 2.
    ASSERT_EQ(link((folder / "f").c_str(), (folder / "g").c_str()), 0);
    HANDLE file = openFile(folder / "f", GENERIC_READ, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    BY_HANDLE_FILE_INFORMATION info{};
    ASSERT_TRUE(GetFileInformationByHandle(file, &info));
    EXPECT_EQ(info.nNumberOfLinks, 2u);
    EXPECT_EQ(info.nFileSizeLow, 10u);
    EXPECT_EQ(info.nFileSizeHigh, 0u);
    // The file index is the low 32 bits of the inode, which both names share.
    EXPECT_EQ(info.nFileIndexLow, DWORD(statOf(folder / "g").st_ino));
    EXPECT_EQ(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    CloseHandle(file);
}

TEST(KernelFiles, AttributesByName) {
    TempFolder folder;
    writeBytes(folder / "plain", {1});
    writeBytes(folder / "locked", {1});
    chmod((folder / "locked").c_str(), 0444);
    // A writable file maps to FILE_ATTRIBUTE_NORMAL, mode 0444 to READONLY, and a directory to
    // DIRECTORY alone.
    EXPECT_EQ(GetFileAttributesA((folder / "plain").c_str()), DWORD(FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributesA((folder / "locked").c_str()), DWORD(FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributesA(folder.path.c_str()), DWORD(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(GetFileAttributesA((folder / "missing").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST(KernelFiles, MoveAndDelete) {
    TempFolder folder;
    writeBytes(folder / "a", {1});
    writeBytes(folder / "b", {2});
    // Without MOVEFILE_REPLACE_EXISTING, moving onto an existing file fails with
    // ERROR_ALREADY_EXISTS and leaves b unchanged.
    EXPECT_FALSE(MoveFileExA((folder / "a").c_str(), (folder / "b").c_str(), 0));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(readBytes(folder / "b"), Bytes{2});
    EXPECT_TRUE(MoveFileExA((folder / "a").c_str(), (folder / "b").c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(readBytes(folder / "b"), Bytes{1});
    EXPECT_TRUE(MoveFileExA((folder / "b").c_str(), (folder / "c").c_str(), 0));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"c"});
    // A directory as the target is refused even with REPLACE_EXISTING. DeleteFileA on a directory
    // is refused the same way.
    EXPECT_FALSE(MoveFileExA((folder / "c").c_str(), folder.path.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));

    EXPECT_FALSE(DeleteFileA(folder.path.c_str()));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(DeleteFileA((folder / "c").c_str()));
    // The second delete finds nothing and reports ERROR_FILE_NOT_FOUND.
    EXPECT_FALSE(DeleteFileA((folder / "c").c_str()));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST(KernelFiles, ReplaceKeepsModeOwnerAndSymbolicLinks) {
    TempFolder folder;
    const std::string real = folder / "real";
    const std::string link = folder / "link";
    writeBytes(real, {1, 1});
    chmod(real.c_str(), 0751);
    const bool root = geteuid() == 0;
    if (root) {
        // Only root can give the file these owner and group ids, so the ownership checks run only
        // then.
        ASSERT_EQ(chown(real.c_str(), 4321, 8765), 0);
    }
    // A relative link named link that points at real.
    ASSERT_EQ(symlink("real", link.c_str()), 0);
    writeBytes(folder / "new", {2, 2, 2});
    // Replacing through the link writes the new content into real. The link stays a link, and real
    // keeps its mode and, for root, its owner.
    ASSERT_TRUE(ReplaceFileA(link.c_str(), (folder / "new").c_str(), nullptr, 0, nullptr, nullptr));
    struct stat info {};
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link itself was replaced";
    EXPECT_EQ(readBytes(real), (Bytes{2, 2, 2}));
    EXPECT_EQ(statOf(real).st_mode & 07777, 0751u);
    if (root) {
        EXPECT_EQ(statOf(real).st_uid, 4321u);
        EXPECT_EQ(statOf(real).st_gid, 8765u);
    }
    // A missing file to replace makes the call fail, and real keeps its content.
    EXPECT_FALSE(ReplaceFileA((folder / "missing").c_str(), real.c_str(), nullptr, 0, nullptr, nullptr));
    EXPECT_EQ(readBytes(real), (Bytes{2, 2, 2}));
    // With a backup name the replaced content stays reachable there.
    writeBytes(folder / "newer", {3});
    ASSERT_TRUE(
        ReplaceFileA(real.c_str(), (folder / "newer").c_str(), (folder / "backup").c_str(), 0, nullptr, nullptr));
    EXPECT_EQ(readBytes(real), Bytes{3});
    EXPECT_EQ(readBytes(folder / "backup"), (Bytes{2, 2, 2}));
}

TEST(KernelFiles, MoveAcrossFileSystemsCopiesOnlyWhenAllowed) {
    TempFolder folder;
    // The process id makes the name differ between runs that happen at the same time.
    const std::string elsewhere = "/dev/shm/nibwise-move-" + std::to_string(getpid());
    // Skips when /dev/shm is on the same device as the folder or is not writable.
    if (statOf("/dev/shm").st_dev == statOf(folder.path).st_dev || access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no second writable file system at /dev/shm";
    const Bytes content = patternBytes(3 << 20);  // more than one copy block
    writeBytes(folder / "f", content);
    chmod((folder / "f").c_str(), 0640);
    // Without MOVEFILE_COPY_ALLOWED, a move across devices fails with ERROR_NOT_SAME_DEVICE and
    // creates nothing.
    EXPECT_FALSE(MoveFileExA((folder / "f").c_str(), elsewhere.c_str(), 0));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_SAME_DEVICE));
    EXPECT_EQ(access(elsewhere.c_str(), F_OK), -1);
    // With copying allowed, the content and mode 0640 arrive, and the source folder ends up empty.
    ASSERT_TRUE(MoveFileExA((folder / "f").c_str(), elsewhere.c_str(), MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(readBytes(elsewhere), content);
    EXPECT_EQ(statOf(elsewhere).st_mode & 07777, 0640u);
    EXPECT_TRUE(folder.names().empty());
    // The target lies outside the temporary folder, so it is removed here.
    unlink(elsewhere.c_str());
}

TEST(KernelFiles, FullPathNames) {
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    const std::string here = cwd;
    struct Case {
        const char* name;
        std::string full;
        const char* filePart;
    };
    // A relative name resolves against the current directory, with . and .. collapsed; when that
    // directory is "/" the empty prefix avoids a double slash. Repeated slashes collapse, and a
    // trailing slash stays with no file part. A .. above the root stays at the root.
    const Case cases[] = {
        {"a/./b/../c", (here == "/" ? "" : here) + "/a/c", "c"},
        {"/x//y/", "/x/y/", nullptr},
        {"/x/../../y", "/y", "y"},
        {"/", "/", nullptr},
    };
    for (const Case& c : cases) {
        char buffer[PATH_MAX];
        // Preset to a non-null value, so a null result shows the call cleared it.
        char* filePart = buffer;
        const DWORD length = GetFullPathNameA(c.name, sizeof buffer, buffer, &filePart);
        EXPECT_EQ(length, c.full.size()) << c.name;
        EXPECT_EQ(std::string(buffer), c.full) << c.name;
        if (c.filePart == nullptr) {
            EXPECT_EQ(filePart, nullptr) << c.name;
        } else {
            EXPECT_STREQ(filePart, c.filePart) << c.name;
        }
    }
    // Too small a buffer: the size needed, terminator included, and nothing written.
    char small[3] = {'q', 'q', 'q'};
    // "/abc/def" is 8 characters and needs 9 with the terminator. The 3-byte buffer is left
    // unchanged.
    EXPECT_EQ(GetFullPathNameA("/abc/def", sizeof small, small, nullptr), 9u);
    EXPECT_EQ(small[0], 'q');

    char current[PATH_MAX];
    // With no buffer the call returns the size needed, terminator included. With room it returns
    // the length without the terminator.
    EXPECT_EQ(GetCurrentDirectoryA(0, nullptr), here.size() + 1);
    EXPECT_EQ(GetCurrentDirectoryA(sizeof current, current), here.size());
    EXPECT_EQ(std::string(current), here);
}

}  // namespace
