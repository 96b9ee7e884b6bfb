#include "dialogs/find_bytes.h"

#include <cstring>

namespace {

// The last position where n pattern bytes still fit in the document; an empty
// pattern may start on any byte but not at the end position.
long long lastCandidate(long long size, int n) {
    return size - n < size - 1 ? size - n : size - 1;
}

// First position i >= from, up to the last candidate, where the pattern starts,
// or -1. memchr finds candidates for the first byte at memory speed; the last
// byte and then memcmp confirm them.
long long scanFrom(const unsigned char* data, long long size, const unsigned char* pattern, int n, long long from) {
    const long long last = lastCandidate(size, n);
    if (from > last) return -1;
    if (n == 0) return from;
    const unsigned char first = pattern[0];
    long long i = from;
    while (i <= last) {
        if (data[i] != first) {
            const void* found = std::memchr(data + i, first, static_cast<size_t>(last - i + 1));
            if (!found) return -1;
            i = static_cast<const unsigned char*>(found) - data;
        }
        // The last byte first: a text that nearly matches everywhere is mostly told
        // apart at its end, without comparing all of it.
        if (data[i + n - 1] == pattern[n - 1] &&
            std::memcmp(data + i + 1, pattern + 1, static_cast<size_t>(n - 1)) == 0)
            return i;
        ++i;
    }
    return -1;
}

// One pass from the start of startRow, wrapping once to the start of the document.
// Hits from a row's width before the last hit up to the last hit itself are passed
// over, so a repeated search steps on instead of going back.
long long searchFromRow(const Document& document, const unsigned char* pattern, int startRow, int n) {
    const long long bytesPerRow = editor.bytesPerRow;
    const long long size = document.size;
    const long long lastHit = document.lastFoundOffset;

    long long start = 0;
    if (startRow > 0 && startRow < size) start = startRow * bytesPerRow < size ? startRow * bytesPerRow : size;
    if (lastHit - start >= 0 && lastHit - start <= bytesPerRow) start = lastHit + 1;

    long long i = start;
    while ((i = scanFrom(document.data, size, pattern, n, i)) >= 0) {
        const bool passedOver = lastHit != -1 && lastHit - i >= 0 && lastHit - i <= bytesPerRow;
        if (!passedOver) return i;
        ++i;
    }
    if (startRow != 0) return searchFromRow(document, pattern, 0, n);
    return -1;
}

}  // namespace

int findBytes(const Document& document, const unsigned char* pattern, int startRow, int n) {
    if (!document.data) return -1;
    const long long hit = searchFromRow(document, pattern, startRow, n);
    if (hit >= 0) return static_cast<int>(hit);
    // Nothing but the last hit (or hits just before it): hand back the last hit
    // itself when it is still there, so the caller can say there are no others.
    const long long lastHit = document.lastFoundOffset;
    if (lastHit >= 0 && lastHit <= lastCandidate(document.size, n) &&
        std::memcmp(document.data + lastHit, pattern, static_cast<size_t>(n)) == 0)
        return static_cast<int>(lastHit);
    return -1;
}
