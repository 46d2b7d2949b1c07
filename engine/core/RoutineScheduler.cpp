/*
 * Holds the suspended coroutine frames of behaviours and resumes each one when its wait is over.
 * Start and Tick both go through RunOnce, which runs a routine to its next wait and then either
 * arms that wait or finishes the entry. Finish only marks an entry as stopped; Compact removes it
 * later, so that Tick can walk the list by index while routines start and stop.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    // A coroutine handle does not own its frame, so those still suspended are destroyed by hand.
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
}

RoutineId RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    // Ids begin at 1, so 0 means nothing was started. On these early returns the routine argument
    // still owns its frame and destroys it without running the body.
    if (!routine) return 0;
    if (!owner.gameObject()->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the the game object '" + owner.name() +
                   "' is inactive!");
        return 0;
    }
    RoutineId id = nextId_++;
    entries_.push_back(Entry{id, &owner, Ref<Behaviour>(&owner), routine.Release()});
    ++owner.routineCount_;
    // Run to the first wait now, as engines do.
    RunOnce(entries_.size() - 1);
    // Tick holds indices into entries_ during a pass, so removal is left to the end of it.
    if (!ticking_) Compact();
    return id;
}

void RoutineScheduler::Finish(Entry& entry) {
    if (entry.stopped) return;
    entry.stopped = true;
    // The raw owner pointer may be used only while ownerRef still leads somewhere.
    if (entry.ownerRef) --entry.owner->routineCount_;
    // A routine that stops itself (or destroys its owner) is still on the stack: its
    // frame goes after it has suspended.
    if (entry.id != running_ && entry.handle) {
        entry.handle.destroy();
        entry.handle = {};
    }
}

void RoutineScheduler::Compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return e.stopped && !e.handle; }),
                   entries_.end());
}

void RoutineScheduler::Stop(RoutineId id) {
    for (Entry& e : entries_)
        if (e.id == id && !e.stopped) Finish(e);
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    for (Entry& e : entries_)
        if (e.owner == &owner && !e.stopped) Finish(e);
}

// Counts the wait from the moment the routine suspended: WaitForSeconds{0.5f} armed at time 2.0 is
// due at 2.5.
void RoutineScheduler::Arm(Routine::Wait& wait) const {
    const Time::State& t = runtime_.time();
    wait.frame = t.frameCount;
    if (wait.kind == Routine::Wait::Kind::Scaled) wait.until = t.time + wait.seconds;
    if (wait.kind == Routine::Wait::Kind::Real) wait.until = t.realtime + wait.seconds;
}

bool RoutineScheduler::Due(const Routine::Wait& wait) const {
    const Time::State& t = runtime_.time();
    switch (wait.kind) {
        case Routine::Wait::Kind::None:
        case Routine::Wait::Kind::NextFrame:
            // Strictly later: a NextFrame begun in frame 10's Update is not due in frame 10's
            // routine pass, but in frame 11's.
            return t.frameCount > wait.frame;
        case Routine::Wait::Kind::Scaled:
            return t.time >= wait.until - 1e-9;
        case Routine::Wait::Kind::Real:
            return t.realtime >= wait.until - 1e-9;
        case Routine::Wait::Kind::Condition:
            return !wait.condition || wait.condition();
    }
    return true;
}

void RoutineScheduler::RunOnce(size_t index) {
    RoutineId id = entries_[index].id;
    Routine::Handle h = entries_[index].handle;
    // A body may start another routine, which nests a second RunOnce inside this one, so the outer
    // id is put back afterwards.
    RoutineId outer = running_;
    running_ = id;
    h.resume();
    running_ = outer;
    // The list may have grown meanwhile; find the entry again.
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; });
    Entry& entry = *it;
    // The promise stored what the body threw; it is logged and ends this routine alone.
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& e) {
            Log::Error(std::string("Routine failed: ") + e.what());
        } catch (...) {
            Log::Error("Routine failed with an unknown error");
        }
        Finish(entry);
    } else if (h.done()) {
        Finish(entry);
    } else {
        Arm(h.promise().wait);
    }
    // A body that stopped itself was marked during resume and kept its frame, which has suspended
    // by now and can go.
    if (entry.stopped && entry.handle) {
        entry.handle.destroy();
        entry.handle = {};
    }
}

void RoutineScheduler::Tick() {
    ticking_ = true;
    size_t count = entries_.size();  // routines started during the pass wait for next frame
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].stopped) continue;
        // An inactive owner ends the routine for good rather than pausing it.
        if (!entries_[i].ownerRef || !entries_[i].owner->gameObject()->activeInHierarchy()) {
            Finish(entries_[i]);
            continue;
        }
        if (Due(entries_[i].handle.promise().wait)) RunOnce(i);
    }
    ticking_ = false;
    Compact();
}

}  // namespace engine
