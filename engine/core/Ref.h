// Ref<T>: a weak handle to a scene object or component.
//
// A Ref to a destroyed object compares equal to none (`ref == nullptr`, `!ref`),
// and dereferencing it throws MissingReferenceError instead of touching freed
// memory. Game code keeps Refs across frames, never raw pointers.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class MissingReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : anchor_(object ? object->Anchor() : nullptr), ptr_(object) {}

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return anchor_ && anchor_->target ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    // What the reference holds on to, alive or not: the same for every Ref to one object.
    const ObjectAnchor* anchor() const { return anchor_.get(); }

    void Reset() {
        anchor_.reset();
        ptr_ = nullptr;
    }

private:
    T* Checked() const {
        T* p = Get();
        if (!p) throw MissingReferenceError("the object behind this reference has been destroyed");
        return p;
    }

    std::shared_ptr<ObjectAnchor> anchor_;
    T* ptr_ = nullptr;
};

// A Ref from a raw pointer of a derived or base type, checked with dynamic_cast.
template <class T, class U>
Ref<T> RefCast(U* object) {
    return Ref<T>(dynamic_cast<T*>(object));
}

}  // namespace engine
