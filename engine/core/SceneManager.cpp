/*
 * Holds one active scene and one that survives loads, and turns load requests into a switch at a
 * fixed point of the frame. LoadScene only records an index in pendingLoad_, and LoadSceneAsync
 * queues an operation in async_. UpdateLoads advances the queued operations, then EndOfFrame
 * passes one prepared operation, or else the pending index, to SwitchTo. LoadSceneNow goes to
 * SwitchTo directly.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

// Both scenes exist from the start, so active_ and kept_ can be dereferenced before any load.
// Index -1 marks them as outside the build list, and BuildEntry(-1) is null.
SceneManager::SceneManager(Runtime& runtime)
    : runtime_(runtime),
      active_(std::make_unique<Scene>(runtime, "Untitled", -1)),
      kept_(std::make_unique<Scene>(runtime, "DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() = default;

int SceneManager::AddToBuild(std::string name, Builder build, Preparer prepare) {
    build_.push_back({std::move(name), std::move(build), std::move(prepare)});
    return static_cast<int>(build_.size()) - 1;
}

// The pointer goes into build_, so a later AddToBuild can invalidate it when the vector grows.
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
    // Taking the object out and adding it again could change its place among the roots.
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
    // The last request wins: LoadScene(2) followed by LoadScene(3) in one frame loads only 3.
    pendingLoad_ = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex = buildIndex;
    // Set before the index check, so a refused load can also be read through lastBackgroundLoad.
    lastAsync_ = op;
    if (!BuildEntry(buildIndex)) {
        op->error = "Scene with build index " + std::to_string(buildIndex) +
                    " couldn't be loaded because it is not in the build list";
        Log::Error(op->error);
        op->isDone = true;
        return op;
    }
    const Entry& entry = build_[buildIndex];
    if (entry.prepare) {
        // Without a preparer op->scene stays null, which later tells SwitchTo to build from the
        // entry.
        op->scene = std::make_unique<Scene>(runtime_, entry.name, buildIndex);
        op->preparation = entry.prepare();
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
    // Taken once for the whole loop, so several loads share the frame's budget instead of adding
    // theirs up.
    const auto start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < async_.size(); ++i) {
        // The index and this copy stay valid if the work below queues another load and async_
        // reallocates.
        std::shared_ptr<AsyncOperation> op = async_[i];
        if (op->prepared || op->isDone) continue;
        if (!op->preparation) {
            op->prepared = true;
            op->progress = 0.9f;
            continue;
        }
        // With a budget of 1000 and a SliceBudget of 400 microseconds the deadline is start + 400.
        // Taking the minimum first also keeps the default SliceBudget, the largest value, from
        // overflowing the sum.
        Prepare(*op, prepareBudget_.count() == 0
                         ? ScenePreparation::kOneStep
                         : start + std::min(prepareBudget_, op->preparation->SliceBudget()));
    }
    // A failed load is over: it leaves nothing behind and is not switched to.
    std::erase_if(async_, [](const std::shared_ptr<AsyncOperation>& op) { return op->isDone; });
}

void SceneManager::Prepare(AsyncOperation& op, std::chrono::steady_clock::time_point deadline) {
    // Objects made without a parent go into the scene being prepared.
    std::swap(active_, op.scene);
    bool finished = op.preparation->Advance(deadline);
    // Swapped back before the result is looked at: the failure path destroys op.scene, which until
    // here is the running scene.
    std::swap(active_, op.scene);
    // Never moves backwards; a preparation at 0.5 shows as 0.45.
    op.progress = std::max(op.progress, 0.9f * op.preparation->Progress());
    if (!finished) return;
    if (!op.preparation->Error().empty()) {
        op.error = op.preparation->Error();
        Log::Error("Scene '" + op.scene->name() + "' could not be loaded: " + op.error);
        op.scene->DestroyAll();
        op.scene.reset();
        op.preparation.reset();
        op.isDone = true;
        return;
    }
    op.prepared = true;
    op.progress = 0.9f;
}

void SceneManager::EndOfFrame() {
    // Only one switch per frame: the first background load that may activate, else a
    // synchronous request.
    for (auto it = async_.begin(); it != async_.end(); ++it) {
        std::shared_ptr<AsyncOperation> op = *it;
        if (op->prepared && op->allowSceneActivation) {
            // Erased before the switch, since code run by it may queue loads and invalidate the
            // iterator; op keeps the operation alive.
            async_.erase(it);
            SwitchTo(op->buildIndex, std::move(op->scene));
            if (op->preparation) {
                op->preparation->Activate();
                op->preparation.reset();
                // SwitchTo returns early for a prepared scene without raising this event, so it is
                // raised here, once the objects are active.
                sceneLoaded.Invoke(*active_);
            }
            op->progress = 1.0f;
            op->isDone = true;
            // A synchronous request made meanwhile stays in pendingLoad_ for a later frame.
            return;
        }
    }
    if (pendingLoad_ >= 0) {
        int index = pendingLoad_;
        // Cleared first, so a LoadScene called while the new scene is built is kept for the next
        // frame.
        pendingLoad_ = -1;
        SwitchTo(index);
    }
}

// A prepared scene becomes the active one as it is; its caller activates its objects.
void SceneManager::SwitchTo(int buildIndex, std::unique_ptr<Scene> prepared) {
    active_->DestroyAll();
    if (prepared) {
        active_ = std::move(prepared);
        return;
    }
    // Not checked here: callers have validated the index, and build_ only grows.
    const Entry& entry = build_[buildIndex];
    // Replaced before building, so objects the builder makes without a parent land in the new
    // scene.
    active_ = std::make_unique<Scene>(runtime_, entry.name, buildIndex);
    if (entry.build) entry.build(*active_);
    sceneLoaded.Invoke(*active_);
}

void SceneManager::DestroyAll() {
    active_->DestroyAll();
    kept_->DestroyAll();
    for (auto& op : async_) {
        op->preparation.reset();  // first: it may hold objects of its scene
        if (op->scene) op->scene->DestroyAll();
    }
    async_.clear();
    lastAsync_.reset();
    pendingLoad_ = -1;
}

}  // namespace engine
