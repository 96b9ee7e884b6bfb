#include "model/buffer.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The one buffer these functions made, and its size. A document whose data is
// anything else has no known capacity, so nothing here reads, grows or frees it.
unsigned char* ownedBuffer = nullptr;
long long ownedCapacity = 0;

// Handed out when an allocation fails: the document stays readable at its end
// position without another allocation that could fail too.
unsigned char fallbackByte[1];

// Sizes are ints, so no document needs more than INT_MAX bytes plus its end
// position and spare room; anything larger is refused without asking for it.
const long long largestBuffer = INT_MAX + 4096LL;

bool allocatable(long long bytes) {
    return bytes > 0 && bytes <= largestBuffer && static_cast<unsigned long long>(bytes) <= PTRDIFF_MAX &&
           static_cast<unsigned long long>(bytes) <= SIZE_MAX;
}

void releaseOwned() {
    if (ownedBuffer != nullptr && ownedBuffer != fallbackByte) std::free(ownedBuffer);
    ownedBuffer = nullptr;
    ownedCapacity = 0;
}

void adopt(Document& document, unsigned char* buffer, long long capacity) {
    ownedBuffer = buffer;
    ownedCapacity = capacity;
    document.data = buffer;
}

}  // namespace

bool replaceDocumentBuffer(Document& document, long long bytes) {
    if (document.data == ownedBuffer) releaseOwned();
    if (bytes < 1) bytes = 1;  // the end position always needs its byte
    unsigned char* buffer = allocateDocumentBuffer(bytes);
    if (buffer == nullptr) {
        fallbackByte[0] = 0;
        adopt(document, fallbackByte, 1);
        document.size = 0;
        document.rowCount = 0;
        return false;
    }
    adopt(document, buffer, bytes);
    return true;
}

unsigned char* allocateDocumentBuffer(long long bytes) {
    if (bytes < 1) bytes = 1;
    if (!allocatable(bytes)) return nullptr;
    return static_cast<unsigned char*>(std::calloc(static_cast<size_t>(bytes), 1));
}

void adoptDocumentBuffer(Document& document, unsigned char* buffer, long long bytes) {
    if (document.data == ownedBuffer) releaseOwned();
    adopt(document, buffer, bytes < 1 ? 1 : bytes);
}

void discardDocumentBuffer(unsigned char* buffer) {
    std::free(buffer);
}

bool reserveDocumentBuffer(Document& document, long long bytes) {
    if (document.data != nullptr && document.data != ownedBuffer) return false;
    long long capacity = document.data == nullptr ? 0 : ownedCapacity;
    if (bytes <= capacity) return true;
    if (!allocatable(bytes)) return false;
    if (document.data == nullptr || document.data == fallbackByte) {
        unsigned char* buffer = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(bytes), 1));
        if (buffer == nullptr) return false;
        if (document.data == fallbackByte) buffer[0] = fallbackByte[0];
        adopt(document, buffer, bytes);
        return true;
    }
    // realloc can move a large block by remapping its pages instead of copying them.
    void* grown = std::realloc(document.data, static_cast<size_t>(bytes));
    if (grown == nullptr) return false;
    unsigned char* buffer = static_cast<unsigned char*>(grown);
    std::memset(buffer + capacity, 0, static_cast<size_t>(bytes - capacity));
    adopt(document, buffer, bytes);
    return true;
}

long long documentBufferCapacity(const Document& document) {
    return document.data != nullptr && document.data == ownedBuffer ? ownedCapacity : 0;
}

long long documentBufferCapacity() {
    return documentBufferCapacity(editor.document);
}
