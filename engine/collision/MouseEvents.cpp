/*
 * Turns the state of the primary button into down, drag and up calls on one remembered object.
 * Timers stores the picked object at the press, Send calls its receivers, and the release clears
 * it.
 */
#include "engine/collision/MouseEvents.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {

MouseEvents::MouseEvents(Runtime& runtime) : runtime_(runtime), pick_(PressPick::Of(runtime)) {}

MouseEvents& MouseEvents::Of(Runtime& runtime) {
    if (auto* system = runtime.GetSystem<MouseEvents>()) return *system;
    return runtime.AddSystem<MouseEvents>(runtime);
}

// To the receivers as they are now: a call may add or remove components.
template <class Call>
void MouseEvents::Send(Call call) {
    // Null when the press met no collider or the object has gone since; then no call is sent.
    GameObject* object = pressed_.Get();
    if (!object) return;
    std::vector<Ref<Behaviour>> receivers;
    for (const auto& component : object->components()) {
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        if (behaviour && dynamic_cast<MouseEventReceiver*>(behaviour))
            receivers.emplace_back(behaviour);
    }
    for (const Ref<Behaviour>& ref : receivers) {
        // Looked up again for each receiver, since an earlier call may have destroyed or disabled
        // this one.
        Behaviour* behaviour = ref.Get();
        if (behaviour && behaviour->isActiveAndEnabled())
            call(*dynamic_cast<MouseEventReceiver*>(behaviour));
    }
}

void MouseEvents::Timers() {
    const Input& input = runtime_.input();
    if (input.GetMouseButtonDown(0)) {
        pressed_ = Ref<GameObject>(pick_.On().worldObject());
        Send([](MouseEventReceiver& r) { r.OnMouseDown(); });
    }
    // Down is tested too, so the press frame sends a drag even if the button no longer reads as
    // held.
    if (input.GetMouseButton(0) || input.GetMouseButtonDown(0))
        Send([](MouseEventReceiver& r) { r.OnMouseDrag(); });
    if (input.GetMouseButtonUp(0)) {
        Send([](MouseEventReceiver& r) { r.OnMouseUp(); });
        pressed_ = Ref<GameObject>();
    }
}

}  // namespace engine
