// Runs the timed routines of behaviours (see Routine.h) in the frame's routine pass.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;
class Runtime;

class RoutineScheduler {
public:
    explicit RoutineScheduler(Runtime& runtime) : runtime_(runtime) {}
    ~RoutineScheduler();

    RoutineId Start(Behaviour& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Behaviour& owner);
    void Tick();  // resumes every routine whose wait is over
    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        RoutineId id;
        Behaviour* owner;
        Ref<Behaviour> ownerRef;
        Routine::Handle handle;
        bool stopped = false;
    };

    void RunOnce(size_t index);
    void Compact();
    void Arm(Routine::Wait& wait) const;
    bool Due(const Routine::Wait& wait) const;
    void Finish(Entry& entry);

    Runtime& runtime_;
    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
    bool ticking_ = false;
    RoutineId running_ = 0;
};

}  // namespace engine
