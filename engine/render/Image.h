// RGBA8 pixel images (top row first) and their PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine::render {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, rows top to bottom

    static Image Filled(int width, int height, glm::u8vec4 color);
    bool Empty() const { return width <= 0 || height <= 0; }
    glm::u8vec4 At(int x, int y) const;
    void Set(int x, int y, glm::u8vec4 color);
};

// Returns false when the file cannot be written.
bool WritePng(const std::string& path, const Image& image);
// Returns an empty image when the file is missing or not an image.
Image ReadPng(const std::string& path);

}  // namespace engine::render
