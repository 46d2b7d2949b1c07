// The broad phase: a dynamic bounding-volume tree over axis-aligned boxes.
//
// Leaves are inserted where they enlarge the tree's surface area least (a greedy descent on
// the surface-area cost) and the path back to the root is kept balanced by height rotations,
// so queries stay logarithmic however shapes arrive. Each leaf stores a box that may be larger
// than its shape's tight box: the world inserts a shape tight, and when a moved shape leaves
// its stored box it is reinserted with a margin, so small motions cost nothing and shapes
// that never move keep tight boxes that rays reject early.
//
// Leaves are filed lazily: a new leaf waits until the next query or Optimize(), and when many
// wait (a board built shape by shape) the whole tree is built at once, top down, which costs
// less than filing them one by one and answers later queries with fewer visits.
//
// Ray queries visit the nearer child first and skip subtrees that start beyond the closest
// hit so far. Queries use a fixed stack: height rotations bound the tree height far below it.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Aabb.h"

namespace engine::physics {

class DynamicTree {
public:
    static constexpr int32_t kNull = -1;

    static constexpr int kRebuildAfter = 64;  // insertions, at the least, before a rebuild

    // Adds a leaf holding `userIndex` and returns its proxy id.
    int32_t CreateProxy(const Aabb& box, uint32_t userIndex);
    void DestroyProxy(int32_t proxy);
    // Keeps the leaf if its stored box still contains `tightBox`; otherwise reinserts it with
    // `tightBox` grown by `margin`. Returns true when it reinserted.
    bool MoveProxy(int32_t proxy, const Aabb& tightBox, float margin);

    const Aabb& GetStoredAabb(int32_t proxy) const { return nodes_[proxy].box; }
    uint32_t GetUserIndex(int32_t proxy) const { return nodes_[proxy].userIndex; }
    // Of the filed leaves (see Optimize).
    int GetHeight() const { return root_ == kNull ? 0 : nodes_[root_].height; }
    int GetProxyCount() const { return proxyCount_; }

    // Builds the branches afresh over the leaves, top down (proxy ids stay). A tree grown one
    // leaf at a time takes its shape from the order the leaves came in; one built knowing them
    // all answers box and ray queries with fewer visits.
    void Rebuild();
    // Leaves inserted (added or moved out of their boxes) since the last Rebuild().
    int GetInsertionsSinceRebuild() const { return insertions_; }
    // Files the waiting leaves, and rebuilds when more than max(kRebuildAfter, half the
    // leaves) entered since the last build: a tree grown one shape at a time is rebuilt
    // O(log n) times. Queries do it first; answers never depend on the tree's shape.
    void Optimize();

    // Checks every link, box and height; for tests.
    bool Validate() const;

    // Calls visit(userIndex) for every leaf whose stored box overlaps `box`; visit returns false
    // to stop.
    template <typename Visit>
    void Query(const Aabb& box, Visit&& visit);

    // A pair of nodes on a pair walk's stack; the caller keeps the stack, so that walks
    // allocate nothing once it has grown.
    struct NodePair {
        int32_t a;
        int32_t b;
    };
    // Calls visit(userIndexA, userIndexB) once for every two leaves whose stored boxes overlap,
    // in no set order (a leaf never with itself).
    template <typename Visit>
    void QuerySelfPairs(std::vector<NodePair>& stack, Visit&& visit);
    // The same for every leaf of this tree against every leaf of `other` (userIndexA is this
    // tree's).
    template <typename Visit>
    void QueryPairs(DynamicTree& other, std::vector<NodePair>& stack, Visit&& visit);

    // Walks leaves whose stored box the ray [origin, origin + maxT * direction] enters, nearest
    // first. visit(userIndex, maxT) returns the new maxT: the same value to go on, a smaller one
    // to clip the ray (a closer hit), or a negative one to stop.
    template <typename Visit>
    void RayCast(glm::vec3 origin, glm::vec3 direction, float maxT, Visit&& visit);

    // Walks the tree once for up to kPacketRays rays (a packet), each clipped at its own maxT
    // (maxT[r], updated in place). A node is tested against the packet's swept box first, so a
    // row of rays that run close together pays for the branches beside them once.
    // visit(ray, userIndex, maxT) returns the ray's new maxT as RayCast's visit does, except
    // that a negative value only ends that ray.
    static constexpr int kPacketRays = 64;
    template <typename Visit>
    void RayCastPacket(const glm::vec3* origins, const glm::vec3* directions, float* maxT,
                       int count, Visit&& visit);

private:
    struct Node {
        Aabb box;
        int32_t parent = kNull;  // next free node while on the free list; kWaiting unfiled
        int32_t child1 = kNull;
        int32_t child2 = kNull;
        int32_t height = 0;  // leaf 0, free -1
        uint32_t userIndex = 0;

        bool IsLeaf() const { return child1 == kNull; }
    };

    struct StackEntry {
        int32_t node;
        float t;
    };
    static constexpr int kStackSize = 256;
    static constexpr int32_t kWaiting = -2;  // the parent of a leaf not yet filed

    // One walk down two trees at once (the same tree twice for self pairs), splitting the
    // larger of two overlapping nodes until both are leaves.
    template <typename Visit>
    static void WalkPairs(DynamicTree& ta, DynamicTree& tb, bool self, std::vector<NodePair>& stack,
                          Visit&& visit);

    bool IsWaiting(int32_t node) const {
        return nodes_[node].height == 0 && nodes_[node].parent == kWaiting;
    }

    int32_t AllocateNode();
    void FreeNode(int32_t node);
    void InsertLeaf(int32_t leaf);
    void RemoveLeaf(int32_t leaf);
    int32_t FindBestSibling(const Aabb& box) const;
    void RefitUpwards(int32_t node);
    int32_t Balance(int32_t a);
    struct BuildLeaf {
        glm::vec3 centre;  // doubled
        int32_t node;
    };
    void SortLeavesAlongAxes();
    void PartitionBySide(std::vector<uint64_t>& list, size_t first, size_t middle, size_t last);
    int32_t BuildRange(size_t first, size_t last, int32_t parent);
    void ReplaceChild(int32_t parent, int32_t oldChild, int32_t newChild);
    int ValidateNode(int32_t node, int32_t parent, bool& ok) const;

    std::vector<Node> nodes_;
    int32_t root_ = kNull;
    int32_t freeList_ = kNull;
    int proxyCount_ = 0;
    int insertions_ = 0;
    // Leaves not yet filed; an entry whose node was since filed, freed or reused is skipped.
    std::vector<int32_t> waiting_;
    std::vector<BuildLeaf> rebuildLeaves_;
    // A rebuild's working lists: the leaves along x, y and z (see AxisKey in the source), and
    // which half each goes to.
    std::vector<uint64_t> byAxis_[3];
    std::vector<uint64_t> keyScratch_;
    std::vector<BuildLeaf> leafScratch_;
    std::vector<uint8_t> sides_;  // by node
};

namespace detail {

// Entry distance of a ray into a box, or +infinity on a miss. `inverse` holds reciprocal
// direction components, never infinite (see SafeInverse).
inline float RayEnterAabb(const Aabb& box, glm::vec3 origin, glm::vec3 inverse, float maxT) {
    float tx1 = (box.min.x - origin.x) * inverse.x;
    float tx2 = (box.max.x - origin.x) * inverse.x;
    float ty1 = (box.min.y - origin.y) * inverse.y;
    float ty2 = (box.max.y - origin.y) * inverse.y;
    float tz1 = (box.min.z - origin.z) * inverse.z;
    float tz2 = (box.max.z - origin.z) * inverse.z;
    float enter = std::max(std::max(std::min(tx1, tx2), std::min(ty1, ty2)),
                           std::max(std::min(tz1, tz2), 0.0f));
    float exit = std::min(std::min(std::max(tx1, tx2), std::max(ty1, ty2)),
                          std::min(std::max(tz1, tz2), maxT));
    return enter <= exit ? enter : std::numeric_limits<float>::infinity();
}

// A huge but finite reciprocal for zero components, so products never become NaN.
inline glm::vec3 SafeInverse(glm::vec3 d) {
    constexpr float kTiny = 1e-20f;
    glm::vec3 inverse;
    for (int i = 0; i < 3; ++i) {
        float v = d[i];
        if (v > -kTiny && v < kTiny) v = v < 0.0f ? -kTiny : kTiny;
        inverse[i] = 1.0f / v;
    }
    return inverse;
}

}  // namespace detail

template <typename Visit>
void DynamicTree::Query(const Aabb& box, Visit&& visit) {
    if (!waiting_.empty()) Optimize();
    if (root_ == kNull || !Overlaps(nodes_[root_].box, box)) return;
    int32_t stack[kStackSize];
    int count = 0;
    stack[count++] = root_;
    // Children are tested before they are pushed: most of them miss, and never reach the
    // stack.
    while (count > 0) {
        const Node& node = nodes_[stack[--count]];
        if (node.IsLeaf()) {
            if (!visit(node.userIndex)) return;
            continue;
        }
        if (Overlaps(nodes_[node.child1].box, box)) stack[count++] = node.child1;
        if (Overlaps(nodes_[node.child2].box, box)) stack[count++] = node.child2;
    }
}

template <typename Visit>
void DynamicTree::QuerySelfPairs(std::vector<NodePair>& stack, Visit&& visit) {
    WalkPairs(*this, *this, true, stack, visit);
}

template <typename Visit>
void DynamicTree::QueryPairs(DynamicTree& other, std::vector<NodePair>& stack, Visit&& visit) {
    WalkPairs(*this, other, false, stack, visit);
}

template <typename Visit>
void DynamicTree::WalkPairs(DynamicTree& ta, DynamicTree& tb, bool self,
                            std::vector<NodePair>& stack, Visit&& visit) {
    if (!ta.waiting_.empty()) ta.Optimize();
    if (!tb.waiting_.empty()) tb.Optimize();
    if (ta.root_ == kNull || tb.root_ == kNull) return;
    // Pairs are tested before they are pushed: most of them miss, and never reach the stack.
    auto push = [&](int32_t a, int32_t b) {
        if (Overlaps(ta.nodes_[a].box, tb.nodes_[b].box)) stack.push_back({a, b});
    };
    stack.clear();
    if (self) {
        stack.push_back({ta.root_, tb.root_});
    } else {
        push(ta.root_, tb.root_);
    }
    while (!stack.empty()) {
        NodePair entry = stack.back();
        stack.pop_back();
        const Node& a = ta.nodes_[entry.a];
        const Node& b = tb.nodes_[entry.b];
        if (self && entry.a == entry.b) {
            // A subtree against itself: each child against itself, and the two against
            // each other.
            if (a.IsLeaf()) continue;
            stack.push_back({a.child1, a.child1});
            stack.push_back({a.child2, a.child2});
            push(a.child1, a.child2);
            continue;
        }
        if (a.IsLeaf() && b.IsLeaf()) {
            visit(a.userIndex, b.userIndex);
        } else if (b.IsLeaf() || (!a.IsLeaf() && HalfArea(a.box) >= HalfArea(b.box))) {
            push(a.child1, entry.b);
            push(a.child2, entry.b);
        } else {
            push(entry.a, b.child1);
            push(entry.a, b.child2);
        }
    }
}

template <typename Visit>
void DynamicTree::RayCastPacket(const glm::vec3* origins, const glm::vec3* directions, float* maxT,
                                int count, Visit&& visit) {
    if (!waiting_.empty()) Optimize();
    if (root_ == kNull || count <= 0) return;
    count = std::min(count, kPacketRays);
    glm::vec3 inverse[kPacketRays];
    // The box swept by every ray at its full length; none when a ray is endless.
    Aabb swept{glm::vec3(std::numeric_limits<float>::infinity()),
               glm::vec3(-std::numeric_limits<float>::infinity())};
    bool bounded = true;
    for (int r = 0; r < count; ++r) {
        inverse[r] = detail::SafeInverse(directions[r]);
        glm::vec3 end = origins[r] + directions[r] * maxT[r];
        bounded = bounded && std::isfinite(end.x) && std::isfinite(end.y) && std::isfinite(end.z);
        swept.min = glm::min(swept.min, glm::min(origins[r], end));
        swept.max = glm::max(swept.max, glm::max(origins[r], end));
    }
    struct PacketEntry {
        int32_t node;
        uint64_t rays;
    };
    PacketEntry stack[kStackSize];
    int depth = 0;
    uint64_t all = count == 64 ? ~0ull : (1ull << count) - 1;
    stack[depth++] = {root_, all};
    while (depth > 0) {
        PacketEntry entry = stack[--depth];
        const Node& node = nodes_[entry.node];
        if (bounded && !Overlaps(swept, node.box)) continue;
        uint64_t rays = 0;
        for (uint64_t bits = entry.rays; bits != 0; bits &= bits - 1) {
            int r = std::countr_zero(bits);
            float t = detail::RayEnterAabb(node.box, origins[r], inverse[r], maxT[r]);
            if (t > maxT[r]) continue;
            rays |= 1ull << r;
        }
        if (rays == 0) continue;
        if (node.IsLeaf()) {
            for (uint64_t bits = rays; bits != 0; bits &= bits - 1) {
                int r = std::countr_zero(bits);
                float result = visit(r, node.userIndex, maxT[r]);
                maxT[r] = result < 0.0f ? -1.0f : std::min(maxT[r], result);
            }
            continue;
        }
        // The child whose centre lies first along the first live ray is walked first, to
        // clip the others: a guess, as the order changes the cost only, never the hits.
        glm::vec3 toSecond = (nodes_[node.child2].box.min + nodes_[node.child2].box.max) -
                             (nodes_[node.child1].box.min + nodes_[node.child1].box.max);
        int32_t near = node.child1;
        int32_t far = node.child2;
        if (glm::dot(toSecond, directions[std::countr_zero(rays)]) < 0.0f) std::swap(near, far);
        stack[depth++] = {far, rays};
        stack[depth++] = {near, rays};
    }
}

template <typename Visit>
void DynamicTree::RayCast(glm::vec3 origin, glm::vec3 direction, float maxT, Visit&& visit) {
    if (!waiting_.empty()) Optimize();
    if (root_ == kNull) return;
    glm::vec3 inverse = detail::SafeInverse(direction);
    float rootT = detail::RayEnterAabb(nodes_[root_].box, origin, inverse, maxT);
    if (rootT > maxT) return;
    StackEntry stack[kStackSize];
    int count = 0;
    stack[count++] = {root_, rootT};
    while (count > 0) {
        StackEntry entry = stack[--count];
        if (entry.t > maxT) continue;
        const Node& node = nodes_[entry.node];
        if (node.IsLeaf()) {
            float result = visit(node.userIndex, maxT);
            if (result < 0.0f) return;
            maxT = std::min(maxT, result);
            continue;
        }
        float t1 = detail::RayEnterAabb(nodes_[node.child1].box, origin, inverse, maxT);
        float t2 = detail::RayEnterAabb(nodes_[node.child2].box, origin, inverse, maxT);
        int32_t near = node.child1;
        int32_t far = node.child2;
        if (t2 < t1) {
            std::swap(t1, t2);
            std::swap(near, far);
        }
        // Push the farther child first so the nearer one is visited next.
        if (t2 <= maxT) stack[count++] = {far, t2};
        if (t1 <= maxT) stack[count++] = {near, t1};
    }
}

}  // namespace engine::physics
