// A listener list: the engine's event type.
//
// - Add appends; adding the same listener twice makes it run twice.
// - Remove drops every entry equal to the given listener; an absent one is ignored.
// - Invoke calls listeners in the order they were added, on the list as it stood
//   when the raise began: listeners added or removed meanwhile count from the next
//   raise. Raises may nest. Nothing is caught: a throwing listener stops the raise.
//
// The list is copy-on-write behind a shared pointer, so a raise in progress keeps
// the list it started with alive and unchanged while listeners edit the event. When no
// raise holds the list it is edited in place, so subscribing N listeners costs O(N).
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/base/Delegate.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = Delegate<Args...>;

    void AddListener(Listener listener) { Writable().push_back(std::move(listener)); }

    template <class T>
    void AddListener(T* target, void (T::*method)(Args...)) {
        AddListener(Listener(target, method));
    }

    void RemoveListener(const Listener& listener) {
        if (!list_ || std::find(list_->begin(), list_->end(), listener) == list_->end()) return;
        std::vector<Listener>& list = Writable();
        list.erase(std::remove(list.begin(), list.end(), listener), list.end());
    }

    template <class T>
    void RemoveListener(T* target, void (T::*method)(Args...)) {
        RemoveListener(Listener(target, method));
    }

    // Removes only the most recently added entry equal to `listener`, as a
    // multicast delegate's subtraction does.
    void RemoveLastListener(const Listener& listener) {
        if (!list_) return;
        auto it = std::find(list_->rbegin(), list_->rend(), listener);
        if (it == list_->rend()) return;
        auto index = std::distance(it, list_->rend()) - 1;
        std::vector<Listener>& list = Writable();
        list.erase(list.begin() + index);
    }

    void RemoveAllListeners() { list_.reset(); }

    void Invoke(Args... args) const {
        std::shared_ptr<const std::vector<Listener>> snapshot = list_;  // pins it while raising
        if (!snapshot) return;
        for (const Listener& listener : *snapshot)
            listener(args...);
    }

    size_t ListenerCount() const { return list_ ? list_->size() : 0; }
    bool HasListeners() const { return ListenerCount() > 0; }

private:
    // The list to edit: this event's own one, or a fresh copy while a raise (or a copy of
    // the event) still holds the current one.
    std::vector<Listener>& Writable() {
        if (!list_ || list_.use_count() > 1)
            list_ =
                std::make_shared<std::vector<Listener>>(list_ ? *list_ : std::vector<Listener>{});
        return *list_;
    }

    std::shared_ptr<std::vector<Listener>> list_;
};

}  // namespace engine
