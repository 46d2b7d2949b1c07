/*
 * Applies a change of the enabled flag through the runtime, and passes coroutine and delayed-call
 * requests on to the runtime of the behaviour's game object. The forwarding methods use
 * gameObject() unchecked, so they need an attached behaviour.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject* go = gameObject();
    // The flag is already stored here, so a change on an inactive object runs no callback now;
    // PropagateActivity reads it at activation.
    if (!go || !go->activeInHierarchy() || IsDestroyed()) return;
    Runtime& rt = go->runtime();
    if (enabled && awoken_ && !activeAndEnabled_) rt.Enable(*this);
    if (!enabled && activeAndEnabled_) rt.Disable(*this);
}

RoutineId Behaviour::StartCoroutine(Routine routine) {
    return gameObject()->runtime().routines().Start(*this, std::move(routine));
}
void Behaviour::StopCoroutine(RoutineId id) {
    gameObject()->runtime().routines().Stop(id);
}
void Behaviour::StopAllCoroutines() {
    gameObject()->runtime().routines().StopAll(*this);
}

void Behaviour::Invoke(const std::string& method, float delay) {
    gameObject()->runtime().delayedCalls().Schedule(*this, method, delay);
}
// An interval of zero or less gives a single call, since Tick repeats only when the value is
// positive.
void Behaviour::InvokeRepeating(const std::string& method, float delay, float interval) {
    gameObject()->runtime().delayedCalls().Schedule(*this, method, delay, interval);
}
void Behaviour::CancelInvoke() {
    gameObject()->runtime().delayedCalls().Cancel(*this, nullptr);
}
void Behaviour::CancelInvoke(const std::string& method) {
    gameObject()->runtime().delayedCalls().Cancel(*this, &method);
}
bool Behaviour::IsInvoking(const std::string& method) const {
    return gameObject()->runtime().delayedCalls().IsScheduled(*this, method);
}

}  // namespace engine
