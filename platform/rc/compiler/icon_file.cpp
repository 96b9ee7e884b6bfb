/*
 * Turns the bytes of an icon file into its images, one per directory entry and in directory order.
 * decodeIconFile checks the six-byte header and the sixteen-byte entries, then hands each image's
 * byte range to decodePng when it starts with the PNG signature and to decodeBitmap otherwise.
 * Both decoders give an Image of 32-bit pixels, top row first, with alpha in the top byte, and
 * report any fault by throwing std::runtime_error through damaged, naming the image by its 1-based
 * number.
 */
#include "icon_file.h"

#include <png.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace rc {
namespace {

constexpr int kMaxSide = 256;

// Little-endian reads, as the icon format stores its fields; the caller must make sure the bytes
// exist.
unsigned readU16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}
std::uint32_t readU32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

[[noreturn]] void damaged(const std::string& what) {
    throw std::runtime_error(what);
}

// Reads through libpng's simplified API, checks the size before the pixel buffer is allocated, and
// asks for BGRA so each pixel read as a little-endian word is already ARGB.
Image decodePng(const unsigned char* data, size_t size, const std::string& image) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size))
        damaged(image + ": unreadable PNG data (" + png.message + ")");
    if (png.width < 1 || png.width > kMaxSide || png.height < 1 || png.height > kMaxSide) {
        png_image_free(&png);
        damaged(image + ": PNG of " + std::to_string(png.width) + "x" + std::to_string(png.height) +
                " pixels is not an icon size");
    }
    png.format = PNG_FORMAT_BGRA;
    std::vector<unsigned char> bgra(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, bgra.data(), 0, nullptr))
        damaged(image + ": unreadable PNG data (" + png.message + ")");
    Image out;
    out.width = static_cast<int>(png.width);
    out.height = static_cast<int>(png.height);
    out.bitsPerPixel = 32;
    out.argb.resize(static_cast<size_t>(out.width) * out.height);
    // Bytes B, G, R, A read little-endian give 0xAARRGGBB, e.g. 10 20 30 FF becomes 0xFF302010.
    for (size_t i = 0; i < out.argb.size(); ++i) out.argb[i] = readU32(&bgra[i * 4]);
    return out;
}

// A BITMAPINFOHEADER whose height counts the colour rows and the mask rows,
// the palette, the colour rows bottom-up, then the 1-bit AND mask bottom-up.
Image decodeBitmap(const unsigned char* data, size_t size, const std::string& image) {
    if (size < 40) damaged(image + ": bitmap header is cut short");
    std::uint32_t headerSize = readU32(data);
    auto width = static_cast<std::int32_t>(readU32(data + 4));
    auto doubledHeight = static_cast<std::int32_t>(readU32(data + 8));
    unsigned bits = readU16(data + 14);
    std::uint32_t compression = readU32(data + 16);
    std::uint32_t coloursUsed = readU32(data + 32);
    if (headerSize < 40 || headerSize > size) damaged(image + ": bad bitmap header size " + std::to_string(headerSize));
    // The stored height counts colour and mask rows, so it must be even and up to twice kMaxSide;
    // 32 means a 16-pixel tall image.
    if (width < 1 || width > kMaxSide || doubledHeight < 2 || doubledHeight > 2 * kMaxSide || doubledHeight % 2 != 0)
        damaged(image + ": bitmap of " + std::to_string(width) + "x" + std::to_string(doubledHeight) +
                " is not an icon size");
    if (compression != 0) damaged(image + ": compressed bitmaps are not supported");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        damaged(image + ": " + std::to_string(bits) + " bits per pixel is not supported");
    int height = doubledHeight / 2;

    size_t paletteSize = 0;
    if (bits <= 8) {
        // Zero colours used means the full palette for the depth, e.g. 16 entries for 4 bits; more
        // than that is refused.
        paletteSize = coloursUsed ? coloursUsed : (1u << bits);
        if (paletteSize > (1u << bits))
            damaged(image + ": palette of " + std::to_string(coloursUsed) + " colours for " + std::to_string(bits) +
                    " bits");
    }
    // Rows are padded to four bytes: a 16-pixel row of 4 bits takes (64+31)/32*4 = 8 bytes, and
    // its mask row (16+31)/32*4 = 4 bytes.
    size_t colourStride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    size_t maskStride = (static_cast<size_t>(width) + 31) / 32 * 4;
    size_t paletteAt = headerSize;
    size_t colourAt = paletteAt + paletteSize * 4;
    size_t maskAt = colourAt + colourStride * height;
    if (maskAt + maskStride * height > size) damaged(image + ": bitmap data runs past the end of the image");

    Image out;
    out.width = width;
    out.height = height;
    out.bitsPerPixel = static_cast<int>(bits);
    out.argb.resize(static_cast<size_t>(width) * height);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = data + colourAt + colourStride * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = 0;
            if (bits <= 8) {
                // Pixels fill each byte from its top bits: with 4 bits, x=0 shifts by 4 and takes
                // the high nibble, x=1 shifts by 0 and takes the low one.
                unsigned index = (row[x * bits / 8] >> (8 - bits - (x * bits) % 8)) & ((1u << bits) - 1);
                if (index >= paletteSize)
                    damaged(image + ": colour index " + std::to_string(index) + " outside a palette of " +
                            std::to_string(paletteSize));
                // Palette entries are B, G, R and a spare byte; the mask drops that byte, leaving
                // alpha zero until the mask pass sets it.
                pixel = readU32(data + paletteAt + index * 4) & 0xFFFFFF;
            } else if (bits == 24) {
                const unsigned char* p = row + x * 3;
                pixel = p[0] | (p[1] << 8) | (p[2] << 16);
            } else {
                pixel = readU32(row + x * 4);
                // One non-zero alpha byte anywhere makes the whole image use its own alpha.
                anyAlpha = anyAlpha || (pixel >> 24) != 0;
            }
            out.argb[static_cast<size_t>(y) * width + x] = pixel;
        }
    }
    // A 32-bit image with an alpha channel carries its own transparency;
    // everything else takes it from the mask (a set bit is transparent).
    if (anyAlpha) return out;
    for (int y = 0; y < height; ++y) {
        const unsigned char* mask = data + maskAt + maskStride * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            bool transparent = (mask[x / 8] >> (7 - x % 8)) & 1;
            std::uint32_t& pixel = out.argb[static_cast<size_t>(y) * width + x];
            // Opaque pixels get alpha 0xFF; transparent ones become 0, colour included.
            pixel = transparent ? 0 : (0xFF000000u | (pixel & 0xFFFFFF));
        }
    }
    return out;
}

}  // namespace

std::vector<Image> decodeIconFile(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 6) damaged("too short to be an icon file");
    const unsigned char* data = bytes.data();
    // The header is a zero word, the type (1 for icons, 2 for cursors) and the image count; each
    // entry holds the image's byte size at offset 8 and its file offset at 12.
    unsigned type = readU16(data + 2);
    unsigned count = readU16(data + 4);
    if (readU16(data) != 0 || (type != 1 && type != 2)) damaged("not an icon file");
    if (type == 2) damaged("a cursor file, not an icon file");
    if (count == 0) damaged("holds no images");
    if (6 + 16 * static_cast<size_t>(count) > bytes.size()) damaged("directory runs past the end of the file");
    std::vector<Image> images;
    for (unsigned i = 0; i < count; ++i) {
        const unsigned char* entry = data + 6 + 16 * i;
        std::uint32_t size = readU32(entry + 8);
        std::uint32_t offset = readU32(entry + 12);
        std::string image = "image " + std::to_string(i + 1);
        // Compared against the bytes left after offset, so no sum of the two is formed that could
        // wrap.
        if (offset > bytes.size() || size > bytes.size() - offset)
            damaged(image + ": data runs past the end of the file");
        static const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        // Entries shorter than the 8-byte signature, or without it, are taken as bitmaps.
        if (size >= 8 && std::memcmp(data + offset, kPngSignature, 8) == 0)
            images.push_back(decodePng(data + offset, size, image));
        else images.push_back(decodeBitmap(data + offset, size, image));
    }
    return images;
}

}  // namespace rc
