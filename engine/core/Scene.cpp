/*
 * Owns a scene's root objects as an ordered list: GameObjects enter through AddRoot and leave
 * through RemoveRoot, each of which transfers ownership.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::Scene(Runtime& runtime, std::string name, int buildIndex)
    : runtime_(runtime), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

// A negative index appends and one past the end is clamped: with 3 roots, both -1 and 50 insert at
// 3.
void Scene::AddRoot(std::unique_ptr<GameObject> object, int index) {
    size_t at = index < 0 ? roots_.size() : std::min(static_cast<size_t>(index), roots_.size());
    object->scene_ = this;
    roots_.insert(roots_.begin() + at, std::move(object));
}

std::unique_ptr<GameObject> Scene::RemoveRoot(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [&](const auto& r) { return r.get() == object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

int Scene::RootIndex(const GameObject* object) const {
    for (size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == object) return static_cast<int>(i);
    return -1;
}

// The loop ends only because DestroyImmediate takes the object out of roots_; callbacks may add
// roots, which go too.
void Scene::DestroyAll() {
    // Last root first, so that indexes of the others stay put while callbacks run.
    while (!roots_.empty())
        DestroyImmediate(roots_.back().get());
}

}  // namespace engine
