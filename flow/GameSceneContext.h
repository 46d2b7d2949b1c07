// GameSceneContext: the game scene's injection container. It sits on the scene's first
// object, so its Awake runs before any other in the scene: there it attaches a container to
// the runtime, installs the config installer, binds the board's game flow and feedback (the
// game manager and the feedback managers behind puzzle/'s interfaces) and the scene's game
// manager and level manager, so every marked field of the scene is filled before its receiver's
// Awake. The save manager's level manager (an interface the container cannot hand out) it fills
// itself.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/inject/Container.h"
#include "flow/ConfigInstaller.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"

class GameSceneContext : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    engine::inject::Container* container() { return container_.get(); }

    std::shared_ptr<ConfigInstaller> installer;
    engine::Ref<Managers::GameManager> gameManager;
    engine::Ref<Managers::LevelManager> levelManager;

private:
    std::unique_ptr<engine::inject::Container> container_;
};
