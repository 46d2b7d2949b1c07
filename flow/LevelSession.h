// LevelSession: the game scene with one level in it, driven frame by frame.
//
// It loads the game scene by its build index (content/build.json), either as the game runs it
// (the scene starts its own level on its first frame) or as a stage for levels the caller
// instantiates under "Level Parent" itself; it taps screen points through the real input
// path, picked once a frame (PressPick; the mouse-event calls are added too). The game, the
// level checker and the tests all play through it. It registers no content types: each program
// registers the game's once (RegisterGameContentTypes) before the first session loads anything.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/content/AssetDatabase.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {
class GameObject;
}

class LevelSession {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr const char* kScene = "scenes/Game.json";
    static constexpr int kSceneBuildIndex = 2;
    static constexpr const char* kLevelParent = "Level Parent";

    // The runtime must exist and be current, and outlive the session. The session's asset
    // database is the one the runtime plays levels from (RuntimeAssets) while it lives.
    LevelSession(engine::Runtime& runtime, std::filesystem::path contentRoot);
    // Plays from `assets`, which must outlive the session: sessions one after another then
    // read and check the content's files once.
    LevelSession(engine::Runtime& runtime, engine::content::AssetDatabase& assets);
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    enum class Levels { FromProgress, FromCaller };

    // Both log nothing; they return false (or null) and fill `errors` on bad content. With
    // Levels::FromCaller the scene's level start is switched off before its first frame.
    bool LoadScene(std::vector<engine::content::Error>& errors, Levels levels = Levels::FromCaller);
    engine::GameObject* LoadLevel(const std::string& path,
                                  std::vector<engine::content::Error>& errors);
    // Everything under the level parent goes at the end of the frame, as every destroyed
    // object does.
    void UnloadLevel();

    void Step(int frames = 1);
    // Queues a press and a release at a screen point (pixels, origin bottom left): the tap
    // lands in the next frame.
    void Tap(glm::vec2 screenPoint);

    engine::Runtime& runtime() { return runtime_; }
    engine::content::AssetDatabase& assets() { return assets_; }
    engine::GameObject* level() const { return level_.Get(); }

private:
    engine::GameObject* LevelParent() const;

    engine::Runtime& runtime_;
    std::unique_ptr<engine::content::AssetDatabase> ownAssets_;
    engine::content::AssetDatabase& assets_;
    engine::Ref<engine::GameObject> level_;
};
