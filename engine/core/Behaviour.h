// Behaviour: a component with an enabled flag and the lifecycle calls game code overrides.
//
// Order of calls (the runtime guarantees it):
// - Awake once, when the object is first active in the hierarchy (at once when the
//   component is added to an active object; at first activation otherwise).
// - OnEnable after Awake and whenever the behaviour becomes enabled while its object
//   is active; OnDisable when either stops being true, and before destruction.
// - Start once, in the start pass of the frame after the behaviour first became
//   enabled and active, before its first Update; skipped while it is disabled.
// - FixedUpdate per fixed step, Update and LateUpdate per frame, only after Start.
// - OnDestroy once at destruction, if Awake ran.
// On activation a parent's behaviours run before its children's; on deactivation and
// destruction too (parents first). A throwing lifecycle call is logged as an error and
// the frame goes on with the next behaviour.
// Update, LateUpdate, FixedUpdate and the contact calls reach only behaviours whose class
// overrides them (found once per type when AddComponent makes it; see OverriddenCalls.h).
#pragma once

#include <string>

#include "engine/core/BehaviourCall.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
struct Collision;
class Collision2D;

class Behaviour : public Component {
public:
    Behaviour* AsBehaviour() final { return this; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return activeAndEnabled_; }

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    // Contacts, delivered by the physics system.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

    // Timed routines: stop when the object is deactivated or destroyed.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // Delayed calls by method name (see MethodRegistry): run in game time, also when the
    // behaviour is disabled; cancelled when it is destroyed.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float interval);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    // BehaviourCall bits of the calls this behaviour's class overrides.
    uint32_t overriddenCalls() const { return calls_; }

private:
    friend class GameObject;
    friend class Runtime;
    friend class RoutineScheduler;
    friend void DestroyImmediate(Object* object);

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool activeAndEnabled_ = false;
    bool startScheduled_ = false;
    bool inFrameLoop_ = false;
    uint32_t calls_ = kAllBehaviourCalls;  // until AddComponent knows the class
    int passSlots_[3] = {-1, -1,
                         -1};  // places in the runtime's Update, LateUpdate, FixedUpdate lists
    int routineCount_ = 0;
};

}  // namespace engine
