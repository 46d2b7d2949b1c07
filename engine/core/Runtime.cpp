#include "engine/core/Runtime.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"
#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

Runtime* g_current = nullptr;

std::vector<void (*)()>& StartupHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}

}  // namespace

Runtime::Runtime(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)), routines_(*this), delayed_(*this), previous_(g_current) {
    clockStart_ = clock_->Now();
    g_current = this;
    for (auto hook : StartupHooks())
        hook();
    scenes_ = std::make_unique<SceneManager>(*this);
}

Runtime::~Runtime() {
    quitting_ = true;
    scenes_->DestroyAll();
    systems_.clear();
    g_current = previous_;
}

Runtime& Runtime::Current() {
    if (!g_current) throw std::logic_error("no runtime is running");
    return *g_current;
}

Runtime* Runtime::TryCurrent() {
    return g_current;
}

void Runtime::AddStartupHook(void (*hook)()) {
    auto& hooks = StartupHooks();
    if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

template <class F>
void Runtime::Guarded(Behaviour& b, const char* call, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(call) + " of " + DottedTypeName(typeid(b)) + " on '" + b.name() +
                   "' failed: " + e.what());
    }
}

void Runtime::Awake(Behaviour& b) {
    if (b.awoken_) return;
    b.awoken_ = true;
    if (beforeAwake) beforeAwake(b);
    Guarded(b, "Awake", [&] { b.Awake(); });
}

void Runtime::Enable(Behaviour& b) {
    b.activeAndEnabled_ = true;
    if (b.started_) {
        AddToUpdate(b);
    } else if (!b.startScheduled_) {
        b.startScheduled_ = true;
        pendingStart_.push_back({Ref<Behaviour>(&b), time_.frameCount});
    }
    Guarded(b, "OnEnable", [&] { b.OnEnable(); });
}

void Runtime::Disable(Behaviour& b) {
    b.activeAndEnabled_ = false;
    RemoveFromUpdate(b);
    Guarded(b, "OnDisable", [&] { b.OnDisable(); });
}

void Runtime::DestroyCall(Behaviour& b) {
    Guarded(b, "OnDestroy", [&] { b.OnDestroy(); });
}

void Runtime::Forget(Behaviour& b) {
    RemoveFromUpdate(b);
}

void Runtime::DeferDestroy(Object& object, float delay) {
    double due = delay > 0.0f ? time_.time + delay : 0.0;
    pendingDestroy_.push_back({Ref<Object>(&object), due});
}

void Runtime::AddToUpdate(Behaviour& b) {
    if (b.updateSlot_ >= 0) return;
    b.updateSlot_ = static_cast<int>(updating_.size());
    updating_.push_back(&b);
    ++updateCount_;
}

void Runtime::RemoveFromUpdate(Behaviour& b) {
    if (b.updateSlot_ < 0) return;
    updating_[b.updateSlot_] = nullptr;
    b.updateSlot_ = -1;
    updateHoles_ = true;
    --updateCount_;
}

void Runtime::CompactUpdateList() {
    if (!updateHoles_) return;
    size_t out = 0;
    for (Behaviour* b : updating_) {
        if (!b) continue;
        b->updateSlot_ = static_cast<int>(out);
        updating_[out++] = b;
    }
    updating_.resize(out);
    updateHoles_ = false;
}

template <class F>
void Runtime::ForEachUpdating(F&& f) {
    size_t count = updating_.size();  // behaviours that join during the pass wait a frame
    for (size_t i = 0; i < count; ++i) {
        if (Behaviour* b = updating_[i]) f(*b);
    }
}

void Runtime::RunFixedSteps() {
    time_.fixedAccumulator += time_.deltaTime;
    float frameDelta = time_.deltaTime;
    while (time_.fixedAccumulator >= time_.fixedDeltaTime - 1e-7) {
        time_.fixedAccumulator -= time_.fixedDeltaTime;
        time_.inFixedStep = true;
        time_.deltaTime = time_.fixedDeltaTime;
        ForEachUpdating([&](Behaviour& b) { Guarded(b, "FixedUpdate", [&] { b.FixedUpdate(); }); });
        for (size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->FixedStep(time_.fixedDeltaTime);
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
}

void Runtime::RunStartPass() {
    std::vector<PendingStart> later;
    std::vector<PendingStart> now;
    now.swap(pendingStart_);
    for (PendingStart& p : now) {
        Behaviour* b = p.behaviour.Get();
        if (!b) continue;
        if (p.frame >= time_.frameCount) {  // became enabled during this frame
            later.push_back(std::move(p));
            continue;
        }
        b->startScheduled_ = false;
        if (!b->activeAndEnabled_ || b->started_) continue;
        b->started_ = true;
        Guarded(*b, "Start", [&] { b->Start(); });
        if (b->activeAndEnabled_ && !b->IsDestroyed()) AddToUpdate(*b);
    }
    // Behaviours enabled by a Start call also wait for the next frame.
    later.insert(later.end(), std::make_move_iterator(pendingStart_.begin()),
                 std::make_move_iterator(pendingStart_.end()));
    pendingStart_ = std::move(later);
}

void Runtime::Step(float frameDelta) {
    g_current = this;
    clock_->OnFrame(frameDelta);
    ++time_.frameCount;
    time_.unscaledDeltaTime = frameDelta;
    time_.deltaTime = std::min(frameDelta, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += frameDelta;
    time_.realtime = clock_->Now() - clockStart_;

    input_.BeginFrame();
    RunFixedSteps();
    RunStartPass();
    ForEachUpdating([&](Behaviour& b) { Guarded(b, "Update", [&] { b.Update(); }); });
    routines_.Tick();
    delayed_.Tick();
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->Timers();
    ForEachUpdating([&](Behaviour& b) { Guarded(b, "LateUpdate", [&] { b.LateUpdate(); }); });
    scenes_->UpdateLoads();
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->Render();
    EndOfFrame();
}

void Runtime::EndOfFrame() {
    std::vector<PendingDestroy> keep;
    std::vector<PendingDestroy> due;
    due.swap(pendingDestroy_);
    for (PendingDestroy& p : due) {
        if (!p.object) continue;
        if (p.due > 0.0 && p.due > time_.time + 1e-9) {
            keep.push_back(std::move(p));
            continue;
        }
        DestroyImmediate(p.object.Get());
    }
    // Destroy requests made by OnDestroy calls run at the end of the next frame.
    keep.insert(keep.end(), std::make_move_iterator(pendingDestroy_.begin()),
                std::make_move_iterator(pendingDestroy_.end()));
    pendingDestroy_ = std::move(keep);
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->EndOfFrame();
    scenes_->EndOfFrame();
    CompactUpdateList();
}

void Runtime::Quit() {
    if (quitting_) return;
    quitting_ = true;
    std::vector<Ref<Behaviour>> active;
    auto collect = [&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (Behaviour* b : o.GetComponents<Behaviour>())
            if (b->isActiveAndEnabled()) active.emplace_back(b);
    };
    scenes_->GetActiveScene().ForEachObject(collect);
    scenes_->DontDestroyScene().ForEachObject(collect);
    for (auto& ref : active)
        if (Behaviour* b = ref.Get())
            Guarded(*b, "OnApplicationQuit", [&] { b->OnApplicationQuit(); });
    scenes_->DestroyAll();
}

}  // namespace engine
