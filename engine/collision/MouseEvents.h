// MouseEvents: pointer calls for objects with colliders, as game code knows them from
// mainstream engines: OnMouseDown when the primary pointer goes down on the object, OnMouseDrag
// each frame while that press is held (the frame of the press included), OnMouseUp when it is
// released, wherever the pointer is then.
//
// A component takes the calls by deriving from MouseEventReceiver; every enabled receiver on
// the object the press went down on gets them, as the Picker judges it with the default ray
// layers: a press that an interface element takes reaches no object. The system runs in the timer
// step, after Update. An object destroyed while pressed simply gets no more calls.
#pragma once

#include <vector>

#include "engine/collision/PressPick.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {

class GameObject;

class MouseEventReceiver {
public:
    virtual ~MouseEventReceiver() = default;
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
};

class MouseEvents final : public RuntimeSystem {
public:
    explicit MouseEvents(Runtime& runtime);
    // The runtime's, added the first time it is asked for.
    static MouseEvents& Of(Runtime& runtime);

    void Timers() override;
    // The object the current press went down on, or null.
    GameObject* pressed() const { return pressed_.Get(); }

private:
    template <class Call>
    void Send(Call call);

    Runtime& runtime_;
    const PressPick& pick_;
    Ref<GameObject> pressed_;
};

}  // namespace engine
