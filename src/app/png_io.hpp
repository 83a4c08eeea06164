#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hk::app {

// An RGBA picture, 8 bits per channel, rows from the top.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Reads any PNG as RGBA; nothing when the file is missing or not a PNG.
std::optional<Image> readPng(const std::string& path);
// Writes the picture as an RGBA PNG; false (and a message in `error`) when it cannot.
bool writePng(const std::string& path, const Image& image, std::string& error);

}  // namespace hk::app
