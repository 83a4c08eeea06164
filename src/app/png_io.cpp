/*
 * Moves pictures between PNG files and unpadded RGBA memory through libpng's simplified API, whose
 * zeroed, versioned png_image carries size, format and error text.
 */
#include "app/png_io.hpp"

#include <png.h>

#include <cstring>

namespace hk::app {

std::optional<Image> readPng(const std::string& path) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return std::nullopt;
    // Must follow the header read, which stores the file's own format here, and precede the
    // sizing: 2 x 3 pixels then take 24 bytes.
    png.format = PNG_FORMAT_RGBA;
    Image image;
    image.width = int(png.width);
    image.height = int(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

bool writePng(const std::string& path, const Image& image, std::string& error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGBA;
    // Stride 0 means unpadded rows: `rgba` must hold width * height * 4 bytes, which libpng cannot
    // check.
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        error = png.message;
        return false;
    }
    return true;
}

}  // namespace hk::app
