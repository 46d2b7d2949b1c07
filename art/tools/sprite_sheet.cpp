// Writes a contact sheet of every registered UI sprite, the engine's and the game's, to judge
// their look:  sprite_sheet out.png
#include <cstdio>

#include "art/InterfaceSprites.h"
#include "art/SpriteSheet.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s out.png\n", argv[0]);
        return 2;
    }
    art::RegisterInterfaceSprites();
    auto font = engine::render::Font::Load(engine::render::kDefaultFontPath);
    if (!font)
        std::fprintf(stderr, "no font at %s: the names are left out\n",
                     engine::render::kDefaultFontPath);
    std::vector<const engine::Sprite*> sprites = engine::SpriteTable::Instance().All();
    if (!engine::render::WritePng(argv[1], art::MakeSpriteSheet(sprites, font.get()))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s: %zu sprites\n", argv[1], sprites.size());
    return 0;
}
