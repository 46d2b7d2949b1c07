/*
 * Stores the other object of a contact before invoking the wired callbacks, so a callback can read
 * detectedObject. Contacts that carry no game object are ignored and leave it unchanged.
 */
#include "puzzle/CollidableObject.h"

#include "engine/collision/Physics.h"
#include "engine/core/GameObject.h"

void CollidableObject::Awake() {
    if (auto* collider = GetComponent<engine::Collider>()) {
        // A collider is either solid or a trigger, so isCollision decides which family of events
        // arrives; Refresh follows the change of flag.
        collider->isTrigger = !isCollision;
        collider->Refresh();
    }
}

void CollidableObject::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()) return;
    detectedObject = other.gameObject();
    functionOnTriggerStart.Invoke();
}

void CollidableObject::OnTriggerStay(engine::Collider& other) {
    if (!other.gameObject()) return;
    detectedObject = other.gameObject();
    functionOnTriggerHold.Invoke();
}

void CollidableObject::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject()) return;
    detectedObject = nullptr;
}

void CollidableObject::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject) return;
    detectedObject = collision.gameObject;
    functionOnCollisionStart.Invoke();
}

void CollidableObject::OnCollisionStay(const engine::Collision& collision) {
    if (!collision.gameObject) return;
    // Updates the object without a callback. If contact B ends while A continues, the field is
    // cleared, and A's next stay event fills it again.
    detectedObject = collision.gameObject;
}

void CollidableObject::OnCollisionExit(const engine::Collision& collision) {
    if (!collision.gameObject) return;
    detectedObject = nullptr;
}

void CollidableObject::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject) return;
    detectedObject = collision.gameObject;
    functionOnCollisionStart.Invoke();
}

void CollidableObject::OnCollisionExit2D(const engine::Collision2D& collision) {
    if (!collision.gameObject) return;
    // With no 2D stay handler to refill it, this stays null until the next 2D enter, even if
    // another contact continues.
    detectedObject = nullptr;
}
