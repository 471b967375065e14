/*
 * Moves an Image to and from a PNG file through libpng's simplified API, as tightly packed RGBA8.
 */
#include "platform/render/Image.h"

#include <png.h>

#include <cstring>

#include "platform/core/Log.h"

namespace lk {

bool WritePng(const std::string& path, const Image& image) {
    // The cast makes the product a size_t, so large dimensions do not overflow int; a short buffer
    // would have libpng read past its end.
    if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        Log::Error("WritePng: image size does not match its pixels: " + path);
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        Log::Error("WritePng: cannot write " + path + ": " + png.message);
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, Image& image) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        Log::Error("ReadPng: cannot read " + path + ": " + png.message);
        return false;
    }
    // Setting the format between begin and finish makes libpng convert grey, palette or 16-bit
    // files, and PNG_IMAGE_SIZE below depends on it.
    png.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.assign(PNG_IMAGE_SIZE(png), 0);
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        Log::Error("ReadPng: bad PNG " + path + ": " + png.message);
        // Drops partly decoded pixels; a failure in the begin step above leaves the caller's image
        // untouched.
        image = {};
        return false;
    }
    return true;
}

}  // namespace lk
