/*
 * Keeps one list of pending calls, by method name or as callbacks, and runs the due ones on each
 * Tick. Schedule appends with a rising order number, Cancel only marks entries, and Tick erases
 * them at its end. So the list stays sorted by order while running calls schedule or cancel
 * others, which the search in Tick relies on.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/Runtime.h"

namespace engine {

void DelayedCalls::Schedule(Behaviour& target, const std::string& method, float delay,
                            float repeat) {
    Call call;
    call.target = Ref<Behaviour>(&target);
    call.method = method;
    call.due = runtime_.time().time + std::max(0.0f, delay);
    call.repeat = repeat;
    call.order = nextOrder_++;
    calls_.push_back(std::move(call));
}

void DelayedCalls::Schedule(Behaviour& owner, std::function<void()> callback, float delay,
                            bool realtime) {
    Call call;
    call.target = Ref<Behaviour>(&owner);
    call.callback = std::move(callback);
    call.realtime = realtime;
    call.due = (realtime ? runtime_.time().realtime : runtime_.time().time) + std::max(0.0f, delay);
    call.order = nextOrder_++;
    calls_.push_back(std::move(call));
}

void DelayedCalls::Cancel(const Behaviour& target, const std::string* method) {
    for (Call& c : calls_) {
        // Callbacks are passed over, so CancelInvoke leaves them pending. A null method matches
        // every named call of the target.
        if (c.target == &target && !c.callback && (!method || c.method == *method))
            c.cancelled = true;
    }
}

bool DelayedCalls::IsScheduled(const Behaviour& target, const std::string& method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.target == &target && !c.callback && c.method == method;
    });
}

void DelayedCalls::Run(Call& call) {
    Behaviour* target = call.target.Get();
    if (call.callback) {
        call.callback();
        return;
    }
    // The name is looked up at each run, so an unknown one is reported when the call falls due,
    // not when it is scheduled.
    const MethodInfo* info = MethodRegistry::Instance().Find(*target, call.method);
    if (!info) {
        Log::Error("Trying to Invoke method: " + DottedTypeName(typeid(*target)) + "." +
                   call.method + " couldn't be called.");
        return;
    }
    info->call(*target, MethodArg{});
}

void DelayedCalls::Tick() {
    const Time::State& t = runtime_.time();
    // Pick what is due now; calls scheduled while running wait at least until next frame.
    std::vector<size_t> due;
    for (size_t i = 0; i < calls_.size(); ++i) {
        const Call& c = calls_[i];
        double now = c.realtime ? t.realtime : t.time;
        if (!c.cancelled && c.due <= now + 1e-9) due.push_back(i);
    }
    std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
        if (calls_[a].due != calls_[b].due) return calls_[a].due < calls_[b].due;
        return calls_[a].order < calls_[b].order;
    });
    std::vector<uint64_t> orders;
    for (size_t i : due)
        orders.push_back(calls_[i].order);
    for (uint64_t order : orders) {
        // The list stays in the order calls were scheduled (appended, erased in place), so a
        // call is found by halving: a board schedules one per tile, all due in one frame.
        auto it = std::lower_bound(calls_.begin(), calls_.end(), order,
                                   [](const Call& c, uint64_t o) { return c.order < o; });
        // A call that ran earlier in this pass may have cancelled this one, so the mark is read
        // again.
        if (it == calls_.end() || it->order != order || it->cancelled) continue;
        if (!it->target) {
            it->cancelled = true;
            continue;
        }
        // The next time counts from the due time, not from now, so late frames cause no drift: due
        // 1.0 with repeat 0.5, run at 1.2, is next due at 1.5. Updating before the run also lets
        // the method cancel its own repeats, and makes IsScheduled false inside a single call.
        if (it->repeat > 0.0) {
            it->due += it->repeat;
        } else {
            it->cancelled = true;
        }
        Call copy = *it;  // the list may change while the call runs
        Run(copy);
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [](const Call& c) { return c.cancelled || !c.target; }),
                 calls_.end());
}

}  // namespace engine
