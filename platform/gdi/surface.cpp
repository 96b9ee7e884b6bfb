/*
 * A Surface holds device pixels, (width * scale) by (height * scale), together with character
 * records and a damage box. Drawing widens the damage box through noteDamage, and the window
 * manager drains it with takeDamage. resize discards pixels and records and marks the whole
 * surface damaged, so scale must be set before it is called. The rest of the file writes a
 * surface's device pixels to a PNG file with libpng, blends icon images with per-pixel opacity
 * onto a context's surface, and records the screen size.
 */
#include "gdi/surface.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "gdi/gdi_state.h"
#include "gdi/raster.h"

namespace nw::gdi {

void Surface::resize(int w, int h) {
    // Negative sizes become zero and a scale below 1 becomes 1, so intact() holds after every
    // resize.
    width = std::max(0, w);
    height = std::max(0, h);
    scale = std::max(1, scale);
    pixels.assign(static_cast<size_t>(deviceWidth()) * deviceHeight(), 0);
    chars.clear();
    damage = RECT{0, 0, width, height};
}

uint32_t Surface::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || !intact()) return 0;
    // For scale 2 and width 10 (device width 20), point (3, 1) reads index 1 * 2 * 20 + 3 * 2 =
    // 46. Out-of-range points, or a buffer of the wrong size, read as black.
    return pixels[static_cast<size_t>(y) * scale * deviceWidth() + static_cast<size_t>(x) * scale];
}

const DrawnChar* Surface::charAt(int x, int y) const {
    // Records are searched newest first.
    for (auto it = chars.rbegin(); it != chars.rend(); ++it)
        if (x >= it->cell.left && x < it->cell.right && y >= it->cell.top && y < it->cell.bottom) return &*it;
    return nullptr;
}

void Surface::fill(const RECT& area, COLORREF color) {
    if (!intact()) return;
    // Unlike fills through a context, the area here is already in surface layer coordinates and is
    // only clipped to the surface.
    const RECT clipped = intersectRects(area, RECT{0, 0, width, height});
    forgetCharsIn(*this, clipped);
    fillPixels(*this, clipped, toPixel(color));
}

void Surface::forgetChars(const RECT& area) {
    forgetCharsIn(*this, area);
}

void Surface::noteDamage(const RECT& area) {
    // An empty area is ignored so that it cannot stretch the box toward the origin.
    if (isEmptyRect(area)) return;
    if (isEmptyRect(damage)) {
        damage = area;
        return;
    }
    damage = RECT{std::min(damage.left, area.left), std::min(damage.top, area.top), std::max(damage.right, area.right),
                  std::max(damage.bottom, area.bottom)};
}

RECT Surface::takeDamage() {
    const RECT taken = damage;
    damage = RECT{};
    return taken;
}

bool writePng(const Surface& surface, const std::string& path) {
    // Device pixels are written, so a surface with scale 2 produces an image twice as wide and
    // twice as high.
    if (surface.width <= 0 || surface.height <= 0 || !surface.intact()) return false;
    const int width = surface.deviceWidth(), height = surface.deviceHeight();
    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) return false;
    // Made before setjmp: a longjmp out of libpng must not skip a destructor.
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp returns non-zero when libpng longjmps after an error, which lands here to free
    // libpng's structures.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint32_t p = surface.pixels[static_cast<size_t>(y) * width + x];
            // Each 0x00RRGGBB pixel is split into red, green and blue bytes, in that order.
            row[x * 3] = static_cast<png_byte>(p >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(p >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(p);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The file is closed by its deleter, so the flush result is the last write error this function
    // can see.
    return std::fflush(file.get()) == 0;
}

void drawImage(HDC handle, int x, int y, const Surface& image, const std::vector<uint8_t>& alpha) {
    Dc* dc = findDC(handle);
    if (!dc || !dc->target) return;
    const bool hasAlpha = !alpha.empty();
    // An alpha list must match the image pixel for pixel; otherwise nothing is drawn.
    if (hasAlpha && alpha.size() != image.pixels.size()) return;
    const RECT area = paintableArea(*dc, RECT{x, y, x + image.width, y + image.height});
    Surface& surface = *dc->target;
    surface.noteDamage(area);
    const int left = x + dc->origin.x, top = y + dc->origin.y;
    for (LONG sy = area.top; sy < area.bottom; ++sy) {
        for (LONG sx = area.left; sx < area.right; ++sx) {
            // area is in surface coordinates, so subtracting the image's surface position gives
            // the source index.
            const size_t from = static_cast<size_t>(sy - top) * image.width + (sx - left);
            const unsigned a = hasAlpha ? alpha[from] : 255;
            if (a == 0) continue;
            const uint32_t src = image.pixels[from];
            // Images are not resampled: on a dense surface each pixel covers its block.
            for (LONG dy = sy * surface.scale; dy < (sy + 1) * surface.scale; ++dy) {
                uint32_t* row = surface.pixels.data() + static_cast<size_t>(dy) * surface.deviceWidth();
                for (LONG dx = sx * surface.scale; dx < (sx + 1) * surface.scale; ++dx) {
                    uint32_t out = 0;
                    for (int shift = 0; shift <= 16; shift += 8) {
                        const unsigned s = (src >> shift) & 0xFF, d = (row[dx] >> shift) & 0xFF;
                        // Each channel is mixed with rounding: s = 255, d = 0 and a = 128 give
                        // (32640 + 127) / 255 = 128.
                        out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
                    }
                    row[dx] = out;
                }
            }
        }
    }
    // Records are forgotten after blending, so characters under a partly transparent icon still
    // lose their records.
    forgetCharsIn(surface, area);
}

void setScreenSize(int width, int height) {
    // Non-positive sizes are ignored, keeping the previous screen size.
    if (width > 0 && height > 0) {
        state().screenWidth = width;
        state().screenHeight = height;
    }
}

}  // namespace nw::gdi
