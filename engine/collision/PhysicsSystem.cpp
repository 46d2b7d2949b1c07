/*
 * Registers colliders as shapes of the physics world, copies moved transforms to them, steps the
 * world and turns its contact events into calls on behaviours. Register gives a collider an id and
 * a shape slot; events and hits carry these back and are resolved to live colliders or dropped. A
 * contact is held in two tables from its Enter until its Exit, or until Unregister ends it early.
 * Contact calls may come back into the system, so those tables are updated before the calls go
 * out. Counters for transforms, registrations and hierarchy changes tell when cached work must be
 * redone.
 */
#include "engine/collision/PhysicsSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

uint32_t ContactCall(physics::ContactKind kind, physics::ContactPhase phase) {
    using physics::ContactKind;
    // Rows follow the numeric order of ContactKind and columns that of ContactPhase, so reordering
    // either enum means reordering this table. A 0 entry matches no receiver mask, which makes
    // Deliver return early.
    static constexpr uint32_t kCalls[][3] = {
        {kCallTriggerEnter, kCallTriggerStay, kCallTriggerExit},
        {kCallCollisionEnter, kCallCollisionStay, kCallCollisionExit},
        {0, 0, 0},  // 2D triggers are not used
        {kCallCollisionEnter2D, kCallCollisionStay2D, kCallCollisionExit2D},
    };
    return kCalls[static_cast<int>(kind)][static_cast<int>(phase)];
}

// Keeps just the Stay calls of a receiver mask, as one bit per contact kind. A mask with Enter and
// Exit calls alone gives 0, so such a collider asks for no Stay events.
uint8_t StayKinds(uint32_t calls) {
    using physics::ContactKind;
    using physics::ContactKindBit;
    uint8_t kinds = 0;
    if (calls & kCallTriggerStay) kinds |= ContactKindBit(ContactKind::Trigger);
    if (calls & kCallCollisionStay) kinds |= ContactKindBit(ContactKind::Collision);
    if (calls & kCallCollisionStay2D) kinds |= ContactKindBit(ContactKind::Collision2D);
    return kinds;
}

template <class List, class T>
void EraseFrom(List& list, const T& contact) {
    auto it = std::find(list.begin(), list.end(), contact);
    if (it != list.end()) list.erase(it);
}

// The receivers on `objects` (the collider's object, and its body's if that is another).
std::shared_ptr<const ContactReceivers> FindReceivers(GameObject* const (&objects)[2]) {
    // Most colliders of a board have no contact calls: they share one empty list.
    static const auto none = std::make_shared<const ContactReceivers>();
    // Made at the first match, so objects without receivers allocate nothing. Its calls end up as
    // the union over all receivers, which lets Deliver reject a call with one test.
    std::shared_ptr<ContactReceivers> found;
    for (GameObject* object : objects) {
        if (!object) continue;
        for (const auto& component : object->components()) {
            Behaviour* b = component->AsBehaviour();
            if (!b || b->IsDestroyed() || !(b->overriddenCalls() & kContactCalls)) continue;
            if (!found) found = std::make_shared<ContactReceivers>();
            found->behaviours.emplace_back(b);
            found->calls |= b->overriddenCalls();
        }
    }
    if (!found) return none;
    return found;
}

// Whether `objects` still hold exactly the receivers of `known`, in order.
bool StillReceivers(GameObject* const (&objects)[2], const ContactReceivers& known) {
    // Counts the matches so far. The filter below has to stay the same as in FindReceivers, or
    // unchanged lists would look changed. With known receivers A and B and only A left, next ends
    // at 1, not 2, and the answer is false.
    size_t next = 0;
    for (GameObject* object : objects) {
        if (!object) continue;
        for (const auto& component : object->components()) {
            Behaviour* b = component->AsBehaviour();
            if (!b || b->IsDestroyed() || !(b->overriddenCalls() & kContactCalls)) continue;
            if (next == known.behaviours.size() || known.behaviours[next].Get() != b) return false;
            ++next;
        }
    }
    return next == known.behaviours.size();
}

}  // namespace

PhysicsSystem& PhysicsSystem::Current() {
    return Of(Runtime::Current());
}

PhysicsSystem& PhysicsSystem::Of(Runtime& runtime) {
    if (auto* system = runtime.GetSystem<PhysicsSystem>()) return *system;
    return runtime.AddSystem<PhysicsSystem>(runtime);
}

Collider* PhysicsSystem::ColliderOf(uint64_t userValue) const {
    auto it = colliders_.find(userValue);
    return it == colliders_.end() ? nullptr : it->second.Get();
}

void PhysicsSystem::Register(Collider& collider) {
    // A collider that already has a shape is left as it is, so registering twice does no harm.
    if (!collider.shape_.IsNull()) return;
    physics::ShapeDef def;
    def.shape = collider.MakeShape();
    def.transform = collider.transform()->LocalToWorldMatrix();
    def.layer = collider.gameObject()->layer();
    def.isTrigger = collider.isTrigger;
    def.enabled = true;
    // The id is given once and kept when the collider leaves and registers again; 0 marks one that
    // has none yet, which is why nextId_ starts at 1.
    if (collider.id_ == 0) collider.id_ = nextId_++;
    def.userValue = collider.id_;
    // Set at registration because RefreshStayListeners does nothing until the hierarchy epoch
    // changes.
    def.stayKinds = StayKinds(ReceiversOf(collider)->calls);
    if (Rigidbody* body = collider.attachedRigidbody()) {
        def.hasRigidBody = true;
        // Colliders attached to the same body get the same body id; the counter moves on only when
        // the body is new here.
        auto [it, added] = bodies_.try_emplace(body, nextBody_);
        if (added) ++nextBody_;
        def.bodyId = it->second;
    }
    collider.shape_ = world_.AddShape(def);
    // Slots are addressed by shape index: index 5 with 3 slots grows the table to 6, and the slots
    // between stay empty.
    if (byShape_.size() <= collider.shape_.index) byShape_.resize(collider.shape_.index + 1);
    byShape_[collider.shape_.index] = Ref<Collider>(&collider);
    ++registrations_;
    // The matrix was copied just above, so the sweep skips this collider until its transform
    // changes again.
    collider.syncedVersion_ = collider.transform()->Version();
    colliders_[collider.id_] = Ref<Collider>(&collider);
}

void PhysicsSystem::Unregister(Collider& collider) {
    if (collider.shape_.IsNull()) return;
    // Must run while the collider is still in colliders_: the Exit calls find both sides through
    // ColliderOf, and would be skipped once the id is erased.
    EndContactsOf(collider.id_);
    // The slot is cleared while shape_ still holds its index; shape_ is reset further down.
    byShape_[collider.shape_.index].Reset();
    world_.RemoveShape(collider.shape_);
    collider.shape_ = {};
    colliders_.erase(collider.id_);
    ++registrations_;
}

// Copies the matrices of moved colliders into the world in two stages: a quick return when neither
// transforms nor registrations changed, then a version compare per collider. The flat list is
// rebuilt only when registrations changed, since it holds raw pointers.
void PhysicsSystem::SyncTransforms() {
    // Rows of ray checks run back to back with nothing moving in between.
    if (Transform::ChangeEpoch() == syncedEpoch_ && registrations_ == syncedRegistrations_) return;
    syncedEpoch_ = Transform::ChangeEpoch();
    syncedRegistrations_ = registrations_;
    if (syncedListRegistrations_ != registrations_) {
        syncedListRegistrations_ = registrations_;
        synced_.clear();
        for (const Ref<Collider>& ref : byShape_)
            if (Collider* c = ref.Get()) synced_.push_back({c, c->transform(), c->syncedVersion_});
    }
    // Every entry is registered: any unregistration since the list was made remade it.
    for (Synced& entry : synced_) {
        // The epoch says only that some transform changed; the version tells whether it was this
        // one.
        uint32_t version = entry.transform->Version();
        if (version == entry.version) continue;
        Collider* c = entry.collider;
        world_.SetTransform(c->shape_, entry.transform->LocalToWorldMatrix());
        entry.version = c->syncedVersion_ = version;
    }
    // Done once after the sweep, not per moved shape, so the cast or step that follows works on
    // the finished positions.
    world_.Optimize();
}

void PhysicsSystem::RaycastBatch(std::span<const Ray> rays,
                                 std::span<std::optional<RaycastHit>> hits, float maxDistance,
                                 uint32_t layerMask, physics::QueryTriggers triggers) {
    SyncTransforms();
    // Clearing keeps the vector's capacity, so later batches of similar size need no new
    // allocation.
    batchRays_.clear();
    for (const Ray& ray : rays)
        batchRays_.push_back({ray.origin, ray.direction});
    world_.RaycastBatch(batchRays_, hits, maxDistance, layerMask, triggers);
    // A hit whose collider has gone becomes empty, as if the ray had missed. Entries of hits
    // beyond the number of rays are not touched.
    for (size_t i = 0; i < batchRays_.size() && i < hits.size(); ++i)
        if (hits[i] && !ResolveHit(*hits[i])) hits[i].reset();
}

// Writes both pointers in either case, so a failed lookup leaves them null and no stale collider
// from an earlier use remains.
bool PhysicsSystem::ResolveHit(RaycastHit& hit) const {
    hit.collider = ColliderOf(hit.userValue);
    hit.rigidbody = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
    return hit.collider != nullptr;
}

// The index alone is not enough: the whole shape id and the collider's id must match too, so a
// slot that now holds another collider gives null.
Collider* PhysicsSystem::ColliderOfShape(physics::ShapeId shape, uint64_t userValue) const {
    if (shape.index >= byShape_.size()) return nullptr;
    Collider* c = byShape_[shape.index].Get();
    return c && c->shape_ == shape && c->id_ == userValue ? c : nullptr;
}

// Tries the cheapest source first: the collider's own list when its epoch is current, then that
// list once checked against the components, then the list last found for the same objects, and
// last a new search. The reference returned is the collider's own member, which a later call can
// replace.
const std::shared_ptr<const ContactReceivers>& PhysicsSystem::ReceiversOf(Collider& collider) {
    // The collider is this runtime's: its epoch is read here, not through its object's scene.
    uint64_t epoch = runtime_.HierarchyEpoch();
    if (collider.receiversEpoch_ != epoch) {
        GameObject* objects[2] = {collider.gameObject(), nullptr};
        if (Rigidbody* body = collider.attachedRigidbody();
            body && body->gameObject() != collider.gameObject())
            objects[1] = body->gameObject();
        // A hierarchy change elsewhere leaves most lists as they were: kept, not built anew
        // in the frame of every activation.
        if (collider.receivers_ && StillReceivers(objects, *collider.receivers_)) {
            collider.receiversEpoch_ = epoch;
            return collider.receivers_;
        }
        // The colliders of one object (a screw's head and shaft) share their list.
        if (lastReceivers_.epoch != epoch || lastReceivers_.objects[0] != objects[0] ||
            lastReceivers_.objects[1] != objects[1]) {
            // The epoch is part of the key, so a list found before a hierarchy change is not
            // handed to another collider.
            lastReceivers_ = {{objects[0], objects[1]}, epoch, FindReceivers(objects)};
        }
        collider.receivers_ = lastReceivers_.found;
        collider.receiversEpoch_ = epoch;
    }
    return collider.receivers_;
}

void PhysicsSystem::RefreshStayListeners() {
    uint64_t epoch = runtime_.HierarchyEpoch();
    // The epoch starts at the largest 64-bit value, so the first step does the full pass.
    if (stayListenersEpoch_ == epoch) return;
    stayListenersEpoch_ = epoch;
    for (const Ref<Collider>& ref : byShape_)
        if (Collider* c = ref.Get())
            world_.SetStayKinds(c->shape_, StayKinds(ReceiversOf(*c)->calls));
}

void PhysicsSystem::Deliver(physics::ContactPhase phase, physics::ContactKind kind, Collider& self,
                            Collider& other) {
    using physics::ContactKind;
    using physics::ContactPhase;
    uint32_t call = ContactCall(kind, phase);
    const std::shared_ptr<const ContactReceivers>& current = ReceiversOf(self);
    // The mask joins all receivers, so this drops a call nobody overrides before any payload is
    // built.
    if (!(current->calls & call)) return;
    // Held here: a contact call may change the hierarchy, and with it the collider's list.
    std::shared_ptr<const ContactReceivers> receivers = current;
    // A trigger call takes the collider alone: its body is looked up for collisions only.
    Collision collision;
    Collision2D collision2D;
    if (kind == ContactKind::Collision || kind == ContactKind::Collision2D) {
        collision.collider = &other;
        collision.rigidbody = other.attachedRigidbody();
        collision.gameObject = other.gameObject();
        static_cast<Collision&>(collision2D) = collision;
    }
    // A receiver may destroy the other collider. The loop then stops, because the reference and
    // the payload's pointers would no longer be valid for the receivers left.
    Ref<Collider> otherAlive(&other);
    for (const Ref<Behaviour>& receiver : receivers->behaviours) {
        if (!otherAlive) return;
        Behaviour* b = receiver.Get();
        // The list's mask is a union, so each receiver is checked for this very call. One that
        // overrides only Enter is passed over on Exit.
        if (!b || !(b->overriddenCalls() & call)) continue;
        switch (kind) {
            case ContactKind::Trigger:
                if (phase == ContactPhase::Enter) b->OnTriggerEnter(other);
                if (phase == ContactPhase::Stay) b->OnTriggerStay(other);
                if (phase == ContactPhase::Exit) b->OnTriggerExit(other);
                break;
            case ContactKind::Collision:
                if (phase == ContactPhase::Enter) b->OnCollisionEnter(collision);
                if (phase == ContactPhase::Stay) b->OnCollisionStay(collision);
                if (phase == ContactPhase::Exit) b->OnCollisionExit(collision);
                break;
            case ContactKind::Collision2D:
                if (phase == ContactPhase::Enter) b->OnCollisionEnter2D(collision2D);
                if (phase == ContactPhase::Stay) b->OnCollisionStay2D(collision2D);
                if (phase == ContactPhase::Exit) b->OnCollisionExit2D(collision2D);
                break;
            case ContactKind::Trigger2D:
                break;
        }
    }
}

void PhysicsSystem::AddContact(const Contact& contact) {
    // The set refuses a contact it already holds, which keeps each contact to one entry in each
    // side's list.
    if (!contacts_.insert(contact).second) return;
    for (uint64_t id : {contact.a, contact.b}) {
        ContactList& list = contactsOf_[id];
        // A collider of a board touches a few others: room for them at its first contact.
        if (list.empty()) list.reserve(kContactsExpected);
        list.push_back(contact);
    }
}

// Takes the contact out of the set and both lists. False means it was not held, which callers use
// to avoid sending a second Exit for it.
bool PhysicsSystem::EraseContact(const Contact& contact) {
    if (contacts_.erase(contact) == 0) return false;
    for (uint64_t id : {contact.a, contact.b}) {
        auto it = contactsOf_.find(id);
        if (it == contactsOf_.end()) continue;
        EraseFrom(it->second, contact);
        // Empty lists are dropped, so an id found in contactsOf_ has at least one contact.
        if (it->second.empty()) contactsOf_.erase(it);
    }
    return true;
}

void PhysicsSystem::EndContactsOf(uint64_t id) {
    auto found = contactsOf_.find(id);
    if (found == contactsOf_.end()) return;
    // Taken out of the map before the walk, since EraseContact edits the lists it finds there. For
    // id 3 with contacts 3-7 and 2-3 it then edits only the lists of 7 and 2.
    ContactList ending = std::move(found->second);
    contactsOf_.erase(found);
    // All contacts leave the tables before the first Exit goes out, so a call that removes another
    // collider cannot end the same contact again.
    std::erase_if(ending, [this](const Contact& c) { return !EraseContact(c); });
    for (const Contact& c : ending) {
        Collider* a = ColliderOf(c.a);
        Collider* b = ColliderOf(c.b);
        if (!a || !b) continue;
        Deliver(physics::ContactPhase::Exit, c.kind, *a, *b);
        Deliver(physics::ContactPhase::Exit, c.kind, *b, *a);
    }
}

// The order matters: positions and Stay listeners must be current before Step, which produces the
// events delivered below.
void PhysicsSystem::FixedStep(float) {
    SyncTransforms();
    RefreshStayListeners();
    world_.Step();
    // By index: contact calls may add or remove colliders, but only Step() rewrites the events.
    const std::vector<physics::ContactEvent>& events = world_.GetContactEvents();
    // A new board's first step begins thousands of contacts at once: grow the tables once.
    size_t enters = 0;
    for (const physics::ContactEvent& e : events)
        enters += e.phase == physics::ContactPhase::Enter;
    if (enters > 0) {
        // Room for the most that can be added: 10 held contacts and 2000 enters reserve 2010, so
        // the table need not rehash repeatedly.
        contacts_.reserve(contacts_.size() + enters);
        contactsOf_.reserve(contactsOf_.size() + enters);
    }
    for (size_t i = 0; i < events.size(); ++i) {
        const physics::ContactEvent e = events[i];
        // Equality compares a with a and b with b, so a pair's Stay and Exit match its Enter only
        // when they name the sides in the same order.
        Contact key{e.userValueA, e.userValueB, e.kind};
        if (e.phase == physics::ContactPhase::Stay) {
            // Stay asks for the very shapes of the event, with no fallback to the id: a collider
            // that registered again since the step gets no Stay from its old shape.
            if (!ColliderOfShape(e.shapeA, e.userValueA) ||
                !ColliderOfShape(e.shapeB, e.userValueB))
                continue;
            // An earlier call in this loop may have ended the contact, and no Stay may follow its
            // Exit.
            if (!contacts_.count(key)) continue;
        } else if (e.phase == physics::ContactPhase::Exit) {
            if (!EraseContact(key)) continue;  // already ended when a collider left
        } else {
            AddContact(key);
        }
        Collider* a = EventCollider(e.shapeA, e.userValueA);
        Collider* b = EventCollider(e.shapeB, e.userValueB);
        if (!a || !b) continue;
        Deliver(e.phase, e.kind, *a, *b);
        // Both sides are looked up again because the first delivery may have removed either one,
        // leaving a or b dangling.
        if (EventCollider(e.shapeA, e.userValueA) && EventCollider(e.shapeB, e.userValueB))
            Deliver(e.phase, e.kind, *b, *a);
    }
}

Collider* PhysicsSystem::EventCollider(physics::ShapeId shape, uint64_t userValue) const {
    // The shape's own slot first; the id's table finds a collider that has since re-registered.
    if (Collider* c = ColliderOfShape(shape, userValue)) return c;
    return ColliderOf(userValue);
}

}  // namespace engine
