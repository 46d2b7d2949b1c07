// The base of everything that lives in a scene (game objects and components).
//
// Each object carries a small shared anchor that weak handles (Ref) point at. When
// the object is destroyed the anchor is cleared, so every handle to it turns to
// none at once, however many there are and wherever they are kept. The anchor is made
// when the first handle asks for it: most of a board's objects are never named by one.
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
    Object() = default;
    virtual ~Object() { ClearAnchor(); }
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

    // One object's anchor is the same whoever asks; a destroyed object's leads nowhere.
    const std::shared_ptr<ObjectAnchor>& Anchor() const {
        if (!anchor_)
            anchor_ = std::allocate_shared<ObjectAnchor>(
                ObjectBlockAllocator<ObjectAnchor>(),
                ObjectAnchor{destroyed_ ? nullptr : const_cast<Object*>(this)});
        return anchor_;
    }
    // True from the moment destruction starts; the memory may still be there.
    bool IsDestroyed() const { return destroyed_; }

private:
    friend void DestroyImmediate(Object* object);
    friend class GameObject;
    void ClearAnchor() {
        destroyed_ = true;
        if (anchor_) anchor_->target = nullptr;
    }

    mutable std::shared_ptr<ObjectAnchor> anchor_;
    bool destroyed_ = false;
};

}  // namespace engine
