// Scenes by build index: loading, background loading, and finding objects.
//
// The build list maps an index to a scene name and a builder that fills a fresh
// scene with its objects (code now, files from content/ later). A load asked for
// during a frame happens at the end of that frame: every object of the loaded scenes
// is destroyed except those kept with DontDestroyOnLoad, then the new scene is built.
//
// A background load (LoadSceneAsync) prepares the scene a slice per frame, after the
// frame's passes, into a scene of its own that nothing can find yet; progress follows the
// preparation from 0 up to 0.9 and stays there until allowSceneActivation is set. The switch
// happens at the end of the frame in which the preparation is done and activation allowed:
// then every Awake and OnEnable of the new scene runs, progress is 1 and isDone is true. A
// scene whose entry has no preparation is built at the switch, as a synchronous load is.
// A preparation that fails leaves nothing behind: the operation is done, its progress stays
// where it stopped and `error` names the file and the place.
//
// Finding an active object of a type searches the active scene's objects depth first
// (roots in order, parents before children, components in order), then the objects
// kept across loads. Only objects active in the hierarchy are considered; a search for one
// object stops at the first.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/CachedCast.h"
#include "engine/core/Scene.h"

namespace engine {

// Work that makes a scene ready before its switch, done on the main thread a slice at a
// time (it may hand work without live objects to a worker thread of its own). Objects it
// creates without a parent land in the scene being prepared, never in the active one.
class ScenePreparation {
public:
    virtual ~ScenePreparation() = default;
    // A deadline that asks for exactly one step, however long it takes (a budget of zero).
    static constexpr std::chrono::steady_clock::time_point kOneStep{};
    // One slice of work, ending by `deadline` (steady clock) where the work allows;
    // true once nothing is left to do (done or failed).
    virtual bool Advance(std::chrono::steady_clock::time_point deadline) = 0;
    // The most a slice of this work should take, from what it knows of its own size; the
    // scene manager's budget caps it.
    virtual std::chrono::microseconds SliceBudget() const {
        return std::chrono::microseconds::max();
    }
    virtual float Progress() const = 0;            // 0 to 1
    virtual const std::string& Error() const = 0;  // empty unless it failed
    // At the switch, with the prepared scene active: activates its objects.
    virtual void Activate() = 0;
};

class AsyncOperation {
public:
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
    std::string error;  // why the scene could not be loaded ("file: place: message")

private:
    friend class SceneManager;
    int buildIndex = -1;
    bool prepared = false;
    std::unique_ptr<Scene> scene;  // being prepared
    std::unique_ptr<ScenePreparation> preparation;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    using Preparer = std::function<std::unique_ptr<ScenePreparation>()>;
    struct Entry {
        std::string name;
        Builder build;
        Preparer prepare;  // for background loads; none builds at the switch
    };

    // The most time a frame gives background preparation (less where the preparation asks
    // for less); a slice ends at the first step past it. Zero does one step a frame (tests
    // count the steps).
    static constexpr std::chrono::microseconds kPrepareBudget{1000};
    void SetPrepareBudget(std::chrono::microseconds budget) { prepareBudget_ = budget; }

    explicit SceneManager(Runtime& runtime);
    ~SceneManager();

    // The build list.
    int AddToBuild(std::string name, Builder build, Preparer prepare = nullptr);
    int sceneCountInBuildSettings() const { return static_cast<int>(build_.size()); }
    const Entry* BuildEntry(int index) const;

    Scene& GetActiveScene() { return *active_; }
    Scene& DontDestroyScene() { return *kept_; }

    // Moves a root object into the scene that survives loads (DontDestroyOnLoad).
    void KeepAcrossLoads(GameObject& object);

    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // The background load asked for last, kept once it is over (with its error, if it
    // failed); null before any. The program follows a loading screen's progress through it.
    const std::shared_ptr<AsyncOperation>& lastBackgroundLoad() const { return lastAsync_; }
    // Builds a scene at once (start-up, tests). Not during a frame's passes.
    void LoadSceneNow(int buildIndex);

    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        auto visit = [&](GameObject& o) {
            if (!o.activeInHierarchy()) return false;
            for (const auto& c : o.components()) {
                T* t = CachedCast<T>(c.get());
                if (t && !c->IsDestroyed()) {
                    found = t;
                    return true;
                }
            }
            return false;
        };
        if (!VisitUntil(*active_, visit)) VisitUntil(*kept_, visit);
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        auto visit = [&](GameObject& o) {
            if (!o.activeInHierarchy()) return;
            for (const auto& c : o.components()) {
                T* t = CachedCast<T>(c.get());
                if (t && !c->IsDestroyed()) out.push_back(t);
            }
        };
        active_->ForEachObject(visit);
        kept_->ForEachObject(visit);
        return out;
    }

    Event<Scene&> sceneLoaded;

    // Called by the runtime.
    void UpdateLoads();  // after the frame's passes: a slice of background preparation
    void EndOfFrame();   // performs a pending switch
    void DestroyAll();   // quitting

private:
    // The scene's objects in ForEachObject's order until `visit` returns true; whether it did.
    template <class F>
    static bool VisitUntil(const Scene& scene, F& visit) {
        for (const auto& root : scene.roots())
            if (VisitUntil(*root, visit)) return true;
        return false;
    }
    template <class F>
    static bool VisitUntil(GameObject& object, F& visit) {
        if (visit(object)) return true;
        for (size_t i = 0; i < object.children().size(); ++i)
            if (VisitUntil(*object.children()[i], visit)) return true;
        return false;
    }

    void SwitchTo(int buildIndex, std::unique_ptr<Scene> prepared = nullptr);
    void Prepare(AsyncOperation& op, std::chrono::steady_clock::time_point deadline);

    Runtime& runtime_;
    std::vector<Entry> build_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    int pendingLoad_ = -1;
    std::chrono::microseconds prepareBudget_ = kPrepareBudget;
    std::vector<std::shared_ptr<AsyncOperation>> async_;
    std::shared_ptr<AsyncOperation> lastAsync_;
};

}  // namespace engine
