#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>

#include <glm/geometric.hpp>

#include "engine/physics/Overlap.h"
#include "engine/physics/RadixSort.h"
#include "engine/physics/RayCast.h"

namespace engine::physics {

namespace {

constexpr size_t kPairsPerChangedShape = 4;  // a screw among its tile and neighbours

// Whether a shape starts queries of its own in a step: only triggers and rigid-body shapes
// can be part of a reported pair, so two plain static colliders are never even compared.
bool SeeksContacts(bool isTrigger, bool hasRigidBody) {
    return isTrigger || hasRigidBody;
}

bool UnitRay(const Ray& ray, Ray& unit) {
    float length = glm::length(ray.direction);
    if (!(length > 0.0f) || !std::isfinite(length)) return false;
    unit.origin = ray.origin;
    unit.direction = ray.direction / length;
    return true;
}

bool PairKeyLess(uint64_t a1, uint64_t b1, uint64_t a2, uint64_t b2) {
    return a1 != a2 ? a1 < a2 : b1 < b2;
}

}  // namespace

PhysicsWorld::Slot* PhysicsWorld::Find(ShapeId id) {
    if (id.IsNull() || id.index >= slots_.size()) return nullptr;
    Slot& slot = slots_[id.index];
    return slot.live && slot.generation == id.generation ? &slot : nullptr;
}

const PhysicsWorld::Slot* PhysicsWorld::Find(ShapeId id) const {
    return const_cast<PhysicsWorld*>(this)->Find(id);
}

DynamicTree& PhysicsWorld::TreeFor(const Slot& slot) {
    if (Is2D(slot.world.kind)) return tree2D_;
    return trees3D_[std::countr_zero(slot.layerBit)];
}

void PhysicsWorld::InsertProxy(uint32_t index) {
    Slot& slot = slots_[index];
    slot.proxy = TreeFor(slot).CreateProxy(slot.bounds, index);
}

void PhysicsWorld::RemoveProxy(uint32_t index) {
    Slot& slot = slots_[index];
    if (slot.proxy == DynamicTree::kNull) return;
    TreeFor(slot).DestroyProxy(slot.proxy);
    slot.proxy = DynamicTree::kNull;
}

ShapeId PhysicsWorld::AddShape(const ShapeDef& def) {
    uint32_t index;
    if (freeSlots_.empty()) {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
        // Neither list can hold more slots than there are, so a removal during play (a
        // screw leaving) never grows them: the room is made while the board is built.
        if (freeSlots_.capacity() < slots_.capacity()) {
            freeSlots_.reserve(slots_.capacity());
            pendingFree_.reserve(slots_.capacity());
        }
    } else {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    }
    Slot& slot = slots_[index];
    slot.shape = def.shape;
    slot.world = MakeWorldShape(def.shape, def.transform);
    slot.bounds = ComputeAabb(slot.world);
    slot.userValue = def.userValue;
    slot.serial = nextSerial_++;
    slot.layerBit = LayerMask::Bit(def.layer);
    slot.bodyId = def.bodyId;
    slot.isTrigger = def.isTrigger;
    slot.hasRigidBody = def.hasRigidBody;
    slot.stayKinds = def.stayKinds;
    slot.enabled = def.enabled;
    slot.live = true;
    slot.proxy = DynamicTree::kNull;
    if (slot.enabled) InsertProxy(index);
    CountShape(slot, +1);
    MarkChanged(index);
    ++liveCount_;
    return {index, slot.generation};
}

bool PhysicsWorld::RemoveShape(ShapeId id) {
    Slot* slot = Find(id);
    if (slot == nullptr) return false;
    RemoveProxy(id.index);
    MarkChanged(id.index);
    CountShape(*slot, -1);
    slot->live = false;
    slot->enabled = false;
    // A new generation makes every copy of the old handle invalid from now on.
    slot->generation = slot->generation == UINT32_MAX ? 1 : slot->generation + 1;
    pendingFree_.push_back(id.index);
    --liveCount_;
    return true;
}

bool PhysicsWorld::SetTransform(ShapeId id, const glm::mat4& transform) {
    Slot* slot = Find(id);
    if (slot == nullptr) return false;
    slot->world = MakeWorldShape(slot->shape, transform);
    slot->bounds = ComputeAabb(slot->world);
    if (slot->proxy != DynamicTree::kNull) {
        TreeFor(*slot).MoveProxy(slot->proxy, slot->bounds, kMoveMargin);
    }
    MarkChanged(id.index);
    return true;
}

bool PhysicsWorld::SetEnabled(ShapeId id, bool enabled) {
    Slot* slot = Find(id);
    if (slot == nullptr) return false;
    if (slot->enabled == enabled) return true;
    CountShape(*slot, -1);
    slot->enabled = enabled;
    CountShape(*slot, +1);
    MarkChanged(id.index);
    if (enabled) {
        InsertProxy(id.index);
    } else {
        RemoveProxy(id.index);
    }
    return true;
}

bool PhysicsWorld::SetStayKinds(ShapeId id, uint8_t kinds) {
    Slot* slot = Find(id);
    if (slot == nullptr) return false;
    if (slot->stayKinds == kinds) return true;
    slot->stayKinds = kinds;
    heardStale_ = true;
    return true;
}

void PhysicsWorld::SetLayersCollide(int layerA, int layerB, bool collide) {
    uint32_t bitA = LayerMask::Bit(layerA);
    uint32_t bitB = LayerMask::Bit(layerB);
    if (bitA == 0 || bitB == 0 || LayersCollide(layerA, layerB) == collide) return;
    apart_[layerA] ^= bitB;
    if (layerA != layerB) apart_[layerB] ^= bitA;
    // Pairs of the two layers may begin or end: every shape is looked up again.
    for (uint32_t index = 0; index < slots_.size(); ++index)
        if (slots_[index].live) MarkChanged(index);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    uint32_t bitB = LayerMask::Bit(layerB);
    if (LayerMask::Bit(layerA) == 0 || bitB == 0) return true;
    return (apart_[layerA] & bitB) == 0;
}

bool PhysicsWorld::IsValid(ShapeId id) const {
    return Find(id) != nullptr;
}

bool PhysicsWorld::IsEnabled(ShapeId id) const {
    const Slot* slot = Find(id);
    return slot != nullptr && slot->enabled;
}

const WorldShape* PhysicsWorld::GetWorldShape(ShapeId id) const {
    const Slot* slot = Find(id);
    return slot != nullptr ? &slot->world : nullptr;
}

uint64_t PhysicsWorld::GetUserValue(ShapeId id) const {
    const Slot* slot = Find(id);
    return slot != nullptr ? slot->userValue : 0;
}

uint32_t PhysicsWorld::GetLayerBit(ShapeId id) const {
    const Slot* slot = Find(id);
    return slot != nullptr ? slot->layerBit : 0;
}

bool PhysicsWorld::AcceptsQuery(const Slot& slot, uint32_t layerMask,
                                QueryTriggers triggers) const {
    if ((slot.layerBit & layerMask) == 0) return false;
    return !(slot.isTrigger && triggers == QueryTriggers::Ignore);
}

RaycastHit PhysicsWorld::MakeHit(uint32_t index, const Ray& ray, float distance,
                                 glm::vec3 normal) const {
    const Slot& slot = slots_[index];
    RaycastHit hit;
    hit.shape = {index, slot.generation};
    hit.userValue = slot.userValue;
    hit.point = ray.origin + ray.direction * distance;
    hit.normal = normal;
    hit.distance = distance;
    return hit;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance,
                                                uint32_t layerMask, QueryTriggers triggers) const {
    Ray unit;
    if (!UnitRay(ray, unit) || !(maxDistance >= 0.0f)) return std::nullopt;
    bool found = false;
    uint32_t bestIndex = 0;
    ShapeRayHit best;
    auto visit = [&](uint32_t index, float maxT) {
        const Slot& slot = slots_[index];
        if (!AcceptsQuery(slot, layerMask, triggers)) return maxT;
        ShapeRayHit hit;
        if (!RayCastShape(slot.world, unit, maxT, hit)) return maxT;
        if (found && hit.distance == best.distance && index > bestIndex) return maxT;
        found = true;
        bestIndex = index;
        best = hit;
        return hit.distance;
    };
    // Each layer's tree is walked with the ray clipped at the nearest hit so far.
    ForTrees3D(layerMask, [&](DynamicTree& tree) {
        tree.RayCast(unit.origin, unit.direction, found ? best.distance : maxDistance, visit);
    });
    if (!found) return std::nullopt;
    return MakeHit(bestIndex, unit, best.distance, best.normal);
}

void PhysicsWorld::RaycastBatch(std::span<const Ray> rays,
                                std::span<std::optional<RaycastHit>> hits, float maxDistance,
                                uint32_t layerMask, QueryTriggers triggers) const {
    rays = rays.first(std::min(rays.size(), hits.size()));
    for (size_t i = 0; i < rays.size(); ++i)
        hits[i].reset();
    for (size_t first = 0; first < rays.size(); first += DynamicTree::kPacketRays) {
        size_t count = std::min<size_t>(DynamicTree::kPacketRays, rays.size() - first);
        RaycastPacket(rays.subspan(first, count), hits.subspan(first, count), maxDistance,
                      layerMask, triggers);
    }
}

void PhysicsWorld::RaycastPacket(std::span<const Ray> rays,
                                 std::span<std::optional<RaycastHit>> hits, float maxDistance,
                                 uint32_t layerMask, QueryTriggers triggers) const {
    constexpr int kRays = DynamicTree::kPacketRays;
    glm::vec3 origins[kRays];
    glm::vec3 directions[kRays];
    float maxT[kRays];
    ShapeRayHit best[kRays];
    uint32_t bestIndex[kRays];
    bool found[kRays] = {};
    int slots[kRays];  // packet place -> ray index; rays that cannot hit are left out
    int count = 0;
    if (!(maxDistance >= 0.0f)) return;
    for (size_t i = 0; i < rays.size(); ++i) {
        Ray unit;
        if (!UnitRay(rays[i], unit)) continue;
        origins[count] = unit.origin;
        directions[count] = unit.direction;
        maxT[count] = maxDistance;
        slots[count++] = static_cast<int>(i);
    }
    auto visit = [&](int r, uint32_t index, float clip) {
        const Slot& slot = slots_[index];
        if (!AcceptsQuery(slot, layerMask, triggers)) return clip;
        ShapeRayHit hit;
        if (!RayCastShape(slot.world, {origins[r], directions[r]}, clip, hit)) return clip;
        if (found[r] && hit.distance == best[r].distance && index > bestIndex[r]) return clip;
        found[r] = true;
        bestIndex[r] = index;
        best[r] = hit;
        return hit.distance;
    };
    ForTrees3D(layerMask, [&](DynamicTree& tree) {
        tree.RayCastPacket(origins, directions, maxT, count, visit);
    });
    for (int r = 0; r < count; ++r) {
        if (found[r])
            hits[slots[r]] = MakeHit(bestIndex[r], {origins[r], directions[r]}, best[r].distance,
                                     best[r].normal);
    }
}

int PhysicsWorld::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance,
                             uint32_t layerMask, QueryTriggers triggers) const {
    hits.clear();
    Ray unit;
    if (!UnitRay(ray, unit) || !(maxDistance >= 0.0f)) return 0;
    auto visit = [&](uint32_t index, float maxT) {
        const Slot& slot = slots_[index];
        ShapeRayHit hit;
        if (AcceptsQuery(slot, layerMask, triggers) && RayCastShape(slot.world, unit, maxT, hit)) {
            hits.push_back(MakeHit(index, unit, hit.distance, hit.normal));
        }
        return maxT;
    };
    ForTrees3D(layerMask, [&](DynamicTree& tree) {
        tree.RayCast(unit.origin, unit.direction, maxDistance, visit);
    });
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.shape.index < b.shape.index;
    });
    return static_cast<int>(hits.size());
}

bool PhysicsWorld::CheckSphere(glm::vec3 center, float radius, uint32_t layerMask,
                               QueryTriggers triggers) const {
    WorldShape sphere;
    sphere.kind = ShapeKind::Sphere;
    sphere.center = center;
    sphere.radius = std::max(radius, 0.0f);
    bool touching = false;
    Aabb box = ComputeAabb(sphere);
    ForTrees3D(layerMask, [&](DynamicTree& tree) {
        if (touching) return;
        tree.Query(box, [&](uint32_t index) {
            const Slot& slot = slots_[index];
            if (AcceptsQuery(slot, layerMask, triggers) && ShapesOverlap(sphere, slot.world)) {
                touching = true;
            }
            return !touching;
        });
    });
    return touching;
}

void PhysicsWorld::CountShape(const Slot& slot, int delta) {
    if (!slot.enabled) return;
    enabledCount_ += delta;
    if (SeeksContacts(slot.isTrigger, slot.hasRigidBody)) seekers_ += delta;
}

void PhysicsWorld::MarkChanged(uint32_t index) {
    Slot& slot = slots_[index];
    if (slot.changed) return;
    slot.changed = true;
    changed_.push_back(index);
}

// Whether two shapes qualify as a pair, and if so the pair, older shape first.
bool PhysicsWorld::MakePair(uint32_t first, uint32_t second, Pair& pair) const {
    const Slot& self = slots_[first];
    const Slot& other = slots_[second];
    if (self.hasRigidBody && other.hasRigidBody && self.bodyId == other.bodyId) return false;
    bool trigger = self.isTrigger || other.isTrigger;
    if (!trigger && !(self.hasRigidBody || other.hasRigidBody)) return false;
    if ((MeetMask(self) & other.layerBit) == 0) return false;
    if (!Overlaps(self.bounds, other.bounds)) return false;
    if (!ShapesOverlap(self.world, other.world)) return false;

    bool planar = Is2D(self.world.kind);
    pair.kind = trigger ? (planar ? ContactKind::Trigger2D : ContactKind::Trigger)
                        : (planar ? ContactKind::Collision2D : ContactKind::Collision);
    bool selfFirst = self.serial < other.serial;
    pair.slotA = selfFirst ? first : second;
    pair.slotB = selfFirst ? second : first;
    const Slot& a = slots_[pair.slotA];
    const Slot& b = slots_[pair.slotB];
    pair.serialA = a.serial;
    pair.serialB = b.serial;
    pair.idA = {pair.slotA, a.generation};
    pair.idB = {pair.slotB, b.generation};
    pair.userValueA = a.userValue;
    pair.userValueB = b.userValue;
    return true;
}

void PhysicsWorld::CollectPairs(uint32_t index) {
    const Slot& self = slots_[index];
    bool selfSeeks = SeeksContacts(self.isTrigger, self.hasRigidBody);
    ++stepQueries_;
    auto consider = [&](uint32_t otherIndex) {
        if (otherIndex == index) return true;
        const Slot& other = slots_[otherIndex];
        // When both shapes changed, one query records the pair: the one of the shape that
        // seeks contacts, or of the older if both do.
        if (other.changed && SeeksContacts(other.isTrigger, other.hasRigidBody) &&
            (!selfSeeks || other.serial < self.serial)) {
            return true;
        }
        Pair pair;
        if (MakePair(index, otherIndex, pair)) fresh_.push_back(pair);
        return true;
    };
    if (Is2D(self.world.kind)) {
        tree2D_.Query(self.bounds, consider);
    } else {
        ForTrees3D(MeetMask(self), [&](DynamicTree& tree) { tree.Query(self.bounds, consider); });
    }
}

// Every pair of a step where every shape changed: each tree against itself and against the
// trees of the layers it meets, skipping trees without a shape that seeks contacts (two plain
// solids never pair).
void PhysicsWorld::CollectAllPairs(uint32_t seekerLayers, bool seekers2D) {
    auto consider = [&](uint32_t first, uint32_t second) {
        Pair pair;
        if (MakePair(first, second, pair)) fresh_.push_back(pair);
    };
    for (int a = 0; a < kLayers; ++a) {
        DynamicTree& tree = trees3D_[a];
        if (tree.GetProxyCount() == 0) continue;
        uint32_t bitA = 1u << a;
        uint32_t meets = ~apart_[a];
        if ((meets & bitA) && (seekerLayers & bitA)) tree.QuerySelfPairs(pairStack_, consider);
        for (int b = a + 1; b < kLayers; ++b) {
            uint32_t bitB = 1u << b;
            if (!(meets & bitB) || !(seekerLayers & (bitA | bitB))) continue;
            if (trees3D_[b].GetProxyCount() > 0) tree.QueryPairs(trees3D_[b], pairStack_, consider);
        }
    }
    if (seekers2D) tree2D_.QuerySelfPairs(pairStack_, consider);
}

// This step's pairs, sorted: last step's pairs of unchanged shapes as they were, and what
// the changed shapes' queries find.
void PhysicsWorld::GatherPairs() {
    found_.clear();
    fresh_.clear();
    for (const Pair& pair : contacts_) {
        if (!slots_[pair.slotA].changed && !slots_[pair.slotB].changed) found_.push_back(pair);
    }
    // A shape that seeks no contacts pairs only with seekers that did not change (changed
    // ones find it themselves): when every seeker changed, as on a board's first step, its
    // query can find nothing.
    int changedSeekers = 0;
    int changedEnabled = 0;
    uint32_t seekerLayers = 0;
    bool seekers2D = false;
    for (uint32_t index : changed_) {
        const Slot& slot = slots_[index];
        if (!slot.live || !slot.enabled) continue;
        ++changedEnabled;
        if (!SeeksContacts(slot.isTrigger, slot.hasRigidBody)) continue;
        ++changedSeekers;
        if (Is2D(slot.world.kind)) {
            seekers2D = true;
        } else {
            seekerLayers |= slot.layerBit;
        }
    }
    bool othersQuery = changedSeekers < seekers_;
    // Room for a few pairs per changed shape at once: a new board's first step finds
    // thousands, and growing to them copied the list over and over into fresh pages.
    if (size_t guess = changed_.size() * kPairsPerChangedShape; fresh_.capacity() < guess)
        fresh_.reserve(guess);
    if (changedEnabled == enabledCount_ && static_cast<size_t>(changedEnabled) >= kPairPassFrom) {
        CollectAllPairs(seekerLayers, seekers2D);
    } else {
        for (uint32_t index : changed_) {
            const Slot& slot = slots_[index];
            if (!slot.live || !slot.enabled) continue;
            if (othersQuery || SeeksContacts(slot.isTrigger, slot.hasRigidBody))
                CollectPairs(index);
        }
    }
    if (fresh_.empty()) return;
    auto less = [](const Pair& a, const Pair& b) {
        return PairKeyLess(a.serialA, a.serialB, b.serialA, b.serialB);
    };
    SortFresh();
    if (found_.empty()) {  // a new board's first step: nothing to merge with
        found_.swap(fresh_);
        return;
    }
    merged_.clear();
    std::merge(found_.begin(), found_.end(), fresh_.begin(), fresh_.end(),
               std::back_inserter(merged_), less);
    found_.swap(merged_);
}

// Sorted through their keys, then moved into place where they lie: a pair is several times
// the size of its key, and a new board's first step sorts thousands of them into memory not
// yet touched.
void PhysicsWorld::SortFresh() {
    order_.clear();
    // A new board's thousands of pairs by both serials and their place side by side in one
    // word, when they fit: serials count shapes ever made, so they nearly always do. A
    // step's few go the usual way, cheaper than the radix sort's passes.
    int bits = std::bit_width(nextSerial_);
    int indexBits = std::bit_width(fresh_.size());
    if (fresh_.size() >= kRadixSortFrom && 2 * bits + indexBits <= 64) {
        packedKeys_.clear();
        for (uint32_t i = 0; i < fresh_.size(); ++i)
            packedKeys_.push_back((fresh_[i].serialA << bits | fresh_[i].serialB) << indexBits | i);
        // Stable, and the keys start in place order: the serials alone decide.
        RadixSort(packedKeys_, packedScratch_, 2 * bits,
                  [indexBits](uint64_t key) { return key >> indexBits; });
        const uint64_t place = (uint64_t{1} << indexBits) - 1;
        for (uint64_t key : packedKeys_)
            order_.push_back(static_cast<uint32_t>(key & place));
    } else {
        sortKeys_.clear();
        for (uint32_t i = 0; i < fresh_.size(); ++i)
            sortKeys_.push_back({fresh_[i].serialA, fresh_[i].serialB, i});
        std::sort(sortKeys_.begin(), sortKeys_.end(), [](const SortKey& a, const SortKey& b) {
            return PairKeyLess(a.serialA, a.serialB, b.serialA, b.serialB);
        });
        for (const SortKey& key : sortKeys_)
            order_.push_back(key.index);
    }
    PermuteFresh();
}

// Puts fresh_[order_[i]] at i, one cycle of the permutation at a time; order_ is used up.
void PhysicsWorld::PermuteFresh() {
    for (uint32_t i = 0; i < order_.size(); ++i) {
        if (order_[i] == i) continue;  // in place, or its cycle is done
        Pair held = fresh_[i];
        uint32_t at = i;
        for (;;) {
            uint32_t from = order_[at];
            order_[at] = at;
            if (from == i) {
                fresh_[at] = held;
                break;
            }
            fresh_[at] = fresh_[from];
            at = from;
        }
    }
}

bool PhysicsWorld::StayHeard(const Pair& pair) const {
    uint8_t wanted = slots_[pair.slotA].stayKinds | slots_[pair.slotB].stayKinds;
    return (wanted & ContactKindBit(pair.kind)) != 0;
}

void PhysicsWorld::FindHeard() {
    heard_.clear();
    for (const Pair& pair : contacts_)
        if (StayHeard(pair)) heard_.push_back(pair);
    heardStale_ = false;
}

ContactEvent PhysicsWorld::MakeEvent(const Pair& pair, ContactPhase phase) {
    ContactEvent event;
    event.phase = phase;
    event.kind = pair.kind;
    event.shapeA = pair.idA;
    event.shapeB = pair.idB;
    event.userValueA = pair.userValueA;
    event.userValueB = pair.userValueB;
    return event;
}

void PhysicsWorld::EmitEvent(const Pair& pair, ContactPhase phase) {
    events_.push_back(MakeEvent(pair, phase));
}

int PhysicsWorld::GetTouching(std::vector<ContactEvent>& pairs) const {
    pairs.clear();
    for (const Pair& pair : contacts_)
        pairs.push_back(MakeEvent(pair, ContactPhase::Stay));
    return static_cast<int>(pairs.size());
}

// Walks last step's sorted pairs and this step's side by side.
void PhysicsWorld::MergeContacts() {
    size_t oldIndex = 0;
    size_t newIndex = 0;
    while (oldIndex < contacts_.size() || newIndex < found_.size()) {
        if (newIndex == found_.size()) {
            EmitEvent(contacts_[oldIndex++], ContactPhase::Exit);
            continue;
        }
        if (oldIndex == contacts_.size()) {
            EmitEvent(found_[newIndex++], ContactPhase::Enter);
            continue;
        }
        const Pair& before = contacts_[oldIndex];
        const Pair& now = found_[newIndex];
        if (PairKeyLess(before.serialA, before.serialB, now.serialA, now.serialB)) {
            EmitEvent(before, ContactPhase::Exit);
            ++oldIndex;
        } else if (PairKeyLess(now.serialA, now.serialB, before.serialA, before.serialB)) {
            EmitEvent(now, ContactPhase::Enter);
            ++newIndex;
        } else {
            if (StayHeard(now)) EmitEvent(now, ContactPhase::Stay);
            ++oldIndex;
            ++newIndex;
        }
    }
}

void PhysicsWorld::Optimize() {
    for (DynamicTree& tree : trees3D_)
        tree.Optimize();
    tree2D_.Optimize();
}

void PhysicsWorld::Step() {
    Optimize();
    events_.clear();
    stepQueries_ = 0;
    if (changed_.empty()) {
        // Nothing changed: every pair goes on touching, and only the heard ones say so.
        if (heardStale_) FindHeard();
        for (const Pair& pair : heard_)
            EmitEvent(pair, ContactPhase::Stay);
    } else {
        // The merge walks every pair anyway; the heard list is made afresh after it.
        GatherPairs();
        // A new board's first step: every pair found begins. Room for all of them at once,
        // where growing one by one faulted in page after page of copies.
        if (contacts_.empty()) events_.reserve(found_.size());
        MergeContacts();
        contacts_.swap(found_);
        for (uint32_t index : changed_)
            slots_[index].changed = false;
        changed_.clear();
        FindHeard();
    }

    for (uint32_t index : pendingFree_)
        freeSlots_.push_back(index);
    pendingFree_.clear();
}

}  // namespace engine::physics
