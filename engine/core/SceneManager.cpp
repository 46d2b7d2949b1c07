#include "engine/core/SceneManager.h"

#include "engine/base/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

SceneManager::SceneManager(Runtime& runtime)
    : runtime_(runtime),
      active_(std::make_unique<Scene>(runtime, "Untitled", -1)),
      kept_(std::make_unique<Scene>(runtime, "DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() = default;

int SceneManager::AddToBuild(std::string name, Builder build) {
    build_.push_back({std::move(name), std::move(build)});
    return static_cast<int>(build_.size()) - 1;
}

const SceneManager::Entry* SceneManager::BuildEntry(int index) const {
    if (index < 0 || index >= static_cast<int>(build_.size())) return nullptr;
    return &build_[index];
}

void SceneManager::KeepAcrossLoads(GameObject& object) {
    if (object.parent()) {
        Log::Warning(
            "DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
        return;
    }
    if (object.scene() == kept_.get()) return;
    std::unique_ptr<GameObject> owned = object.scene()->RemoveRoot(&object);
    owned->SetScene(kept_.get());
    kept_->AddRoot(std::move(owned));
}

void SceneManager::LoadScene(int buildIndex) {
    if (!BuildEntry(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build list");
        return;
    }
    pendingLoad_ = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex = buildIndex;
    if (!BuildEntry(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build list");
        op->isDone = true;
        return op;
    }
    async_.push_back(op);
    return op;
}

void SceneManager::LoadSceneNow(int buildIndex) {
    if (!BuildEntry(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build list");
        return;
    }
    SwitchTo(buildIndex);
}

void SceneManager::UpdateLoads() {
    for (auto& op : async_) {
        if (!op->prepared) {
            op->prepared = true;
            op->progress = 0.9f;
        }
    }
}

void SceneManager::EndOfFrame() {
    // Only one switch per frame: the first background load that may activate, else a
    // synchronous request.
    for (auto it = async_.begin(); it != async_.end(); ++it) {
        std::shared_ptr<AsyncOperation> op = *it;
        if (op->prepared && op->allowSceneActivation) {
            async_.erase(it);
            SwitchTo(op->buildIndex);
            op->progress = 1.0f;
            op->isDone = true;
            return;
        }
    }
    if (pendingLoad_ >= 0) {
        int index = pendingLoad_;
        pendingLoad_ = -1;
        SwitchTo(index);
    }
}

void SceneManager::SwitchTo(int buildIndex) {
    active_->DestroyAll();
    const Entry& entry = build_[buildIndex];
    active_ = std::make_unique<Scene>(runtime_, entry.name, buildIndex);
    if (entry.build) entry.build(*active_);
    sceneLoaded.Invoke(*active_);
}

void SceneManager::DestroyAll() {
    active_->DestroyAll();
    kept_->DestroyAll();
    async_.clear();
    pendingLoad_ = -1;
}

}  // namespace engine
