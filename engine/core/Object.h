// The base of everything that lives in a scene (game objects and components).
//
// Each object carries a small shared anchor that weak handles (Ref) point at. When
// the object is destroyed the anchor is cleared, so every handle to it turns to
// none at once, however many there are and wherever they are kept.
#pragma once

#include <memory>

namespace engine {

class Object;
void DestroyImmediate(Object* object);

struct ObjectAnchor {
    Object* target;
};

class Object {
public:
    Object() : anchor_(std::make_shared<ObjectAnchor>(ObjectAnchor{this})) {}
    virtual ~Object() { anchor_->target = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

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
