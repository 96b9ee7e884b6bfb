// The icon decoder on any bytes: a damaged file is refused with a reason, never read
// outside its buffer, and what it accepts is a set of icon-sized images with a pixel each.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "platform/rc/compiler/icon_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    // Its own allocation, sized exactly, so a read past the end is caught.
    std::vector<unsigned char> bytes(data, data + size);
    std::vector<rc::Image> images;
    try {
        images = rc::decodeIconFile(bytes);
    } catch (const std::runtime_error& error) {
        if (error.what()[0] == '\0') std::abort();
        return 0;
    }
    if (images.empty()) std::abort();
    for (const rc::Image& image : images) {
        if (image.width < 1 || image.width > 256 || image.height < 1 || image.height > 256) std::abort();
        if (image.argb.size() != static_cast<size_t>(image.width) * image.height) std::abort();
    }
    return 0;
}
