// Small components, an asset and a record that exercise every kind of field in these tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/AssetRef.h"
#include "engine/content/CallbackList.h"
#include "engine/content/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace contenttest {

enum class Direction { Up, Down, Left, Right, Forward, Backward };

class Settings : public engine::content::Asset {
public:
    int levelNoToLoopFrom = 2;
    bool enabled = false;
    glm::vec4 tint{1.0f};
    std::shared_ptr<engine::content::Template> levelTemplate;
    std::shared_ptr<Settings> fallback;
    engine::content::AssetRef<engine::content::Template> laterTemplate;
};

class Tile;

class Screw : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> model;
    std::vector<engine::Ref<Tile>> blockers;
    void AddBlockerTile(Tile* tile) { blockers.emplace_back(tile); }
};

class Tile : public engine::Behaviour {
public:
    float moveSpeed = 0.0f;
    float movementDelay = 1.0f;
    Direction moveDirection = Direction::Up;
    glm::quat tilt{1.0f, 0.0f, 0.0f, 0.0f};
    std::string label;
    std::vector<engine::Ref<Screw>> screws;
    std::vector<engine::Ref<Tile>> blockers;
    engine::Ref<engine::GameObject> marker;
    std::shared_ptr<Settings> settings;  // from the file
    engine::content::AssetRef<Settings> laterSettings;
    std::shared_ptr<Settings> injected;  // from the container
    engine::Ref<Screw> sceneScrew;       // from the container

    // What Awake saw, to show fields are set before it runs.
    float speedAtAwake = -1.0f;
    bool injectedAtAwake = false;
    int awakeCount = 0;
    void Awake() override {
        speedAtAwake = moveSpeed;
        injectedAtAwake = injected != nullptr;
        ++awakeCount;
    }
    void AddBlockerTile(Tile* tile) {
        if (tile && tile != this) blockers.emplace_back(tile);
    }
};

class Checker : public engine::Behaviour {
public:
    int numberOfRays = 5;
    engine::content::CallbackList<Tile*> OnHitEvent;
};

// Methods with each argument kind, for constant arguments.
class Counter : public engine::Behaviour {
public:
    int total = 0;
    float amount = 0.0f;
    std::string text;
    engine::Object* object = nullptr;
    void Add(int n) { total += n; }
    void SetAmount(float f) { amount = f; }
    void SetText(std::string s) { text = std::move(s); }
    void Ping() { ++total; }
    void Pick(engine::Object* o) { object = o; }
    engine::content::CallbackList<> onFire;
    engine::content::CallbackList<int> onCount;
};

struct Effect {
    std::string id;
    bool useCustomScale = false;
    glm::vec3 scale{1.0f};
    glm::vec2 size{0.0f};
    std::shared_ptr<engine::content::Template> effectTemplate;
};

class EffectList : public engine::Behaviour {
public:
    std::vector<Effect> effects;
};

// Names every type above, as a library's registration function does for a program.
void RegisterContentTestTypes();

// A folder of content files that goes away with the test.
class TempContent {
public:
    TempContent();
    ~TempContent();
    void Write(const std::string& path, const std::string& text) const;
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace contenttest
