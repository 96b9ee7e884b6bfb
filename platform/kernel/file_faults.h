// Test-only fault injection for the file calls: makes a chosen call fail the way a
// failing disk or file system would, so tests can prove that nothing is lost.
#ifndef NIBWISE_KERNEL_FILE_FAULTS_H
#define NIBWISE_KERNEL_FILE_FAULTS_H

namespace nw::testing {

enum class FileFault {
    Open,        // CreateFileA fails with ERROR_ACCESS_DENIED
    ShortRead,   // ReadFile reads half the bytes, and the file seems to end there, as if it shrank
    Write,       // WriteFile fails with ERROR_WRITE_FAULT, writing nothing
    ShortWrite,  // WriteFile writes half the bytes and reports success with that count
    DiskFull,    // WriteFile fails with ERROR_DISK_FULL, writing nothing
    Flush,       // FlushFileBuffers fails with ERROR_WRITE_FAULT
    Close,       // CloseHandle closes the file but reports ERROR_WRITE_FAULT
    Rename,      // MoveFileExA and ReplaceFileA fail with ERROR_ACCESS_DENIED, changing nothing
    Owner,       // ReplaceFileA cannot keep the replaced file's owner (ERROR_INVALID_OWNER)
    Count        // not a fault: the number of kinds
};

// The nth call of that kind from now on fails (1 = the next one); once only.
void injectFileFault(FileFault fault, int nth = 1);
void clearFileFaults();

// Clears every injected fault when a test ends, whatever happened in it.
struct FileFaultScope {
    FileFaultScope() = default;
    FileFaultScope(const FileFaultScope&) = delete;
    FileFaultScope& operator=(const FileFaultScope&) = delete;
    ~FileFaultScope() { clearFileFaults(); }
};

}  // namespace nw::testing

namespace nw::kernel {
// Called by the file calls: true when an injected fault fires for this call.
bool fileFaultFires(nw::testing::FileFault fault);
}  // namespace nw::kernel

#endif
