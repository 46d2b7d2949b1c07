// The physics world: world-space collider records, ray and overlap queries, and per-step
// contact events. A collider component layer keeps one shape here per collider, feeds it the
// object's world transform when it changes, and turns contact events into the components'
// enter / stay / exit calls.
//
// Rules, chosen to match mainstream engines:
// - Rays default to kDefaultRaycastLayers (every layer but "Ignore Raycast") and to
//   QueryTriggers::Collide: triggers are hit unless the caller says otherwise.
// - A ray whose origin lies inside a shape does not report that shape. 2D shapes are never hit.
// - Equal distances are broken by the lower shape index, so answers do not depend on the tree.
// - Step() reports, for every overlapping pair that qualifies, one event: Enter on the first
//   step it overlaps, Stay on each later one, Exit on the first step it no longer does.
//   Stay is reported only when one of the two shapes wants it for the pair's kind
//   (ShapeDef::stayKinds, by default every kind); GetTouching() lists every pair.
//   A pair qualifies as a trigger contact when either shape is a trigger, and as a collision
//   contact when both are solid and at least one has a rigid body. Two shapes of the same
//   rigid body never qualify. 2D shapes pair only with 2D shapes (Trigger2D, Collision2D).
// - Two layers the collision matrix keeps apart (SetLayersCollide) never pair: their shapes
//   are not even looked up against each other. Every pair of layers meets by default.
// - Events come sorted by pair: by the older shape's age, then by the younger's. Deterministic
//   for a given sequence of calls.
// - Disabling or removing a shape ends its contacts with an Exit at the next Step(), with the
//   user values it had; a removed shape's storage is held until that step. A shape disabled and
//   re-enabled between two steps keeps its contacts (it reports Stay).
// - A pair whose two shapes have not changed since the last step (not moved, enabled, disabled,
//   added or removed) is not looked up again: its overlap cannot have changed, so it reports
//   Stay at once. Only changed shapes query the broad phase, and of those the ones seeking
//   no contacts (neither trigger nor rigid body) only while some seeker stayed unchanged. The pairs
//   whose Stay is wanted are kept in a list of their own, so a step where nothing changed costs
//   only those.
// - Shapes that move get their broad-phase box grown by kMoveMargin so that small motions do
//   not touch the tree; shapes that never move keep a tight box.
// - When every shape changed (a board's first step) and there are many, the pairs are found
//   by one pass of each tree against the others instead of one query per shape.
//
// Queries and Step() allocate nothing once their buffers have grown to the scene's size.
#pragma once

#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/ContactEvent.h"
#include "engine/physics/DynamicTree.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/ShapeDef.h"
#include "engine/physics/ShapeId.h"
#include "engine/physics/WorldShape.h"

namespace engine::physics {

enum class QueryTriggers : uint8_t { Collide, Ignore };

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

class PhysicsWorld {
public:
    static constexpr float kMoveMargin = 0.1f;

    ShapeId AddShape(const ShapeDef& def);
    // Each returns false (and does nothing) for a handle that is null or already removed.
    bool RemoveShape(ShapeId id);
    bool SetTransform(ShapeId id, const glm::mat4& transform);
    bool SetEnabled(ShapeId id, bool enabled);
    // Takes effect from the next Step(): a resting pair starts or stops reporting Stay.
    bool SetStayKinds(ShapeId id, uint8_t kinds);

    // The collision matrix, symmetric; layers out of 0..31 are ignored. Takes effect from the
    // next Step(), which looks every shape up again: touching pairs of layers that no longer
    // meet end with an Exit.
    void SetLayersCollide(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    bool IsValid(ShapeId id) const;
    bool IsEnabled(ShapeId id) const;
    // Null for an invalid handle.
    const WorldShape* GetWorldShape(ShapeId id) const;
    uint64_t GetUserValue(ShapeId id) const;
    // The bit of the layer the shape is queried on; 0 for an invalid handle.
    uint32_t GetLayerBit(ShapeId id) const;
    int GetShapeCount() const { return liveCount_; }

    // Nearest hit along the ray (its direction need not be unit length; a zero one hits nothing).
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                      uint32_t layerMask = kDefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide) const;

    // The nearest hit of every ray, each as Raycast gives it (hits[i] answers rays[i]; `hits`
    // is at least as long as `rays`), found by walking each tree once per packet of rays: a
    // row of rays close together costs little more than one.
    void RaycastBatch(std::span<const Ray> rays, std::span<std::optional<RaycastHit>> hits,
                      float maxDistance = kInfinity, uint32_t layerMask = kDefaultRaycastLayers,
                      QueryTriggers triggers = QueryTriggers::Collide) const;

    // Every shape the ray hits, once each at its entry point, nearest first; replaces the
    // contents of `hits` and returns their count.
    int RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                   uint32_t layerMask = kDefaultRaycastLayers,
                   QueryTriggers triggers = QueryTriggers::Collide) const;

    // Whether any enabled 3D shape touches the sphere (radius 0: the point).
    bool CheckSphere(glm::vec3 center, float radius, uint32_t layerMask = kAllLayers,
                     QueryTriggers triggers = QueryTriggers::Collide) const;

    // Files the shapes added since the last query into the broad-phase trees, rebuilding a
    // tree that many leaves entered (a board built shape by shape); Step() does it first, and
    // ray casters may call it before a row of rays. Answers never depend on the trees' shape.
    void Optimize();

    // Finds this step's contacts; read them with GetContactEvents() until the next call.
    void Step();
    const std::vector<ContactEvent>& GetContactEvents() const { return events_; }
    // Every pair touching as of the last Step(), as Stay events in event order, whether or not
    // anyone wants its Stay; replaces the contents of `pairs` and returns their count.
    int GetTouching(std::vector<ContactEvent>& pairs) const;

    // The broad-phase tree of the 3D shapes of one layer; for tests and benchmarks.
    const DynamicTree& GetTree(int layer = 0) const { return trees3D_[layer]; }
    // Broad-phase queries the last Step() made; for tests and diagnostics.
    int GetStepQueryCount() const { return stepQueries_; }

private:
    struct Slot {
        WorldShape world;
        Aabb bounds;  // tight
        Shape shape;
        uint64_t userValue = 0;
        uint64_t serial = 0;  // age order for events
        int32_t proxy = DynamicTree::kNull;
        uint32_t generation = 1;
        uint32_t layerBit = 1;
        uint32_t bodyId = 0;
        uint8_t stayKinds = kAllContactKinds;
        bool isTrigger = false;
        bool hasRigidBody = false;
        bool enabled = false;
        bool live = false;
        bool changed = false;  // since the last step; listed in changed_
    };

    struct Pair {
        uint64_t serialA = 0;
        uint64_t serialB = 0;
        uint32_t slotA = 0;
        uint32_t slotB = 0;
        ShapeId idA;
        ShapeId idB;
        uint64_t userValueA = 0;  // kept here so that a resting pair's Stay reads no slot
        uint64_t userValueB = 0;
        ContactKind kind = ContactKind::Trigger;
    };

    Slot* Find(ShapeId id);
    const Slot* Find(ShapeId id) const;
    DynamicTree& TreeFor(const Slot& slot);
    void InsertProxy(uint32_t index);
    void RemoveProxy(uint32_t index);
    bool AcceptsQuery(const Slot& slot, uint32_t layerMask, QueryTriggers triggers) const;
    RaycastHit MakeHit(uint32_t index, const Ray& ray, float distance, glm::vec3 normal) const;
    void MarkChanged(uint32_t index);
    void CountShape(const Slot& slot, int delta);
    bool MakePair(uint32_t first, uint32_t second, Pair& pair) const;
    void CollectPairs(uint32_t index);
    void CollectAllPairs(uint32_t seekerLayers, bool seekers2D);
    void GatherPairs();
    void SortFresh();
    void PermuteFresh();
    bool StayHeard(const Pair& pair) const;
    void FindHeard();
    void RaycastPacket(std::span<const Ray> rays, std::span<std::optional<RaycastHit>> hits,
                       float maxDistance, uint32_t layerMask, QueryTriggers triggers) const;
    static ContactEvent MakeEvent(const Pair& pair, ContactPhase phase);
    void EmitEvent(const Pair& pair, ContactPhase phase);
    void MergeContacts();

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> pendingFree_;  // removed, held until the next step reports exits
    // One tree per layer for 3D shapes: a ray asks for a few layers (tiles, say) and then
    // walks only their trees, not branches crowded with the other layers' shapes.
    // Mutable: a query first files the leaves added since the last one (DynamicTree.h).
    static constexpr int kLayers = 32;
    mutable DynamicTree trees3D_[kLayers];
    mutable DynamicTree tree2D_;
    // Calls visit(tree) for the 3D trees of the layers in `mask` that hold any shape.
    template <typename Visit>
    void ForTrees3D(uint32_t mask, Visit&& visit) const {
        for (uint32_t bits = mask; bits != 0; bits &= bits - 1) {
            DynamicTree& tree = trees3D_[std::countr_zero(bits)];
            if (tree.GetProxyCount() > 0) visit(tree);
        }
    }
    std::vector<Pair> contacts_;  // the last step's pairs, sorted
    std::vector<Pair> found_;     // this step's pairs while they are gathered
    std::vector<Pair> fresh_;     // of which those with a changed shape, until merged in
    std::vector<Pair> merged_;
    struct SortKey {
        uint64_t serialA;
        uint64_t serialB;
        uint32_t index;  // into fresh_
    };
    static constexpr size_t kRadixSortFrom = 256;  // pairs
    // Changed shapes from which a step where all changed walks tree against tree instead.
    static constexpr size_t kPairPassFrom = 64;
    std::vector<DynamicTree::NodePair> pairStack_;
    // Per layer, the layers it does not meet: none by default.
    uint32_t apart_[kLayers] = {};
    uint32_t MeetMask(const Slot& slot) const {
        return slot.layerBit == 0 ? kAllLayers : ~apart_[std::countr_zero(slot.layerBit)];
    }
    std::vector<SortKey> sortKeys_;
    std::vector<uint64_t> packedKeys_;  // serials and place in one word
    std::vector<uint64_t> packedScratch_;
    std::vector<uint32_t> order_;  // the place in fresh_ of each pair in sorted order
    std::vector<Pair> heard_;      // of contacts_, those whose Stay a shape wants, in order
    bool heardStale_ = false;      // a shape's stayKinds changed since heard_ was made
    std::vector<uint32_t> changed_;
    int stepQueries_ = 0;
    std::vector<ContactEvent> events_;
    uint64_t nextSerial_ = 1;
    int liveCount_ = 0;
    int seekers_ = 0;       // live, enabled shapes that are triggers or have a rigid body
    int enabledCount_ = 0;  // live and enabled
};

}  // namespace engine::physics
