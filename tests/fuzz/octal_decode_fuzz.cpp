// Octal text from the clipboard: never a read or write outside the buffers, and
// whatever decodes must come back unchanged through the encoder.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    int length = static_cast<int>(size);
    const char* text = reinterpret_cast<const char*>(data);
    size_t room = (size + 1) / 2 + 1;
    std::vector<unsigned char> bytes(room);
    int count = octalDecode(bytes.data(), text, length);
    if (count < 0 || static_cast<size_t>(count) >= room) std::abort();
    if (count == 0) return 0;

    std::vector<char> encoded(static_cast<size_t>(count) * 4 + 1);
    octalEncode(encoded.data(), bytes.data(), count);
    std::vector<unsigned char> again(static_cast<size_t>(count) * 2 + 2);
    int recount = octalDecode(again.data(), encoded.data(), count * 4);
    if (recount != count || std::memcmp(again.data(), bytes.data(), static_cast<size_t>(count)) != 0) std::abort();
    return 0;
}
