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
// A removed entry is only marked, and the marked ones go once they are half the list:
// a board's teardown unsubscribes thousands of listeners from one event, and closing
// each gap at once moved the whole rest of the list every time.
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

    void AddListener(Listener listener) { Writable().push_back({std::move(listener), false}); }

    template <class T>
    void AddListener(T* target, void (T::*method)(Args...)) {
        AddListener(Listener(target, method));
    }

    void RemoveListener(const Listener& listener) {
        if (!list_) return;
        auto first = std::find_if(list_->begin(), list_->end(), Matching(listener));
        if (first == list_->end()) return;
        size_t from = static_cast<size_t>(first - list_->begin());
        std::vector<Entry>& list = Writable();
        for (size_t i = from; i < list.size(); ++i)
            if (Matching(listener)(list[i])) MarkRemoved(list[i]);
        CompactIfSparse();
    }

    template <class T>
    void RemoveListener(T* target, void (T::*method)(Args...)) {
        RemoveListener(Listener(target, method));
    }

    // Removes only the most recently added entry equal to `listener`, as a
    // multicast delegate's subtraction does.
    void RemoveLastListener(const Listener& listener) {
        if (!list_) return;
        auto it = std::find_if(list_->rbegin(), list_->rend(), Matching(listener));
        if (it == list_->rend()) return;
        auto index = std::distance(it, list_->rend()) - 1;
        MarkRemoved(Writable()[static_cast<size_t>(index)]);
        CompactIfSparse();
    }

    void RemoveAllListeners() {
        list_.reset();
        removed_ = 0;
    }

    void Invoke(Args... args) const {
        std::shared_ptr<const std::vector<Entry>> snapshot = list_;  // pins it while raising
        if (!snapshot) return;
        for (const Entry& entry : *snapshot)
            if (!entry.removed) entry.listener(args...);
    }

    size_t ListenerCount() const { return list_ ? list_->size() - removed_ : 0; }
    bool HasListeners() const { return ListenerCount() > 0; }

private:
    struct Entry {
        Listener listener;
        bool removed;
    };

    static auto Matching(const Listener& listener) {
        return [&listener](const Entry& e) { return !e.removed && e.listener == listener; };
    }

    void MarkRemoved(Entry& entry) {
        entry.removed = true;
        entry.listener = Listener();  // lets go of what the callable holds
        ++removed_;
    }

    void CompactIfSparse() {
        if (removed_ * 2 <= list_->size()) return;
        std::erase_if(*list_, [](const Entry& e) { return e.removed; });
        removed_ = 0;
    }

    // The list to edit: this event's own one, or a fresh copy while a raise (or a copy of
    // the event) still holds the current one.
    std::vector<Entry>& Writable() {
        if (!list_ || list_.use_count() > 1)
            list_ = std::make_shared<std::vector<Entry>>(list_ ? *list_ : std::vector<Entry>{});
        return *list_;
    }

    std::shared_ptr<std::vector<Entry>> list_;
    size_t removed_ = 0;  // entries of the list marked removed
};

}  // namespace engine
