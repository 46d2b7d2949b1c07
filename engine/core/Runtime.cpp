/*
 * Drives behaviours and systems through a frame and keeps the bookkeeping that lets them come and
 * go while it runs. Enable queues a behaviour for Start, RunStartPass starts it and enters it into
 * the pass lists, and RunPass walks those lists by index. Leaving a list only blanks a slot, and
 * EndOfFrame closes the gaps once no pass is running. Destruction requests likewise collect in a
 * list that EndOfFrame works through. Behaviour callbacks run under a catch that logs a
 * std::exception and carries on.
 */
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
constexpr size_t kDestroyListRoom = 64;

// A function-local static is built on first use, so hooks can be added from static initializers in
// any order.
std::vector<void (*)()>& StartupHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}

}  // namespace

// The initializer list saves the old g_current before the body replaces it, so runtimes can nest.
// Hooks already see this runtime through Current(), but scenes_ is still null, so they must not
// call scenes().
Runtime::Runtime(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)), routines_(*this), delayed_(*this), previous_(g_current) {
    clockStart_ = clock_->Now();
    g_current = this;
    for (auto hook : StartupHooks())
        hook();
    scenes_ = std::make_unique<SceneManager>(*this);
    // Room for a level's worth of timed destructions (puffs, tweens, flying screws).
    for (auto* list : {&pendingDestroy_, &destroyDue_, &destroyKept_})
        list->reserve(kDestroyListRoom);
}

// Objects go before the systems, and g_current is handed back last, so teardown callbacks can
// still reach both.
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

void Runtime::LogFailure(Behaviour& b, const char* call, const std::exception& e) {
    Log::Error(std::string(call) + " of " + DottedTypeName(typeid(b)) + " on '" + b.name() +
               "' failed: " + e.what());
}

// Only exceptions derived from std::exception stop here; anything else leaves the frame.
template <class F>
void Runtime::Guarded(Behaviour& b, const char* call, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        LogFailure(b, call, e);
    }
}

void Runtime::Awake(Behaviour& b) {
    if (b.awoken_) return;
    // Set before the calls, so a nested Awake request returns at once. beforeAwake runs outside
    // Guarded: if it throws, the exception reaches the caller and this behaviour's Awake is not
    // tried again.
    b.awoken_ = true;
    if (beforeAwake) beforeAwake(b);
    Guarded(b, "Awake", [&] { b.Awake(); });
}

void Runtime::Enable(Behaviour& b) {
    b.activeAndEnabled_ = true;
    if (b.started_) {
        AddToUpdate(b);
    } else if (!b.startScheduled_) {
        // The flag keeps one queue entry per behaviour: switching off and on again before Start
        // adds no second one and keeps the first frame number.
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
    // With game time 10, a delay of 5 gives 15; a zero or negative delay gives 0, the end of the
    // frame.
    double due = delay > 0.0f ? time_.time + delay : 0.0;
    pendingDestroy_.push_back({Ref<Object>(&object), due});
}

namespace {

// Indexed by Pass, so the order must match that enum.
constexpr BehaviourCall kPassCalls[] = {kCallUpdate, kCallLateUpdate, kCallFixedUpdate};

}  // namespace

size_t Runtime::CallCount(BehaviourCall call) const {
    for (int p = 0; p < kPassCount; ++p)
        if (kPassCalls[p] == call) return passes_[p].count;
    return 0;
}

void Runtime::AddToUpdate(Behaviour& b) {
    if (b.inFrameLoop_) return;
    b.inFrameLoop_ = true;
    // Counted even when the behaviour overrides none of the pass calls and so enters no list.
    ++updateCount_;
    for (int p = 0; p < kPassCount; ++p) {
        if (!(b.calls_ & kPassCalls[p])) continue;
        PassList& list = passes_[p];
        b.passSlots_[p] = static_cast<int>(list.items.size());
        list.items.push_back(&b);
        ++list.count;
    }
}

void Runtime::RemoveFromUpdate(Behaviour& b) {
    if (!b.inFrameLoop_) return;
    b.inFrameLoop_ = false;
    --updateCount_;
    for (int p = 0; p < kPassCount; ++p) {
        int& slot = b.passSlots_[p];
        if (slot < 0) continue;
        PassList& list = passes_[p];
        // Blanked, not erased: RunPass may be walking this list, and a shift would make it skip a
        // behaviour and falsify the other stored slots.
        list.items[slot] = nullptr;
        slot = -1;
        list.holes = true;
        --list.count;
    }
}

void Runtime::CompactPassLists() {
    for (int p = 0; p < kPassCount; ++p) {
        PassList& list = passes_[p];
        if (!list.holes) continue;
        size_t out = 0;
        for (Behaviour* b : list.items) {
            if (!b) continue;
            b->passSlots_[p] = static_cast<int>(out);
            // Writing in place works because out never overtakes the read position; the joining
            // order is kept.
            list.items[out++] = b;
        }
        list.items.resize(out);
        list.holes = false;
    }
}

// One try around the whole walk, not one per call: entering it again after a throw keeps
// the common path a plain loop of virtual calls.
template <class F>
void Runtime::RunPass(Pass pass, const char* call, F&& f) {
    std::vector<Behaviour*>& items = passes_[pass].items;
    size_t count = items.size();  // behaviours that join during the pass wait a frame
    size_t i = 0;
    while (i < count) {
        Behaviour* current = nullptr;
        try {
            for (; i < count; ++i) {
                // Indexed afresh each time, since a call may add behaviours and reallocate the
                // vector.
                current = items[i];
                if (current) f(*current);
            }
        } catch (const std::exception& e) {
            LogFailure(*current, call, e);
            // Steps past the behaviour that threw; otherwise the walk would call it again forever.
            ++i;
        }
    }
}

void Runtime::RunFixedSteps() {
    time_.fixedAccumulator += time_.deltaTime;
    float frameDelta = time_.deltaTime;
    // With a step of 0.02, a scaled delta of 0.05 runs two steps and leaves 0.01 for later frames.
    // The small tolerance keeps rounding from delaying a step that is due.
    while (time_.fixedAccumulator >= time_.fixedDeltaTime - 1e-7) {
        time_.fixedAccumulator -= time_.fixedDeltaTime;
        time_.inFixedStep = true;
        // During a step deltaTime reads as the fixed step; the frame's own value returns
        // afterwards for Update.
        time_.deltaTime = time_.fixedDeltaTime;
        RunPass(kFixedPass, "FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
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
        // Enabled in frame 7, a behaviour gets Start in frame 8.
        if (p.frame >= time_.frameCount) {  // became enabled during this frame
            later.push_back(std::move(p));
            continue;
        }
        // Cleared even if the behaviour is now disabled, so that its next Enable can queue it
        // again.
        b->startScheduled_ = false;
        if (!b->activeAndEnabled_ || b->started_) continue;
        // Set before Start, so a Start that throws is not repeated, and one that disables and
        // re-enables its behaviour goes through the started branch of Enable. The AddToUpdate
        // below then does nothing.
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
    // With several runtimes alive, the one being stepped becomes current.
    g_current = this;
    clock_->OnFrame(frameDelta);
    ++time_.frameCount;
    time_.unscaledDeltaTime = frameDelta;
    // The cap applies before the scale: a 0.4 frame with a maximum of 0.1 and scale 0.5 gives
    // 0.05, while unscaledTime still gains 0.4.
    time_.deltaTime = std::min(frameDelta, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += frameDelta;
    time_.realtime = clock_->Now() - clockStart_;

    input_.BeginFrame();
    RunFixedSteps();
    RunStartPass();
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->BeforeUpdate();
    RunPass(kUpdatePass, "Update", [](Behaviour& b) { b.Update(); });
    routines_.Tick();
    delayed_.Tick();
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->Timers();
    RunPass(kLatePass, "LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
    scenes_->UpdateLoads();
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->Render();
    EndOfFrame();
}

void Runtime::EndOfFrame() {
    // The swap leaves pendingDestroy_ empty, so requests made during destruction don't disturb the
    // loop over destroyDue_.
    destroyDue_.swap(pendingDestroy_);
    for (PendingDestroy& p : destroyDue_) {
        // Already gone, for instance through an earlier request for the same object.
        if (!p.object) continue;
        if (p.due > 0.0 && p.due > time_.time + 1e-9) {
            destroyKept_.push_back(std::move(p));
            continue;
        }
        DestroyImmediate(p.object.Get());
    }
    destroyDue_.clear();
    // Destroy requests made by OnDestroy calls run at the end of the next frame.
    destroyKept_.insert(destroyKept_.end(), std::make_move_iterator(pendingDestroy_.begin()),
                        std::make_move_iterator(pendingDestroy_.end()));
    pendingDestroy_.clear();
    pendingDestroy_.swap(destroyKept_);
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->EndOfFrame();
    scenes_->EndOfFrame();
    // Runs last, so gaps left by this frame's destructions and scene switch are closed too.
    CompactPassLists();
}

void Runtime::Quit() {
    if (quitting_) return;
    quitting_ = true;
    // Collected up front as weak handles, because a quit callback may destroy objects or change
    // the scene; those destroyed meanwhile are skipped.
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
