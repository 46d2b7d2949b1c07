// The sprites an Image may draw, by the name content gives them ("sprite": "RoundedRect").
//
// One table for the process, like ArtRegistry for meshes, because content values are read by
// codecs that see only the file. The engine's own ("RoundedRect", "Circle", "Ring", "Coin")
// are in it from the start; a game adds its pictures from its content-type registration,
// before loading content.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

struct Sprite {
    std::string name;
    // The picture `size` pixels tall and round(size * aspect) wide.
    render::Image (*draw)(int size) = nullptr;
    // The height it is drawn at for the screen: enough for the largest place it takes.
    int size = 128;
    // Width over height; an Image shows it undistorted at this aspect.
    float aspect = 1.0f;

    bool operator==(const Sprite&) const = default;
    render::Image Draw() const { return draw(size); }
};

class SpriteTable {
public:
    static constexpr int kMaxSize = 1024;

    static SpriteTable& Instance();
    SpriteTable();

    // Adding the same one again is harmless. False when the name belongs to another one or
    // the sprite has no name, no drawing or a size or aspect out of range.
    bool Add(const Sprite& sprite);
    const Sprite* Find(std::string_view name) const;
    // "Circle, Coin, RoundedRect": the known names, for messages.
    std::string Names() const;
    // Every sprite, in name order.
    std::vector<const Sprite*> All() const;

private:
    std::map<std::string, Sprite, std::less<>> sprites_;
};

}  // namespace engine
