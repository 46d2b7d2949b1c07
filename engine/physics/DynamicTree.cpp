#include "engine/physics/DynamicTree.h"

#include <algorithm>
#include <bit>

#include <glm/common.hpp>

#include "engine/physics/RadixSort.h"

namespace engine::physics {

// Takes the head of the free list, or grows the array. Growth can move the nodes, so references
// into nodes_ must not be held across this call; indices stay valid.
int32_t DynamicTree::AllocateNode() {
    if (freeList_ == kNull) {
        nodes_.emplace_back();
        return static_cast<int32_t>(nodes_.size() - 1);
    }
    int32_t node = freeList_;
    freeList_ = nodes_[node].parent;
    nodes_[node] = Node{};
    return node;
}

// The parent field becomes the free-list link, so read it before calling. The child links are left
// as they were, and height -1 makes stale entries in waiting_ fail IsWaiting.
void DynamicTree::FreeNode(int32_t node) {
    nodes_[node].parent = freeList_;
    nodes_[node].height = -1;
    freeList_ = node;
}

int32_t DynamicTree::CreateProxy(const Aabb& box, uint32_t userIndex) {
    int32_t leaf = AllocateNode();
    nodes_[leaf].box = box;
    nodes_[leaf].userIndex = userIndex;
    nodes_[leaf].parent = kWaiting;
    waiting_.push_back(leaf);
    // Counted on creation rather than on filing, so a large batch of waiting leaves can trigger a
    // rebuild at the next Optimize.
    ++insertions_;
    ++proxyCount_;
    return leaf;
}

void DynamicTree::DestroyProxy(int32_t proxy) {
    // A waiting leaf has no links in the tree to undo. Its entry stays in waiting_ and is skipped
    // later, or serves a new leaf that reuses the node.
    if (!IsWaiting(proxy)) RemoveLeaf(proxy);
    FreeNode(proxy);
    --proxyCount_;
}

bool DynamicTree::MoveProxy(int32_t proxy, const Aabb& tightBox, float margin) {
    if (Contains(nodes_[proxy].box, tightBox)) return false;
    // An unfiled leaf just gets its new box: it was counted when created and has no ancestors to
    // refit.
    if (IsWaiting(proxy)) {
        nodes_[proxy].box = Fattened(tightBox, margin);
        return true;
    }
    RemoveLeaf(proxy);
    ++insertions_;
    nodes_[proxy].box = Fattened(tightBox, margin);
    InsertLeaf(proxy);
    return true;
}

// Greedy descent: stop where making `box` a sibling costs less than pushing it further down.
// The cost of a step is the area the new parent would have plus the growth it forces on
// every ancestor above it.
int32_t DynamicTree::FindBestSibling(const Aabb& box) const {
    int32_t index = root_;
    while (!nodes_[index].IsLeaf()) {
        const Node& node = nodes_[index];
        float area = HalfArea(node.box);
        float combinedArea = HalfArea(Union(node.box, box));
        float costHere = 2.0f * combinedArea;
        float inherited = 2.0f * (combinedArea - area);

        auto descendCost = [&](int32_t child) {
            const Aabb& childBox = nodes_[child].box;
            float grown = HalfArea(Union(childBox, box));
            // A leaf child would need a new parent around both boxes, so it costs the full union;
            // a branch child costs only its growth. If a unit-cube leaf (half area 3) would grow
            // to 2x1x1, it counts 5, while a branch of that size counts 5 - 3 = 2.
            if (nodes_[child].IsLeaf()) return grown + inherited;
            return grown - HalfArea(childBox) + inherited;
        };
        float cost1 = descendCost(node.child1);
        float cost2 = descendCost(node.child2);
        if (costHere < cost1 && costHere < cost2) break;
        index = cost1 < cost2 ? node.child1 : node.child2;
    }
    return index;
}

void DynamicTree::InsertLeaf(int32_t leaf) {
    if (root_ == kNull) {
        root_ = leaf;
        nodes_[leaf].parent = kNull;
        return;
    }
    int32_t sibling = FindBestSibling(nodes_[leaf].box);
    int32_t oldParent = nodes_[sibling].parent;
    // Links are held as indices here because this allocation may move the node array.
    int32_t newParent = AllocateNode();
    nodes_[newParent].parent = oldParent;
    nodes_[newParent].box = Union(nodes_[leaf].box, nodes_[sibling].box);
    nodes_[newParent].height = nodes_[sibling].height + 1;
    nodes_[newParent].child1 = sibling;
    nodes_[newParent].child2 = leaf;
    nodes_[sibling].parent = newParent;
    nodes_[leaf].parent = newParent;
    if (oldParent == kNull) {
        root_ = newParent;
    } else {
        ReplaceChild(oldParent, sibling, newParent);
    }
    // Starts at the new parent, as the ancestors above it still have their old boxes and heights.
    RefitUpwards(nodes_[leaf].parent);
}

void DynamicTree::RemoveLeaf(int32_t leaf) {
    if (leaf == root_) {
        root_ = kNull;
        return;
    }
    int32_t parent = nodes_[leaf].parent;
    int32_t grandParent = nodes_[parent].parent;
    // A branch has exactly two children, so losing one makes it pointless: the sibling moves up
    // into its place and the branch is freed.
    int32_t sibling = nodes_[parent].child1 == leaf ? nodes_[parent].child2 : nodes_[parent].child1;
    nodes_[sibling].parent = grandParent;
    FreeNode(parent);
    if (grandParent == kNull) {
        root_ = sibling;
        return;
    }
    ReplaceChild(grandParent, parent, sibling);
    RefitUpwards(grandParent);
}

void DynamicTree::ReplaceChild(int32_t parent, int32_t oldChild, int32_t newChild) {
    if (nodes_[parent].child1 == oldChild) {
        nodes_[parent].child1 = newChild;
    } else {
        nodes_[parent].child2 = newChild;
    }
}

// Works from the bottom up because each step relies on correct child heights. Balance may put
// another node in this place, so the walk continues from the node it returns.
void DynamicTree::RefitUpwards(int32_t node) {
    while (node != kNull) {
        node = Balance(node);
        Node& n = nodes_[node];
        n.box = Union(nodes_[n.child1].box, nodes_[n.child2].box);
        n.height = 1 + std::max(nodes_[n.child1].height, nodes_[n.child2].height);
        node = n.parent;
    }
}

// If one child of `a` is more than one level taller than the other, lifts that child into
// a's place: a keeps the shorter grandchild and the lifted node keeps the taller one.
// Returns the node now at a's place.
int32_t DynamicTree::Balance(int32_t a) {
    Node& nodeA = nodes_[a];
    if (nodeA.IsLeaf() || nodeA.height < 2) return a;
    int32_t b = nodeA.child1;
    int32_t c = nodeA.child2;
    // Example: with b at height 1 and c at 3, the balance is 2 and c is lifted. If c's children
    // have heights 2 and 1, a takes the shorter one and drops to height 2, and c ends at 3 with
    // two children of height 2.
    int32_t balance = nodes_[c].height - nodes_[b].height;
    if (balance >= -1 && balance <= 1) return a;

    // `up` is the taller child, `stay` the other one.
    int32_t up = balance > 1 ? c : b;
    int32_t stay = balance > 1 ? b : c;
    Node& nodeUp = nodes_[up];
    int32_t f = nodeUp.child1;
    int32_t g = nodeUp.child2;

    // up takes a's place under a's parent; a becomes up's child.
    nodeUp.parent = nodeA.parent;
    nodeA.parent = up;
    if (nodeUp.parent == kNull) {
        root_ = up;
    } else {
        ReplaceChild(nodeUp.parent, a, up);
    }

    int32_t tall = nodes_[f].height > nodes_[g].height ? f : g;
    int32_t shortOne = tall == f ? g : f;
    // a keeps its shorter child and up's shorter grandchild; up keeps a and its taller child.
    nodeUp.child1 = a;
    nodeUp.child2 = tall;
    nodeA.child1 = stay;
    nodeA.child2 = shortOne;
    nodes_[shortOne].parent = a;

    // The lowered node must be finished here, before up, which depends on it; RefitUpwards
    // continues from up and does not come back down.
    nodeA.box = Union(nodes_[stay].box, nodes_[shortOne].box);
    nodeA.height = 1 + std::max(nodes_[stay].height, nodes_[shortOne].height);
    nodeUp.box = Union(nodeA.box, nodes_[tall].box);
    nodeUp.height = 1 + std::max(nodeA.height, nodes_[tall].height);
    return up;
}

void DynamicTree::Optimize() {
    // With 100 new leaves the limit is max(64, 50), so 100 insertions cause a rebuild. With 1000
    // leaves it takes more than 500; below that, the waiting leaves are filed one by one.
    if (insertions_ > std::max(kRebuildAfter, proxyCount_ / 2)) {
        Rebuild();
        return;
    }
    for (int32_t leaf : waiting_)
        if (IsWaiting(leaf)) InsertLeaf(leaf);
    waiting_.clear();
}

void DynamicTree::Rebuild() {
    insertions_ = 0;
    rebuildLeaves_.clear();
    for (int32_t leaf : waiting_) {
        if (!IsWaiting(leaf)) continue;
        nodes_[leaf].parent = kNull;  // filed below; a second entry for it is skipped
        rebuildLeaves_.push_back({nodes_[leaf].box.min + nodes_[leaf].box.max, leaf});
    }
    waiting_.clear();
    // The branches are made afresh below, in the nodes freed here and at most one more for
    // each waiting leaf: room for all of them at once.
    nodes_.reserve(nodes_.size() + rebuildLeaves_.size());
    int32_t stack[kStackSize];
    int count = 0;
    if (root_ != kNull) stack[count++] = root_;
    while (count > 0) {
        int32_t index = stack[--count];
        const Node& node = nodes_[index];
        if (node.IsLeaf()) {
            rebuildLeaves_.push_back({node.box.min + node.box.max, index});
            continue;
        }
        stack[count++] = node.child1;
        stack[count++] = node.child2;
        FreeNode(index);
    }
    if (rebuildLeaves_.empty()) {
        root_ = kNull;
        return;
    }
    SortLeavesAlongAxes();
    root_ = BuildRange(0, rebuildLeaves_.size(), kNull);
}

namespace {

// A leaf's place along an axis, as one word: its centre's coordinate in the high half, in the
// order of an unsigned integer (the two zeros count as one, as they compare), and its node in
// the low half, which breaks ties.
uint64_t AxisKey(float coordinate, int32_t node) {
    if (coordinate == 0.0f) coordinate = 0.0f;
    uint32_t bits = std::bit_cast<uint32_t>(coordinate);
    bits = bits & 0x80000000u ? ~bits : bits | 0x80000000u;
    return uint64_t{bits} << 32 | static_cast<uint32_t>(node);
}

float Coordinate(uint64_t key) {
    uint32_t bits = static_cast<uint32_t>(key >> 32);
    return std::bit_cast<float>(bits & 0x80000000u ? bits & 0x7FFFFFFFu : ~bits);
}

int32_t NodeOf(uint64_t key) {
    return static_cast<int32_t>(key & 0xFFFFFFFFu);
}

}  // namespace

// The leaves in three lists, each sorted along one axis with ties by node: every split below
// then reads the spread and the median off them, where a selection per node would compare
// (and mispredict) over the whole range at every level.
void DynamicTree::SortLeavesAlongAxes() {
    RadixSort(rebuildLeaves_, leafScratch_, std::bit_width(nodes_.size()),
              [](const BuildLeaf& l) { return static_cast<uint32_t>(l.node); });
    for (int axis = 0; axis < 3; ++axis) {
        std::vector<uint64_t>& keys = byAxis_[axis];
        keys.clear();
        for (const BuildLeaf& leaf : rebuildLeaves_)
            keys.push_back(AxisKey(leaf.centre[axis], leaf.node));
        // Stable, and the leaves came in node order: the coordinate alone decides.
        RadixSort(keys, keyScratch_, 32, [](uint64_t key) { return key >> 32; });
    }
    sides_.assign(nodes_.size(), 0);
}

// Keeps the order of the leaves [first, last) of one list while moving those on the first
// side ahead of the others.
void DynamicTree::PartitionBySide(std::vector<uint64_t>& list, size_t first, size_t middle,
                                  size_t last) {
    keyScratch_.resize(list.size());
    size_t low = first, high = middle;
    for (size_t i = first; i < last; ++i) {
        uint64_t key = list[i];
        keyScratch_[sides_[NodeOf(key)] ? high++ : low++] = key;
    }
    std::copy(keyScratch_.begin() + first, keyScratch_.begin() + last, list.begin() + first);
}

// Splits the leaves at the median of their centres (ties by node) along the axis where the
// centres spread most; halves of equal size keep the heights of siblings within one of each
// other.
int32_t DynamicTree::BuildRange(size_t first, size_t last, int32_t parent) {
    if (last - first == 1) {
        int32_t leaf = NodeOf(byAxis_[0][first]);
        nodes_[leaf].parent = parent;
        return leaf;
    }
    glm::vec3 spread;
    for (int a = 0; a < 3; ++a)
        spread[a] = Coordinate(byAxis_[a][last - 1]) - Coordinate(byAxis_[a][first]);
    int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    size_t middle = first + (last - first) / 2;
    for (size_t i = first; i < last; ++i)
        sides_[NodeOf(byAxis_[axis][i])] = i >= middle;
    for (int a = 0; a < 3; ++a)
        if (a != axis) PartitionBySide(byAxis_[a], first, middle, last);
    int32_t node = AllocateNode();
    int32_t child1 = BuildRange(first, middle, node);
    int32_t child2 = BuildRange(middle, last, node);
    Node& n = nodes_[node];
    n.parent = parent;
    n.child1 = child1;
    n.child2 = child2;
    n.box = Union(nodes_[child1].box, nodes_[child2].box);
    n.height = 1 + std::max(nodes_[child1].height, nodes_[child2].height);
    return node;
}

// Returns the number of leaves below node and clears ok on a broken rule; it does not set ok back
// to true, so one failure anywhere stands.
int DynamicTree::ValidateNode(int32_t node, int32_t parent, bool& ok) const {
    const Node& n = nodes_[node];
    if (n.parent != parent) ok = false;
    if (n.IsLeaf()) {
        if (n.height != 0) ok = false;
        return 1;
    }
    int leaves = ValidateNode(n.child1, node, ok) + ValidateNode(n.child2, node, ok);
    const Node& c1 = nodes_[n.child1];
    const Node& c2 = nodes_[n.child2];
    if (n.height != 1 + std::max(c1.height, c2.height)) ok = false;
    if (std::abs(c1.height - c2.height) > 1) ok = false;
    if (!Contains(n.box, c1.box) || !Contains(n.box, c2.box)) ok = false;
    return leaves;
}

bool DynamicTree::Validate() const {
    bool ok = true;
    int leaves = root_ == kNull ? 0 : ValidateNode(root_, kNull, ok);
    std::vector<int32_t> waiting;
    for (int32_t leaf : waiting_)
        if (IsWaiting(leaf)) waiting.push_back(leaf);
    std::sort(waiting.begin(), waiting.end());
    // Duplicate entries for a reused node must count once, or the total would exceed proxyCount_.
    waiting.erase(std::unique(waiting.begin(), waiting.end()), waiting.end());
    return ok && leaves + static_cast<int>(waiting.size()) == proxyCount_;
}

}  // namespace engine::physics
