/*
 * Listening creates a name's entry on first use, while removing and raising only look the name up,
 * so neither of those two adds names to the shared dictionary.
 */
#include "core/EventManager.h"

namespace Managers {

void EventManager::StartListening(const std::string& eventName, Listener listener) {
    I().eventDictionary[eventName].AddListener(std::move(listener));
}

void EventManager::StopListening(const std::string& eventName, const Listener& listener) {
    auto& dictionary = I().eventDictionary;
    auto it = dictionary.find(eventName);
    if (it == dictionary.end()) return;
    it->second.RemoveLastListener(listener);
}

void EventManager::TriggerEvent(const std::string& eventName, const Message& message) {
    auto& dictionary = I().eventDictionary;
    auto it = dictionary.find(eventName);
    // An entry outlives its last listener, so finding the name doesn't yet mean there is anyone to
    // call.
    if (it == dictionary.end() || !it->second.HasListeners()) return;
    // A copy: a listener may add names, which could move the entry.
    engine::Event<const Message&> listeners = it->second;
    listeners.Invoke(message);
}

}  // namespace Managers
