/*
 * Builds the scene's injection container in Awake, binds the scene's objects into it and detaches
 * it in OnDestroy. In between, the scene's context pointer leads back here, and lookups by type go
 * through the container.
 */
#include "flow/GameSceneContext.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "feedback/PuzzleFeedback.h"
#include "flow/GameManagerFlow.h"
#include "services/save/SaveManager.h"

GameSceneContext* GameSceneContext::Of(const engine::Scene& scene) {
    // Null both for a scene without a context and for one whose context is of another type.
    return dynamic_cast<GameSceneContext*>(scene.context());
}

void GameSceneContext::Awake() {
    gameObject()->scene()->SetContext(this);
    container_ = std::make_unique<engine::inject::Container>();
    container_->Attach(gameObject()->runtime());
    if (installer) container_->Install(*installer);
    container_->BindInstance<IGameFlow>(std::make_shared<GameManagerFlow>());
    container_->BindInstance<IPuzzleFeedback>(std::make_shared<PuzzleFeedback>());
    if (Managers::GameManager* manager = gameManager.Get())
        container_->BindFromScene<Managers::GameManager>(manager);
    Managers::LevelManager* levels = levelManager.Get();
    if (levels) container_->BindFromScene<Managers::LevelManager>(levels);
    // Empty references and destroyed objects are skipped, so Bound answers null for a type nothing
    // else has bound.
    for (const engine::Ref<engine::Component>& object : sceneObjects)
        if (engine::Component* bound = object.Get()) container_->BindFromSceneAsItsType(*bound);
    // Built but not yet awake: the scene's objects exist before any of them wakes.
    for (const auto& root : gameObject()->scene()->roots())
        for (auto* save : root->GetComponentsInChildren<Vellmark::SaveManager::SaveManager>(true))
            save->levelManager = levels;
}

void GameSceneContext::OnDestroy() {
    // The container is null if Awake never ran.
    if (container_) container_->Detach();
}
