// loadFile and saveFile against real files, including failures injected at each step
// of a save: a failed save must leave the file it was replacing exactly as it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "kernel/file_faults.h"
#include "layer/kernel_temp_folder.h"
#include "layer/loop_device.h"
#include "model/buffer.h"
#include "model/editor.h"

namespace {

using nw::testing::FileFault;

// Copies only the first size bytes of the document, leaving the spare room out.
Bytes documentBytes() {
    return Bytes(editor.document.data, editor.document.data + editor.document.size);
}

// After a failed load the document is empty, yet data must point at a zero byte so offset 0, the
// end position, can still be read.
void expectEmptyReadableDocument() {
    EXPECT_EQ(editor.document.size, 0);
    EXPECT_EQ(editor.document.rowCount, 0);
    ASSERT_NE(editor.document.data, nullptr);
    EXPECT_EQ(editor.document.data[0], 0) << "the end position must be readable and zero";
}

// Puts bytes in the document as a load of them would.
void setDocument(const Bytes& bytes, TempFolder& folder) {
    // Going through loadFile gives the buffer the same capacity and zeroed spare room that a real
    // load gives.
    writeBytes(folder / "source", bytes);
    ASSERT_EQ(editor.loadFile((folder / "source").c_str()), 0);
}

// Capacity is rows * 16 + 1024. 17 bytes take 2 rows, so 1056; 100000 bytes take 6251 rows, so
// 101040. Every byte from size up to capacity must be zero.
TEST(LoadFile, SizesGiveRowsAndAZeroFilledBufferWithSpareRoom) {
    struct Case {
        size_t size;
        int rows;
    };
    TempFolder folder;
    for (const Case c :
         {Case{0, 0}, Case{1, 1}, Case{15, 1}, Case{16, 2}, Case{17, 2}, Case{32, 3}, Case{100000, 6251}}) {
        const Bytes content = patternBytes(c.size, 3);
        writeBytes(folder / "f", content);
        ASSERT_EQ(editor.loadFile((folder / "f").c_str()), 0) << c.size;
        EXPECT_EQ(editor.document.size, static_cast<int>(c.size));
        EXPECT_EQ(editor.document.rowCount, c.rows) << c.size;
        const long long capacity = documentBufferCapacity();
        EXPECT_EQ(capacity, c.rows * 16LL + 1024) << c.size;
        EXPECT_EQ(documentBytes(), content);
        unsigned char* spare = editor.document.data + c.size;
        EXPECT_TRUE(std::all_of(spare, editor.document.data + capacity, [](unsigned char b) { return b == 0; }))
            << "spare room of a " << c.size << "-byte file is not zero";
    }
}

// With ShortRead the file yields only 50 of its 100 bytes. The document still takes the size it
// found, 100, and the unread half stays zero.
TEST(LoadFile, FileEndingEarlyLeavesTheRestZero) {
    TempFolder folder;
    writeBytes(folder / "f", patternBytes(100, 2));
    nw::testing::FileFaultScope scope;
    nw::testing::injectFileFault(FileFault::ShortRead);
    ASSERT_EQ(editor.loadFile((folder / "f").c_str()), 0);
    EXPECT_EQ(editor.document.size, 100);
    Bytes expected = patternBytes(50, 2);
    expected.resize(100, 0);
    EXPECT_EQ(documentBytes(), expected);
}

// Exits with 0 when the load failed and left an empty readable document.
[[noreturn]] void loadWithLittleMemory(const std::string& path) {
    // The soft and hard limits are both 512 MiB, so the child cannot raise the limit back. _Exit
    // ends it without running exit handlers.
    const rlimit limit{512LL << 20, 512LL << 20};
    setrlimit(RLIMIT_AS, &limit);
    const int result = editor.loadFile(path.c_str());
    const bool empty = editor.document.size == 0 && editor.document.rowCount == 0 && editor.document.data != nullptr &&
                       editor.document.data[0] == 0;
    std::_Exit(result == -1 && empty ? 0 : 1);
}

// truncate to 1 << 30 makes a 1 GiB file without writing data. Its buffer cannot fit under the
// child's 512 MiB limit, so loadFile must return -1 and leave the empty, readable document.
TEST(LoadFile, FailedAllocationFailsCleanly) {
    TempFolder folder;
    const std::string big = folder / "big";
    writeBytes(big, {});
    ASSERT_EQ(truncate(big.c_str(), 1LL << 30), 0);  // sparse: no disk used
    // In a child limited to far less address space than the buffer needs.
    EXPECT_EXIT(loadWithLittleMemory(big), ::testing::ExitedWithCode(0), "");
}

// There are five ways to fail: a missing file, a missing folder, the folder itself, a file held by
// a handle opened with share mode 0, and an empty path. A 40-byte document is loaded before each,
// so the test sees it emptied.
TEST(LoadFile, FailuresLeaveAnEmptyReadableDocument) {
    TempFolder folder;
    writeBytes(folder / "held", {1, 2});
    HANDLE writer = CreateFileA((folder / "held").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    const std::string paths[] = {folder / "missing", folder / "no/such/folder/file", folder.path, folder / "held", ""};
    for (const std::string& path : paths) {
        setDocument(patternBytes(40), folder);
        EXPECT_EQ(editor.loadFile(path.c_str()), -1) << path;
        expectEmptyReadableDocument();
    }
    CloseHandle(writer);
}

// Mode 0 removes every permission, so opening the file for reading fails unless the test runs as
// root.
TEST(LoadFile, UnreadableFileFails) {
    if (geteuid() == 0) GTEST_SKIP() << "running as root: file permissions do not stop root from reading";
    TempFolder folder;
    writeBytes(folder / "secret", {1, 2, 3});
    chmod((folder / "secret").c_str(), 0);
    EXPECT_EQ(editor.loadFile((folder / "secret").c_str()), -1);
    expectEmptyReadableDocument();
}

// setDocument({1}) first gives a 1040-byte buffer (one row plus 1024). Each refused load must
// leave at most 1024, showing that no buffer sized for the big file was kept.
TEST(LoadFile, FilesTooLargeForIntPositionsFailWithoutAllocating) {
    TempFolder folder;
    // Sparse files: no disk used. The first has a size that fits an int but whose rows
    // and spare room do not; the second would look small if cut to 32 bits.
    for (long long size : {0x7FFFFF00LL, (1LL << 32) + 5, 1LL << 40}) {
        setDocument({1}, folder);
        // Empties the old file before the next size is set. On the first pass the file does not
        // exist yet, so ENOENT is accepted.
        ASSERT_EQ(truncate((folder / "big").c_str(), 0) == 0 || errno == ENOENT, true);
        writeBytes(folder / "big", {});
        ASSERT_EQ(truncate((folder / "big").c_str(), size), 0);
        EXPECT_EQ(editor.loadFile((folder / "big").c_str()), -1) << size;
        expectEmptyReadableDocument();
        EXPECT_LE(documentBufferCapacity(), 1024) << "a refused load still allocated its buffer";
    }
}

// Growing size by 5 takes five zeros from the spare room. The 500-byte old file must end up 45
// bytes, a new file must be created, and an empty document must save as an empty file. Only the
// three expected names may remain.
TEST(SaveFile, WritesExactlyTheDocumentBytes) {
    TempFolder folder;
    setDocument(patternBytes(40), folder);
    // Edit in place, then grow into the spare room the way an insertion does.
    editor.document.data[3] = 0xAB;
    editor.document.size += 5;
    const Bytes edited = documentBytes();
    writeBytes(folder / "old", patternBytes(500, 9));
    EXPECT_EQ(editor.saveFile((folder / "old").c_str()), 0);
    EXPECT_EQ(readBytes(folder / "old"), edited) << "an existing longer file was not cut to size";
    EXPECT_EQ(editor.saveFile((folder / "new").c_str()), 0);
    EXPECT_EQ(readBytes(folder / "new"), edited);
    EXPECT_EQ(documentBytes(), edited) << "saving changed the document";

    setDocument({}, folder);
    EXPECT_EQ(editor.saveFile((folder / "old").c_str()), 0);
    EXPECT_EQ(readBytes(folder / "old"), Bytes{});
    std::vector<std::string> names = folder.names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"new", "old", "source"})) << "a temporary file was left behind";
}

// 250 characters leave little of the folder's 255-character limit for a longer name beside the
// target. Even so, saving a new file and saving over an existing one must both succeed and leave
// no third name.
TEST(SaveFile, NameTooLongForATemporaryBesideItStillSaves) {
    TempFolder folder;
    const std::string longName = folder / std::string(250, 'n');  // the folder allows 255
    setDocument(patternBytes(64, 2), folder);
    EXPECT_EQ(editor.saveFile(longName.c_str()), 0) << "new file";
    EXPECT_EQ(readBytes(longName), documentBytes());
    setDocument(patternBytes(16, 3), folder);
    EXPECT_EQ(editor.saveFile(longName.c_str()), 0) << "existing file";
    EXPECT_EQ(readBytes(longName), documentBytes());
    EXPECT_EQ(folder.names().size(), 2u) << "a temporary file was left behind";
}

// mkfifo makes a named pipe at the target. saveFile must return -2 and leave the pipe in place,
// with no temporary file beside it.
TEST(SaveFile, PipeIsNeverReplacedByAFile) {
    TempFolder folder;
    const std::string pipe = folder / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    setDocument(patternBytes(20), folder);
    EXPECT_EQ(editor.saveFile(pipe.c_str()), -2);
    EXPECT_TRUE(S_ISFIFO(statOf(pipe).st_mode)) << "the pipe was renamed over";
    EXPECT_EQ(folder.names().size(), 2u) << "a temporary file was left behind";
}

// Each mode's permission bits must survive the save, 0755 and 0604 included. Saving through a
// symbolic link writes to its target and leaves the link a link.
TEST(SaveFile, KeepsPermissionBitsAndSymbolicLinks) {
    TempFolder folder;
    setDocument(patternBytes(20), folder);
    for (mode_t mode : {0600u, 0640u, 0755u, 0604u}) {
        writeBytes(folder / "target", {1});
        chmod((folder / "target").c_str(), mode);
        EXPECT_EQ(editor.saveFile((folder / "target").c_str()), 0);
        EXPECT_EQ(statOf(folder / "target").st_mode & 07777, mode);
        EXPECT_EQ(readBytes(folder / "target"), documentBytes());
    }
    ASSERT_EQ(symlink("target", (folder / "link").c_str()), 0);
    setDocument(patternBytes(7, 5), folder);
    EXPECT_EQ(editor.saveFile((folder / "link").c_str()), 0);
    struct stat info {};
    ASSERT_EQ(lstat((folder / "link").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "saving through a link replaced the link";
    EXPECT_EQ(readBytes(folder / "target"), documentBytes());
}

// A target with a second hard link must keep its inode and a link count of 2 whatever the new
// length, and the other name must see the new bytes. That means it is written in place, not
// replaced.
TEST(SaveFile, HardLinkedTargetIsWrittenInPlace) {
    TempFolder folder;
    writeBytes(folder / "target", patternBytes(300, 2));
    ASSERT_EQ(link((folder / "target").c_str(), (folder / "other-name").c_str()), 0);
    const ino_t inode = statOf(folder / "target").st_ino;
    for (size_t size : {100u, 700u, 300u}) {  // shrinking, growing, same length
        setDocument(patternBytes(size, 4), folder);
        EXPECT_EQ(editor.saveFile((folder / "target").c_str()), 0);
        EXPECT_EQ(statOf(folder / "target").st_ino, inode);
        EXPECT_EQ(statOf(folder / "target").st_nlink, 2u);
        EXPECT_EQ(readBytes(folder / "other-name"), documentBytes()) << size;
    }
}

// The folder, a path inside missing folders, an empty path and a link to nowhere must all return
// -1 and create nothing. Afterwards the folder holds only the link and the source.
TEST(SaveFile, TargetsThatCannotBeWrittenGiveCannotOpen) {
    TempFolder folder;
    setDocument(patternBytes(10), folder);
    ASSERT_EQ(symlink("nowhere/file", (folder / "dangling").c_str()), 0);
    for (const std::string& path : {folder.path, folder / "no/such/folder/file", std::string(), folder / "dangling"}) {
        EXPECT_EQ(editor.saveFile(path.c_str()), -1) << path;
    }
    std::vector<std::string> names = folder.names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"dangling", "source"}));
}

// Exits with saveFile's result plus 10, run as another user than the target's owner.
[[noreturn]] void saveAsNobody(const std::string& path) {
    // The group is changed first, because once the user id is dropped the process may no longer
    // change its group. Adding 10 maps results of 0, -1 and -2 to exit codes 10, 9 and 8.
    if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0) std::_Exit(1);
    std::_Exit(editor.saveFile(path.c_str()) + 10);
}

// As root, the test makes a 0666 file owned by uid 0 in a 0777 folder. The child saves it as uid
// 65534 and must exit 10 (result 0), with the bytes written, the owner and inode kept, and no
// temporary left behind.
TEST(SaveFile, TargetOfAnotherOwnerIsWrittenInPlaceToKeepTheOwner) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to make a file that another user may write";
    TempFolder folder;
    chmod(folder.path.c_str(), 0777);  // the saver may create its temporary file beside it
    const std::string target = folder / "shared";
    writeBytes(target, patternBytes(30, 3));
    chmod(target.c_str(), 0666);
    const ino_t inode = statOf(target).st_ino;
    setDocument(patternBytes(45, 4), folder);
    EXPECT_EXIT(saveAsNobody(target), ::testing::ExitedWithCode(10), "");
    EXPECT_EQ(readBytes(target), documentBytes());
    EXPECT_EQ(statOf(target).st_uid, 0u) << "the save gave the file to the user who saved it";
    EXPECT_EQ(statOf(target).st_ino, inode);
    EXPECT_EQ(folder.names().size(), 2u) << "a temporary file was left behind";
}

TEST(SaveFile, FileHeldWithoutSharingByAnotherProgramCannotBeOpened) {
    TempFolder folder;
    const std::string target = folder / "target";
    writeBytes(target, patternBytes(50, 6));
    setDocument(patternBytes(10), folder);
    int ready[2];
    int release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    // The child opens the target with share mode 0 and reports 'y' or 'n' on ready. It then blocks
    // reading release until the parent closes its end, holding the handle all that time.
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        close(release[1]);
        HANDLE held = CreateFileA(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        const char opened = held != INVALID_HANDLE_VALUE ? 'y' : 'n';
        (void)!write(ready[1], &opened, 1);
        char ignored;
        (void)!read(release[0], &ignored, 1);
        _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    char opened = 'n';
    // Waits until the child holds the file, so the save and load below run while it is held.
    ASSERT_EQ(read(ready[0], &opened, 1), 1);
    ASSERT_EQ(opened, 'y');
    EXPECT_EQ(editor.saveFile(target.c_str()), -1);
    EXPECT_EQ(readBytes(target), patternBytes(50, 6));
    EXPECT_EQ(editor.loadFile(target.c_str()), -1) << "a file held without sharing was read";
    // Closing the write end gives the child end of file, so it exits and drops its handle. waitpid
    // makes sure that has happened before the save is tried again.
    close(release[1]);
    int status = 0;
    waitpid(child, &status, 0);
    setDocument(patternBytes(10), folder);
    EXPECT_EQ(editor.saveFile(target.c_str()), 0) << "the file stayed locked after its holder ended";
    EXPECT_EQ(readBytes(target), patternBytes(10));
}

// nth picks which call of the faulted operation fails: Open with nth 2 lets the first open through
// and fails the second.
struct FaultCase {
    const char* name;
    FileFault fault;
    int nth;
    bool hardLinked;  // written in place rather than replaced
    int result;
};

class SaveFault : public ::testing::TestWithParam<FaultCase> {};

// A 200-byte target with mode 0640 is saved over with 333 bytes. On success it must hold the
// document, on failure the original. Either way the mode, the document and the folder's names stay
// as they were.
TEST_P(SaveFault, LeavesTheTargetAsItWasOrSavesAnotherWay) {
    const FaultCase& c = GetParam();
    TempFolder folder;
    const std::string target = folder / "target";
    const Bytes original = patternBytes(200, 8);
    writeBytes(target, original);
    chmod(target.c_str(), 0640);
    if (c.hardLinked) {
        ASSERT_EQ(link(target.c_str(), (folder / "link").c_str()), 0);
    }
    const ino_t inode = statOf(target).st_ino;
    // Larger than the original, so writing in place must grow the file too.
    setDocument(patternBytes(333, 1), folder);
    const Bytes document = documentBytes();
    {
        nw::testing::FileFaultScope scope;
        nw::testing::injectFileFault(c.fault, c.nth);
        EXPECT_EQ(editor.saveFile(target.c_str()), c.result);
    }
    EXPECT_EQ(readBytes(target), c.result == 0 ? document : original);
    EXPECT_EQ(statOf(target).st_mode & 07777, 0640u);
    EXPECT_EQ(documentBytes(), document);
    std::vector<std::string> names = folder.names();
    std::sort(names.begin(), names.end());
    const std::vector<std::string> expected = c.hardLinked ? std::vector<std::string>{"link", "source", "target"}
                                                           : std::vector<std::string>{"source", "target"};
    EXPECT_EQ(names, expected) << "a temporary file was left behind";
    if (c.hardLinked || c.result != 0 || c.fault == FileFault::Owner || c.fault == FileFault::Open) {
        // Failed, in place, or fell back to in place: the same file either way.
        EXPECT_EQ(statOf(target).st_ino, inode);
    }
}

// Open with nth 1 fails the save with -1. A failed second open and an Owner fault both still save,
// returning 0. Every write, flush, close or rename fault returns -2, whether the target is
// replaced or written in place.
INSTANTIATE_TEST_SUITE_P(SaveFile, SaveFault,
                         ::testing::Values(FaultCase{"TargetCannotBeOpened", FileFault::Open, 1, false, -1},
                                           FaultCase{"NoRoomForTemporaryWritesInPlace", FileFault::Open, 2, false, 0},
                                           FaultCase{"WriteFails", FileFault::Write, 1, false, -2},
                                           FaultCase{"ShortWrite", FileFault::ShortWrite, 1, false, -2},
                                           FaultCase{"DiskFull", FileFault::DiskFull, 1, false, -2},
                                           FaultCase{"FlushFails", FileFault::Flush, 1, false, -2},
                                           FaultCase{"CloseFails", FileFault::Close, 1, false, -2},
                                           FaultCase{"RenameFails", FileFault::Rename, 1, false, -2},
                                           FaultCase{"OwnerCannotBeKeptWritesInPlace", FileFault::Owner, 1, false, 0},
                                           FaultCase{"InPlaceWriteFails", FileFault::Write, 1, true, -2},
                                           FaultCase{"InPlaceShortWrite", FileFault::ShortWrite, 1, true, -2},
                                           FaultCase{"InPlaceDiskFull", FileFault::DiskFull, 1, true, -2},
                                           FaultCase{"InPlaceFlushFails", FileFault::Flush, 1, true, -2},
                                           FaultCase{"InPlaceCloseFails", FileFault::Close, 1, true, -2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A 64 KiB image is attached to a loop device, and the test is skipped if there is none. The
// device must load as exactly its bytes, and a save of the same length writes over it.
TEST(BlockDevice, LoadsItsBytesAndIsSavedInPlaceOnlyAtItsLength) {
    TempFolder folder;
    const Bytes original = patternBytes(64 * 1024, 7);
    writeBytes(folder / "disk.img", original);
    LoopDevice device(folder / "disk.img");
    if (device.path.empty()) GTEST_SKIP() << "no loop device (needs root and the loop driver)";

    ASSERT_EQ(editor.loadFile(device.path.c_str()), 0);
    EXPECT_EQ(documentBytes(), original);

    // The same length is written over the device, with no file beside it.
    editor.document.data[100] ^= 0xFF;
    const Bytes edited = documentBytes();
    EXPECT_EQ(editor.saveFile(device.path.c_str()), 0);
    EXPECT_EQ(readBytes(device.path), edited);
    EXPECT_TRUE(S_ISBLK(statOf(device.path).st_mode));
    // This is the device's file name, its last path component. No /dev entry may start with it
    // followed by the suffix tested, so no temporary was made beside the device.
    const std::string name = device.path.substr(device.path.rfind('/') + 1);
    for (const auto& entry : std::filesystem::directory_iterator("/dev"))
        EXPECT_EQ(entry.path().filename().string().rfind(name + ".nibwise-", 0), std::string::npos) << entry.path();

    // A device cannot grow or shrink: such a save fails and leaves it as it was.
    for (const size_t size : {64u * 1024 + 1, 64u * 1024 - 16}) {
        // One byte longer and 16 bytes shorter: neither length fits the device, so each save
        // returns -2 and the bytes stay as the last save left them.
        setDocument(patternBytes(size, 9), folder);
        EXPECT_EQ(editor.saveFile(device.path.c_str()), -2) << size;
        EXPECT_EQ(readBytes(device.path), edited) << size;
    }
}

}  // namespace
