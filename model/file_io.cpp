// Moving the document between a file and the buffer: loadFile and saveFile.
#include <windows.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "model/buffer.h"
#include "model/editor.h"
#include "model/file_io.h"

namespace {

// Room after the whole rows for insertions; the buffer is never grown while loaded.
constexpr long long kSpareBytes = 1024;
// Bytes moved per ReadFile or WriteFile call: large enough to cost nothing, and
// within what every platform moves in one call.
constexpr long long kBlockBytes = 1LL << 30;

DWORD blockSize(long long remaining) {
    return static_cast<DWORD>(remaining < kBlockBytes ? remaining : kBlockBytes);
}

bool writeAll(HANDLE file, const unsigned char* bytes, long long count) {
    long long done = 0;
    while (done < count) {
        const DWORD wanted = blockSize(count - done);
        DWORD written = 0;
        if (!WriteFile(file, bytes + done, wanted, &written, nullptr) || written != wanted) return false;
        done += written;
    }
    return true;
}

bool readAll(HANDLE file, unsigned char* bytes, long long count, long long* got) {
    *got = 0;
    while (*got < count) {
        DWORD read = 0;
        if (!ReadFile(file, bytes + *got, blockSize(count - *got), &read, nullptr)) return false;
        if (read == 0) break;  // the file ended early
        *got += read;
    }
    return true;
}

bool seekTo(HANDLE file, long long position) {
    LARGE_INTEGER distance;
    distance.QuadPart = position;
    return SetFilePointerEx(file, distance, nullptr, FILE_BEGIN) != 0;
}

bool resizeTo(HANDLE file, long long size) {
    return seekTo(file, size) && SetEndOfFile(file);
}

// What a name holds, told by the name before any open. Windows names hold no FIFOs
// or block devices (its pipes and devices are told apart by GetFileType), and its
// standard library cannot convert every ANSI name to a path without throwing, so
// nothing is told there; nor where the name cannot be examined.
enum class NameKind { Unknown, Missing, File, Device, Other };

NameKind kindOfName(const char* path) {
#ifdef _WIN32
    (void)path;
    return NameKind::Unknown;
#else
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error) return NameKind::Unknown;
    if (!std::filesystem::exists(status)) return NameKind::Missing;
    if (std::filesystem::is_regular_file(status)) return NameKind::File;
    if (std::filesystem::is_block_file(status)) return NameKind::Device;
    return NameKind::Other;
#endif
}

// Opening a FIFO would let a writer waiting on it go on, only to die of SIGPIPE once
// the FIFO is closed unread: such names are refused before any open. What cannot be
// told is left for the open to judge.
bool namesReadableKind(const char* path) {
    return kindOfName(path) != NameKind::Other;
}

// A device (a disk, a partition) is written in place: a new file cannot take its
// place, and its length cannot change.
bool namesDevice(const char* path) {
    return kindOfName(path) == NameKind::Device;
}

int refuseLoad(HANDLE file) {
    CloseHandle(file);
    return -1;
}

// Puts back what an in-place write overwrote and the old length; the rest was never touched.
void restore(HANDLE target, const unsigned char* kept, long long keptSize, long long oldSize) {
    if (seekTo(target, 0) && writeAll(target, kept, keptSize)) {
        resizeTo(target, oldSize);
        FlushFileBuffers(target);
    }
}

// Writes the document over the file it replaces, through an open handle that
// shares nothing. Used where a rename would lose something (other hard links, the
// owner) or is impossible (no room for a new file in the folder). What the write
// overwrites is kept in memory first and put back if anything fails, so a failed
// save leaves the file as it was.
int writeInPlace(const char* path, HANDLE target, const unsigned char* data, long long size) {
    LARGE_INTEGER oldLength;
    if (!GetFileSizeEx(target, &oldLength)) {
        CloseHandle(target);
        return saveWriteError;
    }
    const long long oldSize = oldLength.QuadPart;
    const long long keptSize = oldSize < size ? oldSize : size;
    unsigned char* kept = nullptr;
    if (keptSize > 0) {
        kept = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(keptSize)));
        long long got = 0;
        if (kept == nullptr || !seekTo(target, 0) || !readAll(target, kept, keptSize, &got) || got != keptSize) {
            std::free(kept);
            CloseHandle(target);
            return saveWriteError;  // nothing was changed
        }
    }
    // Growing first reserves the room, so a full disk shows before any byte is overwritten.
    bool written = (size <= oldSize || resizeTo(target, size)) && seekTo(target, 0) && writeAll(target, data, size) &&
                   FlushFileBuffers(target) &&
                   (size >= oldSize || (resizeTo(target, size) && FlushFileBuffers(target)));
    if (!written) restore(target, kept, keptSize, oldSize);
    if (!CloseHandle(target) && written) {
        // The new content may not have reached the disk: put the old one back.
        written = false;
        target = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (target != INVALID_HANDLE_VALUE) {
            restore(target, kept, keptSize, oldSize);
            CloseHandle(target);
        }
    }
    std::free(kept);
    return written ? saveDone : saveWriteError;
}

// The file beside the target that the document is written to before it replaces it.
char* temporaryNameFor(const char* path, int attempt) {
    const size_t capacity = std::strlen(path) + 32;
    char* name = static_cast<char*>(std::malloc(capacity));
    if (name != nullptr)
        std::snprintf(name, capacity, "%s.nibwise-%08lx-%d.tmp", path, static_cast<unsigned long>(GetTickCount()),
                      attempt);
    return name;
}

// The target, when there is one, is the template: the new file starts with its
// attributes, so the content of a private file is never open to others meanwhile.
HANDLE createTemporary(const char* path, HANDLE target, char** name) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        *name = temporaryNameFor(path, attempt);
        if (*name == nullptr) return INVALID_HANDLE_VALUE;
        HANDLE file = CreateFileA(*name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                  target != INVALID_HANDLE_VALUE ? target : nullptr);
        if (file != INVALID_HANDLE_VALUE) return file;
        const DWORD error = GetLastError();
        std::free(*name);
        *name = nullptr;
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    }
    return INVALID_HANDLE_VALUE;
}

// Writes, flushes and closes the temporary file; false if any step failed.
bool fillTemporary(HANDLE file, const unsigned char* data, long long size) {
    const bool written = writeAll(file, data, size) && FlushFileBuffers(file);
    const bool closed = CloseHandle(file) != 0;
    return written && closed;
}

int writeNewFile(const char* path, const unsigned char* data, long long size) {
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return saveCannotCreate;
    if (fillTemporary(file, data, size)) return saveDone;
    DeleteFileA(path);
    return saveWriteError;
}

// Puts the temporary file in the target's place. An existing target is replaced
// keeping its attributes and owner; `replaceRefused` tells the caller to fall back to
// writing in place when that cannot be done (the owner cannot be kept, the target is
// on another file system or is no plain file), with nothing changed yet.
bool moveIntoPlace(const char* temporary, const char* path, bool targetExists, bool* replaceRefused) {
    *replaceRefused = false;
    if (!targetExists) return MoveFileExA(temporary, path, MOVEFILE_WRITE_THROUGH) != 0;
    if (ReplaceFileA(path, temporary, nullptr, 0, nullptr, nullptr)) return true;
    const DWORD error = GetLastError();
    if (error == ERROR_INVALID_OWNER || error == ERROR_NOT_SAME_DEVICE || error == ERROR_INVALID_FUNCTION) {
        *replaceRefused = true;
        return false;
    }
    // Windows can remove the replaced file and then fail to rename the replacement:
    // the document is then only in the temporary file, so finish the move by name.
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT && GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES)
        return MoveFileExA(temporary, path, MOVEFILE_WRITE_THROUGH) != 0;
    return false;
}

}  // namespace

int loadFileKeepingDocument(Editor& target, const char* path) {
    if (path == nullptr || !namesReadableKind(path)) return -1;
    HANDLE file =
        CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return -1;
    // Checked again on the open file, should the name have changed hands meanwhile.
    if (GetFileType(file) != FILE_TYPE_DISK) return refuseLoad(file);
    LARGE_INTEGER length;
    if (!GetFileSizeEx(file, &length) || length.QuadPart < 0) return refuseLoad(file);
    // Positions are 32-bit: the bytes, the whole rows and the spare room must all fit.
    const long long size = length.QuadPart;
    const long long rows = size > 0 ? size / target.bytesPerRow + 1 : 0;
    if (size > INT_MAX || rows > (INT_MAX - kSpareBytes) / target.bytesPerRow) return refuseLoad(file);
    const long long capacity = rows * target.bytesPerRow + kSpareBytes;
    unsigned char* buffer = allocateDocumentBuffer(capacity);
    if (buffer == nullptr) return refuseLoad(file);
    // A file that shrank since its size was taken leaves the rest zero; a read error fails.
    long long got = 0;
    if (!readAll(file, buffer, size, &got)) {
        discardDocumentBuffer(buffer);
        return refuseLoad(file);
    }
    CloseHandle(file);
    Document& doc = target.document;
    adoptDocumentBuffer(doc, buffer, capacity);
    doc.size = static_cast<int>(size);
    doc.rowCount = static_cast<int>(rows);
    return 0;
}

int Editor::loadFile(const char* path) {
    if (loadFileKeepingDocument(*this, path) == 0) return 0;
    // An empty document that the panes can still read at its end position.
    replaceDocumentBuffer(document, kSpareBytes);
    document.size = 0;
    document.rowCount = 0;
    return -1;
}

int Editor::saveFile(const char* path) {
    if (path == nullptr || path[0] == '\0') return saveCannotCreate;
    const unsigned char* data = document.data;
    const long long size = document.size > 0 ? document.size : 0;

    // Opening the target for writing, sharing nothing, both proves it may be written
    // and keeps other programs out of it while the new content is prepared.
    HANDLE target = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    const bool targetExists = target != INVALID_HANDLE_VALUE;
    if (!targetExists && GetLastError() != ERROR_FILE_NOT_FOUND) return saveCannotCreate;
    if (targetExists) {
        BY_HANDLE_FILE_INFORMATION info;
        if (!GetFileInformationByHandle(target, &info)) {
            CloseHandle(target);
            return saveCannotCreate;
        }
        // A rename would leave the other names of a hard-linked file on the old content.
        if (info.nNumberOfLinks > 1) return writeInPlace(path, target, data, size);
        if (namesDevice(path)) {
            const long long length = (static_cast<long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
            if (length == size) return writeInPlace(path, target, data, size);
            CloseHandle(target);
            return saveWriteError;
        }
    }

    char* temporary = nullptr;
    HANDLE scratch = createTemporary(path, target, &temporary);
    if (scratch == INVALID_HANDLE_VALUE) {
        std::free(temporary);
        // No new file can be made beside the target (a full folder, a name too long
        // for the suffix): an existing target can still be rewritten, a missing one
        // written directly, as nothing is there to lose.
        return targetExists ? writeInPlace(path, target, data, size) : writeNewFile(path, data, size);
    }
    if (!fillTemporary(scratch, data, size)) {
        DeleteFileA(temporary);
        std::free(temporary);
        if (targetExists) CloseHandle(target);
        return saveWriteError;
    }
    if (targetExists) CloseHandle(target);
    bool replaceRefused = false;
    const bool moved = moveIntoPlace(temporary, path, targetExists, &replaceRefused);
    // A name that could not be opened but is taken (a dangling link, or a file that
    // appeared meanwhile) is not overwritten: the target could not be opened.
    const bool nameTaken = !moved && !targetExists && GetLastError() == ERROR_ALREADY_EXISTS;
    // Should a failed replace have taken the target away, the temporary file is all
    // that holds the document: it stays for the user to find.
    const bool targetLost = targetExists && GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES;
    if (!moved && !targetLost) DeleteFileA(temporary);
    std::free(temporary);
    if (moved) return saveDone;
    if (nameTaken) return saveCannotCreate;
    if (!replaceRefused) return saveWriteError;
    target = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (target == INVALID_HANDLE_VALUE) return saveCannotCreate;
    return writeInPlace(path, target, data, size);
}
