#include "dialogs/find_bytes.h"

#include <cstring>

namespace {

// First position i >= from with i + n <= size and i < size where the pattern
// starts, or -1. memchr finds candidates for the first byte at memory speed,
// memcmp confirms them.
long long scanFrom(const unsigned char* data, long long size, const unsigned char* pattern, int n, long long from)
{
    const long long lastCandidate = size - n < size - 1 ? size - n : size - 1;
    if (from > lastCandidate) return -1;
    if (n == 0) return from;
    const unsigned char first = pattern[0];
    long long i = from;
    while (i <= lastCandidate) {
        const void* found = std::memchr(data + i, first, static_cast<size_t>(lastCandidate - i + 1));
        if (!found) return -1;
        i = static_cast<const unsigned char*>(found) - data;
        if (std::memcmp(data + i + 1, pattern + 1, static_cast<size_t>(n - 1)) == 0) return i;
        ++i;
    }
    return -1;
}

}  // namespace

int findBytes(const Document& document, const unsigned char* pattern, int startRow, int n)
{
    const long long bytesPerRow = editor.bytesPerRow;
    const long long size = document.size;
    const long long lastHit = document.lastFoundOffset;

    long long start = 0;
    if (startRow > 0 && startRow < size) start = startRow * bytesPerRow < size ? startRow * bytesPerRow : size;
    if (lastHit - start >= 0 && lastHit - start <= bytesPerRow) start = lastHit + 1;

    // Hits that start less than a row's width before the last hit are passed over;
    // the last hit itself may be found again.
    long long i = start;
    while (document.data && (i = scanFrom(document.data, size, pattern, n, i)) >= 0) {
        const bool passedOver = lastHit != -1 && lastHit - i > 0 && lastHit - i <= bytesPerRow;
        if (!passedOver) return static_cast<int>(i);
        ++i;
    }
    if (startRow != 0) return findBytes(document, pattern, 0, n);
    return -1;
}
