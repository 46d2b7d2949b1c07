// CollidableObject: relays the physics contacts of its object to callbacks wired in
// content, and remembers the other object of the latest contact.
//
// detectedObject follows the most recent start or continue event and is cleared by
// any end event, whichever contact ended. 2D triggers and continuing 2D contacts are
// not relayed.
#pragma once

#include "engine/content/CallbackList.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class CollidableObject : public engine::Behaviour {
public:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

    engine::Ref<engine::GameObject> detectedObject;
    bool isCollision = false;
    engine::content::CallbackList<> functionOnTriggerStart;
    engine::content::CallbackList<> functionOnTriggerHold;
    engine::content::CallbackList<> functionOnCollisionStart;
};
