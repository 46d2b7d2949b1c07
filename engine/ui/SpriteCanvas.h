// Where a sprite is painted: shapes given by signed distance (engine/ui/SpriteShapes.h), laid
// one over the other with antialiased edges, then handed over as an image.
//
// Shapes are written in picture units: y up, the height spanning -1..1 and the width
// -aspect..aspect, so a drawing reads the same at any pixel size. Colours are straight
// (not premultiplied) RGBA, as the renderer blends them.
#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Image.h"

namespace engine {

class SpriteCanvas {
public:
    using Shape = std::function<float(glm::vec2)>;
    using Paint = std::function<glm::vec4(glm::vec2)>;

    SpriteCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    float aspect() const { return static_cast<float>(width_) / height_; }
    // Picture units per pixel: an edge this soft is one pixel wide.
    float pixel() const { return 2.0f / height_; }

    // Lays the shape over what is there, in one colour or in a colour that varies with place.
    void Fill(const Shape& shape, glm::vec4 colour);
    void Fill(const Shape& shape, const Paint& paint);
    // Makes what lies under the shape transparent again.
    void Erase(const Shape& shape);

    // The picture as bytes. Fully transparent pixels take the colour of their painted
    // neighbours, so filtering at the edges blends toward the shape and not toward black.
    render::Image Finish() const;

private:
    glm::vec2 Place(int x, int y) const;
    float CoverageAt(const Shape& shape, glm::vec2 p) const;

    int width_;
    int height_;
    std::vector<glm::vec4> pixels_;
};

}  // namespace engine
