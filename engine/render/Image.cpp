/*
 * Pixel access and PNG reading and writing for RGBA8 images, with the stb code compiled into this
 * source file as static functions. Pixels are four bytes each in rows without padding, so filling,
 * lookup, saving and loading all rely on the same layout. Failure is reported through the result:
 * false from a write, an empty image from a read.
 */
#include "engine/render/Image.h"

// Static so another module of the game can include its own copy of these headers' code.
#define STB_IMAGE_WRITE_IMPLEMENTATION 1  // the code itself comes from Debian's libstb-dev header
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_IMPLEMENTATION 1  // the code itself comes from Debian's libstb-dev header
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine::render {

Image Image::Filled(int width, int height, glm::u8vec4 color) {
    Image image{width, height, {}};
    // The cast comes first so the whole product is computed in size_t rather than int.
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = color.r;
        image.pixels[i + 1] = color.g;
        image.pixels[i + 2] = color.b;
        image.pixels[i + 3] = color.a;
    }
    return image;
}

glm::u8vec4 Image::At(int x, int y) const {
    // With width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. The caller must keep x and
    // y inside the image, as in Set.
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, glm::u8vec4 color) {
    std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

bool WritePng(const std::string& path, const Image& image) {
    if (image.Empty()) return false;
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(),
                          image.width * 4) != 0;
}

Image ReadPng(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand any PNG to RGBA; channels only receives the file's own count.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return {};
    // The pixels are copied into the vector before stb's buffer is released.
    Image image{w, h, std::vector<std::uint8_t>(data, data + static_cast<std::size_t>(w) * h * 4)};
    stbi_image_free(data);
    return image;
}

}  // namespace engine::render
