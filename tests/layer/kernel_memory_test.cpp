// Movable global memory: zero fill, sizes, lock counts, freeing, refused handles.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(KernelMemory, MovableBlockKeepsItsBytesAcrossLocks) {
    HGLOBAL block = GlobalAlloc(GHND, 100);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 100u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    // GHND includes GMEM_ZEROINIT, so every one of the 100 bytes must read as zero before anything
    // is written.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(bytes[i], 0) << "GMEM_ZEROINIT left byte " << i;
    std::memcpy(bytes, "text", 5);
    // The lock count drops from one to zero here, so FALSE is the expected result and not an
    // error.
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), DWORD(NO_ERROR)) << "the last unlock is not a failure";
    // The block is locked again and read through the new pointer rather than `bytes`, because a
    // movable block's address is only good while it is locked.
    EXPECT_STREQ(static_cast<char*>(GlobalLock(block)), "text");
    EXPECT_TRUE(GlobalUnlock(block) == FALSE && GetLastError() == NO_ERROR);
    // GlobalFree returns null on success; on a refused handle it returns that handle, as the test
    // below checks.
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(KernelMemory, LockCountsNestAndUnlockingTooOftenFails) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 8);
    ASSERT_NE(block, nullptr);
    void* first = GlobalLock(block);
    // A nested lock must give the same address as the first one, while the count rises to two.
    EXPECT_EQ(GlobalLock(block), first);
    // The count goes from two to one.
    EXPECT_TRUE(GlobalUnlock(block)) << "still locked once";
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), DWORD(NO_ERROR));
    // A third unlock finds the count already at zero, so it fails and sets ERROR_NOT_LOCKED,
    // unlike the second unlock, which left NO_ERROR.
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_LOCKED));
    // A locked block is freed all the same.
    GlobalLock(block);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(KernelMemory, FreedForgedAndForeignHandlesAreRefused) {
    HGLOBAL freed = GlobalAlloc(GHND, 4);
    ASSERT_EQ(GlobalFree(freed), nullptr);
    HGLOBAL live = GlobalAlloc(GHND, 4);  // likely takes the freed slot
    // If the freed handle's value came back for the new block, the loop below would hit a live
    // block instead of a dead one.
    ASSERT_NE(live, freed);
    HGLOBAL forged = reinterpret_cast<HGLOBAL>(uintptr_t(0x20001001));
    // The three bad handles are a freed one, a made-up value and INVALID_HANDLE_VALUE; each must
    // be refused by every call.
    for (HGLOBAL bogus : {freed, forged, HGLOBAL(INVALID_HANDLE_VALUE)}) {
        // The error is cleared first, so the check after GlobalLock proves that this call set
        // ERROR_INVALID_HANDLE.
        SetLastError(0);
        EXPECT_EQ(GlobalLock(bogus), nullptr);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
        EXPECT_EQ(GlobalSize(bogus), 0u);
        EXPECT_FALSE(GlobalUnlock(bogus));
        // A refused GlobalFree hands back its argument, not null.
        EXPECT_EQ(GlobalFree(bogus), bogus);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    }
    EXPECT_EQ(GlobalSize(live), 4u) << "a refused call reached the live block";
    EXPECT_EQ(GlobalFree(live), nullptr);
}

TEST(KernelMemory, FixedAndEmptyBlocks) {
    // Fixed blocks are bare addresses on Windows; the layer refuses rather than fakes them.
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 16), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    // A zero-byte movable block still gets a handle and a size of zero, but it has no memory to
    // lock, so GlobalLock reports it as discarded.
    HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GlobalSize(empty), 0u);
    EXPECT_EQ(GlobalLock(empty), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_DISCARDED));
    EXPECT_EQ(GlobalFree(empty), nullptr);
    // SIZE_MAX / 2 bytes cannot be provided, so the call must fail with ERROR_NOT_ENOUGH_MEMORY
    // rather than return a handle.
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, SIZE_MAX / 2), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_NOT_ENOUGH_MEMORY));
}

}  // namespace
