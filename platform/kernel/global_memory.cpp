// Movable global memory blocks: the clipboard hands data over in these.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include "common/handle_table.h"
#include "kernel/last_error.h"

using nw::kernel::failWith;

namespace {

struct FreeDeleter {
    void operator()(unsigned char* bytes) const { std::free(bytes); }
};

struct GlobalBlock {
    std::unique_ptr<unsigned char[], FreeDeleter> bytes;
    SIZE_T size = 0;
    unsigned lockCount = 0;
};

constexpr unsigned kGlobalKind = 7;
std::mutex blocksMutex;
nw::HandleTable<GlobalBlock, kGlobalKind> blocks;

}  // namespace

HGLOBAL WINAPI GlobalAlloc(UINT uFlags, SIZE_T dwBytes) {
    // A fixed block is its own address on Windows and needs no lock; nothing here
    // uses one, so it is refused rather than handed out as a handle that is no address.
    if (!(uFlags & GMEM_MOVEABLE)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::unique_ptr<GlobalBlock> block(new (std::nothrow) GlobalBlock);
    if (!block) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // A block of no bytes is allocated discarded: it has a handle but no memory to lock.
    if (dwBytes > 0) {
        void* bytes = (uFlags & GMEM_ZEROINIT) ? std::calloc(dwBytes, 1) : std::malloc(dwBytes);
        if (bytes == nullptr) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        block->bytes.reset(static_cast<unsigned char*>(bytes));
        block->size = dwBytes;
    }
    std::lock_guard lock(blocksMutex);
    HGLOBAL handle = blocks.add(std::move(block));
    if (handle == nullptr) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return handle;
}

LPVOID WINAPI GlobalLock(HGLOBAL hMem) {
    std::lock_guard lock(blocksMutex);
    GlobalBlock* block = blocks.get(hMem);
    if (block == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (!block->bytes) {
        SetLastError(ERROR_DISCARDED);
        return nullptr;
    }
    if (block->lockCount < GMEM_LOCKCOUNT) ++block->lockCount;
    return block->bytes.get();
}

BOOL WINAPI GlobalUnlock(HGLOBAL hMem) {
    std::lock_guard lock(blocksMutex);
    GlobalBlock* block = blocks.get(hMem);
    if (block == nullptr) return failWith(ERROR_INVALID_HANDLE);
    if (block->lockCount == 0) return failWith(ERROR_NOT_LOCKED);
    --block->lockCount;
    if (block->lockCount > 0) return TRUE;
    return failWith(NO_ERROR);
}

SIZE_T WINAPI GlobalSize(HGLOBAL hMem) {
    std::lock_guard lock(blocksMutex);
    GlobalBlock* block = blocks.get(hMem);
    if (block == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return block->size;
}

// Frees the block even when it is still locked, as Windows does.
HGLOBAL WINAPI GlobalFree(HGLOBAL hMem) {
    if (hMem == nullptr) return nullptr;
    std::lock_guard lock(blocksMutex);
    if (!blocks.take(hMem)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return hMem;
    }
    return nullptr;
}
