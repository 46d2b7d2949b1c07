// GameSceneContext: the game scene's injection container. It sits on the scene's first
// object, so its Awake runs before any other in the scene: there it attaches a container to
// the runtime, installs the config installer, binds the board's game flow and feedback (the
// game manager and the feedback managers behind puzzle/'s interfaces) and the scene's game
// manager and level manager, so every marked field of the scene is filled before its receiver's
// Awake. The save manager's level manager (an interface the container cannot hand out) it fills
// itself.
//
// It is its scene's context: the program reaches the scene's objects it needs (the next-level
// button, the won panel, the developer tools) through it, bound from `sceneObjects` under
// their own types, instead of searching the scene for them.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/inject/Container.h"
#include "flow/ConfigInstaller.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"

class GameSceneContext : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    // The context of `scene`, or null when it has none (the boot and loading scenes).
    static GameSceneContext* Of(const engine::Scene& scene);

    engine::inject::Container* container() { return container_.get(); }
    // The scene object bound under T, or null (none bound, or destroyed since).
    template <class T>
    T* Bound() {
        return container_ ? container_->ResolveObject<T>() : nullptr;
    }
    // The object bound under T in the context of the runtime's active scene, while it is
    // active in the hierarchy (what a look at the scene would see), else null.
    template <class T>
    static T* ActiveBound(engine::Runtime& runtime) {
        GameSceneContext* context = Of(runtime.scenes().GetActiveScene());
        T* object = context ? context->Bound<T>() : nullptr;
        return object && object->gameObject()->activeInHierarchy() ? object : nullptr;
    }

    std::shared_ptr<ConfigInstaller> installer;
    engine::Ref<Managers::GameManager> gameManager;
    engine::Ref<Managers::LevelManager> levelManager;
    std::vector<engine::Ref<engine::Component>> sceneObjects;

private:
    std::unique_ptr<engine::inject::Container> container_;
};
