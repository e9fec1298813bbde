/*
 * Moves images between PNG files and surfaces through libpng's simplified interface, which reports
 * failure by return value. Both directions pass through a packed buffer of three bytes per pel,
 * red first. ReadPng assigns its output after a complete decode, so a failed read leaves the
 * caller's surface as it was.
 */
#include "gpi/png.h"

#include <png.h>

#include <cstdint>
#include <vector>

namespace pm::gpi {
namespace {

// Images bigger than this are refused rather than decoded into gigabytes.
constexpr std::uint64_t kMaxPngPels = std::uint64_t{1} << 26;

struct ImageCloser {
    png_image& image;
    ~ImageCloser() { png_image_free(&image); }
};

}  // namespace

bool ReadPng(const std::string& path, Surface& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ImageCloser closer{image};
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
    // Just the header has been read here, so the size is checked before the buffer is allocated.
    // The product is taken in 64 bits so that it cannot wrap; at the limit, 8192 by 8192 pels, the
    // buffer needs 192 MiB.
    if (image.width == 0 || image.height == 0 ||
        static_cast<std::uint64_t>(image.width) * image.height > kMaxPngPels) {
        return false;
    }
    image.format = PNG_FORMAT_RGB;   // alpha is composed over the background below
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    const png_color black{0, 0, 0};
    if (png_image_finish_read(&image, &black, rgb.data(), 0, nullptr) == 0) return false;

    Surface decoded(static_cast<int>(image.width), static_cast<int>(image.height));
    for (std::size_t i = 0; i < decoded.pixels.size(); ++i) {
        const png_byte* p = &rgb[i * 3];
        // Bytes 0x12, 0x34, 0x56 become the pel 0x123456.
        decoded.pixels[i] = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
    out = std::move(decoded);
    return true;
}

bool WritePng(const std::string& path, const Surface& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    std::vector<png_byte> rgb(image.pixels.size() * 3);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const std::uint32_t pel = image.pixels[i];
        // The casts keep the low eight bits, so whatever a pel holds above bit 23 is dropped.
        rgb[i * 3] = static_cast<png_byte>(pel >> 16);
        rgb[i * 3 + 1] = static_cast<png_byte>(pel >> 8);
        rgb[i * 3 + 2] = static_cast<png_byte>(pel);
    }
    png_image out{};
    out.version = PNG_IMAGE_VERSION;
    out.width = static_cast<png_uint_32>(image.width);
    out.height = static_cast<png_uint_32>(image.height);
    out.format = PNG_FORMAT_RGB;
    const bool written = png_image_write_to_file(&out, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&out);
    return written;
}

}  // namespace pm::gpi
