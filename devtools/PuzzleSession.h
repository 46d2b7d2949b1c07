// PuzzleSession: the puzzle scene with one level in it, driven frame by frame.
//
// Used by the level checker, the autoplay test and the game program until levels are
// chosen by the level flow: it loads scenes/Game.json, instantiates a level template under
// "Level Parent", and taps screen points through the real input path.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Runtime.h"

#include "engine/content/Template.h"

class ScrewController;
class TileController;

// The shipped levels in order, until the level flow brings its own configuration.
class LevelList : public engine::content::Asset {
public:
    std::vector<std::shared_ptr<engine::content::Template>> levels;
};
void RegisterDevtoolsContentTypes();

class PuzzleSession {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr const char* kScene = "scenes/Game.json";

    // The runtime must exist and be current; the content types are registered here.
    PuzzleSession(engine::Runtime& runtime, std::filesystem::path contentRoot);

    // Both log nothing; they return false and fill `errors` on bad content.
    bool LoadScene(std::vector<engine::content::Error>& errors);
    engine::GameObject* LoadLevel(const std::string& path,
                                  std::vector<engine::content::Error>& errors);
    void UnloadLevel();

    void Step(int frames = 1);
    // Queues a press and a release at a screen point: the release lands in the next frame.
    void Tap(glm::vec2 screenPoint);
    // Where a screw's head shows on screen (pixels, origin bottom left).
    glm::vec2 ScreenPointOf(const ScrewController& screw) const;
    // The screw a tap at its own screen point would reach, judged by the same ray as a tap.
    bool TapReaches(const ScrewController& screw) const;

    std::vector<ScrewController*> Screws() const;
    std::vector<TileController*> Tiles() const;

    engine::Runtime& runtime() { return runtime_; }
    engine::content::AssetDatabase& assets() { return assets_; }
    engine::GameObject* level() const { return level_.Get(); }

    static constexpr const char* kLevelList = "levels/levels.json";
    // Every level file of the level list, in order.
    static std::vector<std::string> LevelPaths(engine::content::AssetDatabase& assets,
                                               std::vector<engine::content::Error>& errors);

private:
    engine::Runtime& runtime_;
    engine::content::AssetDatabase assets_;
    engine::Ref<engine::GameObject> level_;
};
