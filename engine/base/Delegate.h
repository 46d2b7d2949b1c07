// A callable that can be compared: a (target, member function) pair, a free function,
// or a lambda identified by the id it was given when it was wrapped.
//
// Listener lists need to remove "the same listener" again; std::function alone
// cannot tell two callables apart, so the delegate keeps the identity beside it.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <typeindex>
#include <typeinfo>

namespace engine {

template <class... Args>
class Delegate {
public:
    Delegate() = default;

    template <class T>
    Delegate(T* target, void (T::*method)(Args...))
        : target_(target),
          type_(typeid(T)),
          fn_([target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); }) {
        static_assert(sizeof(method) <= sizeof(key_));
        std::memcpy(key_.data(), &method, sizeof(method));
    }

    explicit Delegate(void (*function)(Args...)) : type_(typeid(void (*)(Args...))), fn_(function) {
        std::memcpy(key_.data(), &function, sizeof(function));
    }

    // A lambda: its identity is `id`, which the caller keeps to remove it again.
    static Delegate FromLambda(std::function<void(Args...)> fn, const void* id) {
        Delegate d;
        d.target_ = id;
        d.type_ = typeid(Delegate);
        d.fn_ = std::move(fn);
        return d;
    }

    void operator()(Args... args) const { fn_(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    const void* Target() const { return target_; }

    bool operator==(const Delegate& other) const {
        return target_ == other.target_ && type_ == other.type_ && key_ == other.key_;
    }

private:
    const void* target_ = nullptr;
    std::type_index type_ = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> key_{};
    std::function<void(Args...)> fn_;
};

}  // namespace engine
