// The base of everything that lives in a scene (game objects and components).
//
// Each object carries a small shared anchor that weak handles (Ref) point at. When
// the object is destroyed the anchor is cleared, so every handle to it turns to
// none at once, however many there are and wherever they are kept.
//
// Objects and their anchors take their memory from BlockAllocator::ForObjects(): a board
// makes tens of thousands of them.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/base/BlockAllocator.h"

namespace engine {

class Object;
void DestroyImmediate(Object* object);

struct ObjectAnchor {
    Object* target;
};

class Object {
public:
    Object()
        : anchor_(std::allocate_shared<ObjectAnchor>(ObjectBlockAllocator<ObjectAnchor>(),
                                                     ObjectAnchor{this})) {}
    virtual ~Object() { anchor_->target = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Sized: deleting through a base pointer passes the whole object's size (the destructor
    // is virtual), which is the size it was allocated with.
    static void* operator new(std::size_t size) {
        return BlockAllocator::ForObjects().Allocate(size);
    }
    static void operator delete(void* block, std::size_t size) {
        BlockAllocator::ForObjects().Free(block, size);
    }

    const std::shared_ptr<ObjectAnchor>& Anchor() const { return anchor_; }
    // True from the moment destruction starts; the memory may still be there.
    bool IsDestroyed() const { return anchor_->target == nullptr; }

private:
    friend void DestroyImmediate(Object* object);
    friend class GameObject;
    void ClearAnchor() { anchor_->target = nullptr; }

    std::shared_ptr<ObjectAnchor> anchor_;
};

}  // namespace engine
