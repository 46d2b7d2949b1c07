// Scene: a set of root objects, loaded from the build list or kept across loads.
//
// A scene may carry a context: the component that holds its own bindings (its injection
// container), set by that component when it wakes. The program reaches the scene's objects
// through it instead of searching the scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class Runtime;

class Scene {
public:
    Scene(Runtime& runtime, std::string name, int buildIndex);
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    Runtime& runtime() const { return runtime_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // Null when the scene has none, or it has been destroyed.
    Component* context() const { return context_.Get(); }
    void SetContext(Component* context) { context_ = context; }

    // Visits every object of the scene depth first (roots in order, parents first).
    template <class F>
    void ForEachObject(F&& visit) const {
        for (const auto& root : roots_)
            Visit(*root, visit);
    }

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class Runtime;

    template <class F>
    static void Visit(GameObject& object, F& visit) {
        visit(object);
        for (size_t i = 0; i < object.children().size(); ++i)
            Visit(*object.children()[i], visit);
    }
    void AddRoot(std::unique_ptr<GameObject> object, int index = -1);
    std::unique_ptr<GameObject> RemoveRoot(GameObject* object);
    int RootIndex(const GameObject* object) const;
    void DestroyAll();

    Runtime& runtime_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    Ref<Component> context_;
};

}  // namespace engine
