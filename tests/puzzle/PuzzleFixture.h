// A small board built in code: a perspective camera at z = -20 looking +z, tiles on layer 8
// tagged "Tile" lying between z = 0 and z = 0.25, and screws on layer 9 sitting on z = 0
// with their axis toward the camera and a trigger reaching into the tiles beneath, all under
// one root that carries the board model, as a level's pieces lie under its root.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameEventHub.h"
#include "engine/base/Event.h"
#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/collision/Collider.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/haptics/HapticDevice.h"
#include "engine/inject/Container.h"
#include "feedback/HapticManager.h"
#include "feedback/PuzzleFeedback.h"
#include "flow/GameManagerFlow.h"
#include "puzzle/BoardModel.h"
#include "puzzle/FrontChecker.h"
#include "puzzle/InputController.h"
#include "puzzle/LevelCompleteChecker.h"
#include "puzzle/ScrewController.h"
#include "puzzle/TileController.h"
#include "services/save/SaveManager.h"

namespace puzzletest {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kTileLayer = 8;
constexpr int kScrewLayer = 9;
constexpr int kTileMask = 1 << kTileLayer;
constexpr int kTapMask = (1 << kTileLayer) | (1 << kScrewLayer);

inline int Frames(float seconds) {
    return static_cast<int>(std::lround(seconds / kDt));
}

// Subscribes a lambda to an event for the lifetime of the scope.
template <class... Args>
class Listen {
public:
    Listen(engine::Event<Args...>& event, std::function<void(Args...)> fn)
        : event_(event), delegate_(engine::Delegate<Args...>::FromLambda(std::move(fn), this)) {
        event_.AddListener(delegate_);
    }
    ~Listen() { event_.RemoveListener(delegate_); }
    Listen(const Listen&) = delete;
    Listen& operator=(const Listen&) = delete;

private:
    engine::Event<Args...>& event_;
    engine::Delegate<Args...> delegate_;
};

// Every TileRemovedEvent in order, with what the tile said about itself while it was raised.
struct RemovalLog {
    struct Entry {
        std::string name;
        bool isRemovedDuringEvent;
        uint64_t frame;
    };
    std::vector<Entry> entries;
    Listen<TileController*> listen{
        GameEventHub::TileRemovedEvent, [this](TileController* t) {
            entries.push_back({t->name(), t->IsRemoved(), engine::Time::frameCount()});
        }};
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : entries)
            out.push_back(e.name);
        return out;
    }
};

struct ClickLog {
    std::vector<ScrewController*> screws;
    Listen<ScrewController*> listen{GameEventHub::ClickedScrewEvent,
                                    [this](ScrewController* s) { screws.push_back(s); }};
};

struct TileSpec {
    glm::vec3 position{0.0f};
    glm::vec3 size{3.0f, 0.9f, 0.25f};
    FrontChecker::DirectionEnum direction = FrontChecker::DirectionEnum::Right;
    float moveSpeed = 10.0f;
    float movementDelay = 1.0f;
};

class PuzzleWorld : public ::testing::Test {
protected:
    PuzzleWorld() {
        engine::haptics::SetDevice(haptics);
        // What the game scene binds: the board's feedback and its way to the game manager.
        container.Attach(runtime);
        container.BindInstance<IGameFlow>(std::make_shared<GameManagerFlow>());
        container.BindInstance<IPuzzleFeedback>(std::make_shared<PuzzleFeedback>());
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -20});
        camera = cam->AddComponent<engine::Camera>();
        camera->fieldOfView = 40.0f;
        camera->farClipPlane = 100.0f;
        boardRoot = engine::GameObject::Create("Board");
        board = boardRoot->AddComponent<BoardModel>();
    }
    ~PuzzleWorld() override {
        container.Detach();
        engine::haptics::SetDevice(nullptr);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            runtime.Step(kDt);
    }
    void Wait(float seconds) { Step(Frames(seconds)); }
    // Past the screws' contact windows and every first-frame ray check.
    void Settle() { Wait(0.3f); }

    // A haptic manager that knows the "Screw" preset, so every accepted tap records one. It
    // reads the player's vibration choice, so it plays on a scratch store, not the player's.
    void AddHaptics() {
        Vellmark::SaveManager::SaveManager::UseScratchStore();
        auto settings = std::make_shared<VellmarkHapticManager::HapticSettings>();
        VellmarkHapticManager::HapticData screw;
        screw.hapticName = "Screw";
        screw.hapticType = engine::haptics::HapticTypes::LightImpact;
        settings->hapticData = {screw};
        VellmarkHapticManager::HapticManager::I().hapticSettings = settings;
    }
    InputController* AddInput(int mask = kTapMask) {
        auto* input = engine::GameObject::Create("Input")->AddComponent<InputController>();
        input->layerMask = mask;
        return input;
    }
    // Must come before the tiles: they register on their first frame.
    LevelCompleteChecker* AddChecker() {
        return engine::GameObject::Create("Checker")->AddComponent<LevelCompleteChecker>();
    }

    TileController* Tile(const std::string& name, TileSpec desc = {},
                         engine::Transform* parent = nullptr) {
        engine::GameObject* go =
            engine::GameObject::Create(name, parent ? parent : boardRoot->transform());
        go->SetTag("Tile");
        go->SetLayer(kTileLayer);
        go->transform()->SetLocalPosition(desc.position);
        auto* collider = go->AddComponent<engine::BoxCollider>();
        collider->center = {0, 0, desc.size.z / 2};
        collider->size = desc.size;
        collider->Refresh();
        auto* tile = go->AddComponent<TileController>();
        tile->moveDirection = desc.direction;
        tile->moveSpeed = desc.moveSpeed;
        tile->movementDelay = desc.movementDelay;
        return tile;
    }
    TileController* TileAt(const std::string& name, glm::vec3 position) {
        TileSpec desc;
        desc.position = position;
        return Tile(name, desc);
    }

    // Sits on z = 0; its trigger reaches 1.2 units into +z, through whatever lies beneath.
    ScrewController* Screw(const std::string& name, glm::vec3 position) {
        engine::GameObject* go = engine::GameObject::Create(name, boardRoot->transform());
        go->SetLayer(kScrewLayer);
        go->transform()->SetPosition(position);
        go->transform()->SetLocalEulerAngles({-90, 0, 0});
        go->AddComponent<engine::Rigidbody>();
        auto* head = go->AddComponent<engine::SphereCollider>();
        head->center = {0, 0.06f, 0};
        head->radius = 0.3f;
        head->Refresh();
        auto* reach = go->AddComponent<engine::BoxCollider>();
        reach->isTrigger = true;
        reach->center = {0, -0.61f, 0};
        reach->size = {0.2f, 1.2f, 0.2f};
        reach->Refresh();
        engine::GameObject* model = engine::GameObject::Create("Model", go->transform());
        auto* screw = go->AddComponent<ScrewController>();
        screw->model = model->transform();
        screw->colliders_ = {engine::Ref<engine::Collider>(head),
                             engine::Ref<engine::Collider>(reach)};
        return screw;
    }

    glm::vec2 ScreenPointOf(const engine::GameObject* go) const {
        return glm::vec2(camera->WorldToScreenPoint(go->transform()->position()));
    }
    void Tap(glm::vec2 screenPoint) {
        runtime.input().PointerDown(screenPoint);
        runtime.input().PointerUp(screenPoint);
        Step();
    }
    void TapObject(const engine::Component* c) { Tap(ScreenPointOf(c->gameObject())); }

    int HapticCount() const { return static_cast<int>(haptics->calls.size()); }
    static bool Gone(const engine::Ref<engine::GameObject>& go) { return !go; }

    engine::ScopedLogCapture log;  // keeps the game's info lines out of the output
    engine::Runtime runtime;
    engine::inject::Container container;
    engine::Camera* camera = nullptr;
    engine::GameObject* boardRoot = nullptr;
    BoardModel* board = nullptr;
    std::shared_ptr<engine::haptics::RecordingHapticDevice> haptics =
        std::make_shared<engine::haptics::RecordingHapticDevice>();
};

}  // namespace puzzletest
