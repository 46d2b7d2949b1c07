// Timed routines written as C++20 coroutines, owned by a behaviour.
//
//     Routine Blink() {
//         for (;;) {
//             co_await WaitForSeconds{0.5f};        // game time
//             co_await WaitForSecondsRealtime{1};   // real time, ignores the time scale
//             co_await NextFrame{};
//             co_await WaitUntil{[this] { return ready; }};
//         }
//     }
//     StartCoroutine(Blink());
//
// StartCoroutine runs the routine at once up to its first wait; afterwards the
// runtime resumes it in the frame's routine pass once its wait is over. A routine
// stops when its behaviour's object is deactivated or destroyed, or on StopCoroutine.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <variant>

namespace engine {

struct NextFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};

using RoutineId = uint64_t;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What the routine waits for; scheduled times are filled in by the scheduler.
    struct Wait {
        enum class Kind { None, NextFrame, Scaled, Real, Condition };
        Kind kind = Kind::None;
        double seconds = 0.0;  // duration asked for
        double until = 0.0;    // absolute time on the matching clock
        uint64_t frame = 0;    // frame in which the wait began
        std::function<bool()> condition;
    };

    static Wait MakeWait(Wait::Kind kind, double seconds) {
        Wait w;
        w.kind = kind;
        w.seconds = seconds;
        return w;
    }

    struct promise_type {
        Wait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame) {
            wait = MakeWait(Wait::Kind::NextFrame, 0.0);
            return {};
        }
        std::suspend_always await_transform(WaitForSeconds w) {
            wait = MakeWait(Wait::Kind::Scaled, w.seconds);
            return {};
        }
        std::suspend_always await_transform(WaitForSecondsRealtime w) {
            wait = MakeWait(Wait::Kind::Real, w.seconds);
            return {};
        }
        std::suspend_always await_transform(WaitUntil w) {
            wait = MakeWait(Wait::Kind::Condition, 0.0);
            wait.condition = std::move(w.condition);
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace engine
