// Managers::EventManager: string-named events carrying a string-keyed message.
//
// Each name holds one combined listener: StartListening appends, StopListening
// removes the most recent equal entry (the name stays registered), TriggerEvent calls
// the listeners in the order they were added. All three act on EventManager::I().
#pragma once

#include <any>
#include <map>
#include <string>

#include "core/Singleton.h"
#include "engine/base/Event.h"

namespace Managers {

class EventManager : public Vellmark::Core::Singleton<EventManager> {
public:
    using Message = std::map<std::string, std::any>;
    using Listener = engine::Delegate<const Message&>;

    static void StartListening(const std::string& eventName, Listener listener);
    static void StopListening(const std::string& eventName, const Listener& listener);
    static void TriggerEvent(const std::string& eventName, const Message& message);

    size_t NameCount() const { return eventDictionary.size(); }

private:
    std::map<std::string, engine::Event<const Message&>> eventDictionary;
};

}  // namespace Managers
