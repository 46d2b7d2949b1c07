// Runtime: the frame loop and the owner of scenes, time, input and engine systems.
//
// One Step(frameDelta) runs one frame, in this order:
//   1. Input: this frame's edges are computed from the queued events.
//   2. Fixed steps: while the accumulated scaled time holds a fixedDeltaTime:
//      FixedUpdate of the started behaviours, then each system's FixedStep
//      (the physics step and its contact calls).
//   3. Start pass: Start of behaviours that became enabled before this frame.
//   4. Each system's BeforeUpdate (the frame's press picked), then Update.
//   5. Routines, then delayed calls, then each system's Timers (tweens).
//   6. LateUpdate.
//   7. Each system's Render (the renderer and the debug overlay; none headless).
//   8. End of frame: deferred destruction, then a requested scene switch.
//
// Update, LateUpdate and FixedUpdate each walk a list of their own, holding only the
// behaviours that override the call, in the order they joined the frame loop.
//
// There is one current runtime at a time (the last one constructed). Components reach their
// runtime through their object (gameObject()->runtime()); Current() is for the program's
// composition root, tests and the singletons' accessor, which names no object (and for the
// forms of GameObject::Create, Time, Camera::main, Physics and the tweens that name none).
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/BehaviourCall.h"
#include "engine/core/CachedCast.h"
#include "engine/core/Clock.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

class Behaviour;

// An engine service driven by the frame loop (physics, tweens, rendering, audio).
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    virtual void FixedStep(float /*dt*/) {}
    virtual void BeforeUpdate() {}
    virtual void Timers() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
};

class Runtime {
public:
    explicit Runtime(std::unique_ptr<Clock> clock = std::make_unique<SteppedClock>());
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent();

    void Step(float frameDelta);
    // OnApplicationQuit on every active behaviour, then every object is destroyed.
    void Quit();
    bool quitting() const { return quitting_; }

    Time::State& time() { return time_; }
    Input& input() { return input_; }
    SceneManager& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return routines_; }
    DelayedCalls& delayedCalls() { return delayed_; }
    Clock& clock() { return *clock_; }

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_)
            if (auto* t = CachedCast<T>(s.get())) return t;
        return nullptr;
    }
    // Every system that is a T, in the order they were added.
    template <class T>
    std::vector<T*> GetSystems() const {
        std::vector<T*> found;
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) found.push_back(t);
        return found;
    }

    // Runs before each component's Awake (the injection container fills fields here).
    std::function<void(Component&)> beforeAwake;

    // Functions run at the start of every runtime, before any scene (singleton resets).
    static void AddStartupHook(void (*hook)());

    // Lifecycle plumbing used by GameObject and Behaviour.
    void Awake(Behaviour& b);
    void Enable(Behaviour& b);
    void Disable(Behaviour& b);
    void DestroyCall(Behaviour& b);
    void DeferDestroy(Object& object, float delay);
    void Forget(Behaviour& b);  // memory is about to go
    // Started, active and enabled behaviours, whatever they override.
    size_t UpdateCount() const { return updateCount_; }
    // Behaviours the Update, LateUpdate or FixedUpdate pass calls (one of those bits).
    size_t CallCount(BehaviourCall call) const;

    // Grows whenever an object gains or loses a component, changes parent or is destroyed:
    // what is cached from the hierarchy (a collider's rigid body, its contact receivers)
    // holds while it stays the same.
    uint64_t HierarchyEpoch() const { return hierarchyEpoch_; }
    void HierarchyChanged() { ++hierarchyEpoch_; }

private:
    enum Pass { kUpdatePass, kLatePass, kFixedPass, kPassCount };
    // The behaviours one pass calls; null where one left, compacted at the end of the frame.
    struct PassList {
        std::vector<Behaviour*> items;
        size_t count = 0;
        bool holes = false;
    };

    template <class F>
    void Guarded(Behaviour& b, const char* call, F&& f);
    static void LogFailure(Behaviour& b, const char* call, const std::exception& e);
    void AddToUpdate(Behaviour& b);
    void RemoveFromUpdate(Behaviour& b);
    void CompactPassLists();
    void RunFixedSteps();
    void RunStartPass();
    template <class F>
    void RunPass(Pass pass, const char* call, F&& f);
    void EndOfFrame();

    std::unique_ptr<Clock> clock_;
    double clockStart_ = 0.0;
    Time::State time_;
    Input input_;
    std::unique_ptr<SceneManager> scenes_;
    RoutineScheduler routines_;
    DelayedCalls delayed_;
    std::vector<std::unique_ptr<RuntimeSystem>> systems_;

    PassList passes_[kPassCount];
    size_t updateCount_ = 0;
    uint64_t hierarchyEpoch_ = 0;
    struct PendingStart {
        Ref<Behaviour> behaviour;
        uint64_t frame;
    };
    std::vector<PendingStart> pendingStart_;
    struct PendingDestroy {
        Ref<Object> object;
        double due;  // game time; 0 means end of this frame
    };
    std::vector<PendingDestroy> pendingDestroy_;
    // The end of frame's work lists, kept with their room so that a destruction allocates
    // nothing once the lists have grown to a level's needs.
    std::vector<PendingDestroy> destroyDue_;
    std::vector<PendingDestroy> destroyKept_;
    bool quitting_ = false;
    Runtime* previous_ = nullptr;
};

}  // namespace engine
