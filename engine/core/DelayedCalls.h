// Delayed calls of a behaviour's method by name, in game time or real time.
//
// Calls that fall due in the same frame run in the order of their due time, then in
// the order they were scheduled. A call still runs when its behaviour is disabled
// or its object inactive, and is dropped when the behaviour is destroyed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Behaviour;
class Runtime;

class DelayedCalls {
public:
    explicit DelayedCalls(Runtime& runtime) : runtime_(runtime) {}

    void Schedule(Behaviour& target, const std::string& method, float delay, float repeat = -1.0f);
    // A plain callback owned by `owner` (dropped with it), for engine and helper code.
    void Schedule(Behaviour& owner, std::function<void()> call, float delay, bool realtime);
    void Cancel(const Behaviour& target, const std::string* method);
    bool IsScheduled(const Behaviour& target, const std::string& method) const;
    void Tick();

private:
    struct Call {
        Ref<Behaviour> target;
        std::string method;
        std::function<void()> callback;
        double due = 0.0;
        double repeat = -1.0;
        bool realtime = false;
        uint64_t order = 0;
        bool cancelled = false;
    };
    void Run(Call& call);

    Runtime& runtime_;
    std::vector<Call> calls_;
    uint64_t nextOrder_ = 0;
};

}  // namespace engine
