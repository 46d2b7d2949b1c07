// Scenes by build index: loading, background loading, and finding objects.
//
// The build list maps an index to a scene name and a builder that fills a fresh
// scene with its objects (code now, files from content/ later). A load asked for
// during a frame happens at the end of that frame: every object of the loaded scenes
// is destroyed except those kept with DontDestroyOnLoad, then the new scene is built.
//
// A background load (LoadSceneAsync) prepares the scene and reports progress 0.9,
// then waits until allowSceneActivation is set; the switch happens at the end of the
// frame in which it is allowed, after which progress is 1 and isDone is true.
//
// Finding an active object of a type searches the active scene's objects depth first
// (roots in order, parents before children, components in order), then the objects
// kept across loads. Only objects active in the hierarchy are considered.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Scene.h"

namespace engine {

class AsyncOperation {
public:
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    int buildIndex = -1;
    bool prepared = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    struct Entry {
        std::string name;
        Builder build;
    };

    explicit SceneManager(Runtime& runtime);
    ~SceneManager();

    // The build list.
    int AddToBuild(std::string name, Builder build);
    int sceneCountInBuildSettings() const { return static_cast<int>(build_.size()); }
    const Entry* BuildEntry(int index) const;

    Scene& GetActiveScene() { return *active_; }
    Scene& DontDestroyScene() { return *kept_; }

    // Moves a root object into the scene that survives loads (DontDestroyOnLoad).
    void KeepAcrossLoads(GameObject& object);

    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Builds a scene at once (start-up, tests). Not during a frame's passes.
    void LoadSceneNow(int buildIndex);

    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        auto visit = [&](GameObject& o) {
            if (!found && o.activeInHierarchy()) found = o.GetComponent<T>();
        };
        active_->ForEachObject(visit);
        if (!found) kept_->ForEachObject(visit);
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        auto visit = [&](GameObject& o) {
            if (o.activeInHierarchy())
                for (T* t : o.GetComponents<T>())
                    out.push_back(t);
        };
        active_->ForEachObject(visit);
        kept_->ForEachObject(visit);
        return out;
    }

    Event<Scene&> sceneLoaded;

    // Called by the runtime.
    void UpdateLoads();  // after the frame's passes: background preparation
    void EndOfFrame();   // performs a pending switch
    void DestroyAll();   // quitting

private:
    void SwitchTo(int buildIndex);

    Runtime& runtime_;
    std::vector<Entry> build_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    int pendingLoad_ = -1;
    std::vector<std::shared_ptr<AsyncOperation>> async_;
};

}  // namespace engine
