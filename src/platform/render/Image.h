#pragma once
// RGBA8 images and PNG files (libpng). Rows run top to bottom.
#include <cstdint>
#include <string>
#include <vector>

namespace lk {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4

    bool empty() const { return width <= 0 || height <= 0; }
};

// False (and a logged error) when the file cannot be written.
bool WritePng(const std::string& path, const Image& image);
// False (and a logged error) when the file is missing or not a PNG; any PNG becomes RGBA8.
bool ReadPng(const std::string& path, Image& image);

}  // namespace lk
