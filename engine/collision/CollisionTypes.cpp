/*
 * Describes the colliders, rigid bodies and layer matrix to content loading, giving each type a
 * text name and tying field names to members. Each collider block lists its fields in full, the
 * ones inherited from Collider included, since the abstract base has no block of its own.
 * RegisterCollisionContentTypes then names each described type once, so a block and its link line
 * belong together.
 */
#include "engine/collision/CollisionTypes.h"

#include "engine/collision/Collider.h"
#include "engine/collision/LayerCollisionMatrix.h"
#include "engine/content/TypeBuilder.h"

namespace engine {

ENGINE_COMPONENT(BoxCollider, "BoxCollider") {
    type.Field("isTrigger", &Collider::isTrigger);
    type.Field("center", &Collider::center);
    type.Field("size", &BoxCollider::size);
}
ENGINE_COMPONENT(SphereCollider, "SphereCollider") {
    type.Field("isTrigger", &Collider::isTrigger);
    type.Field("center", &Collider::center);
    type.Field("radius", &SphereCollider::radius);
}
ENGINE_COMPONENT(CapsuleCollider, "CapsuleCollider") {
    type.Field("isTrigger", &Collider::isTrigger);
    type.Field("center", &Collider::center);
    type.Field("radius", &CapsuleCollider::radius);
    type.Field("height", &CapsuleCollider::height);
    // An int holding 0, 1 or 2 for x, y or z, which MakeShape casts to CapsuleAxis.
    type.Field("direction", &CapsuleCollider::direction);
}
ENGINE_COMPONENT(BoxCollider2D, "BoxCollider2D") {
    type.Field("isTrigger", &Collider::isTrigger);
    // The shared center has three components, but MakeShape keeps x and y, so z has no effect on a
    // 2D shape.
    type.Field("center", &Collider::center);
    type.Field("size", &BoxCollider2D::size);
}
ENGINE_COMPONENT(CircleCollider2D, "CircleCollider2D") {
    type.Field("isTrigger", &Collider::isTrigger);
    type.Field("center", &Collider::center);
    type.Field("radius", &CircleCollider2D::radius);
}
ENGINE_COMPONENT(Rigidbody, "Rigidbody") {
    type.Field("isKinematic", &Rigidbody::isKinematic);
}
ENGINE_COMPONENT(Rigidbody2D, "Rigidbody2D") {
    // Rigidbody2D adds no members, so the field is bound through its base.
    type.Field("isKinematic", &Rigidbody::isKinematic);
}
ENGINE_RECORD(LayerPair, "LayerPair") {
    type.Field("layerA", &LayerPair::layerA);
    type.Field("layerB", &LayerPair::layerB);
}
ENGINE_COMPONENT(LayerCollisionMatrix, "LayerCollisionMatrix") {
    type.Field("ignoredPairs", &LayerCollisionMatrix::ignoredPairs);
}

void RegisterCollisionContentTypes() {
    ENGINE_LINK_CONTENT_TYPE(BoxCollider);
    ENGINE_LINK_CONTENT_TYPE(SphereCollider);
    ENGINE_LINK_CONTENT_TYPE(CapsuleCollider);
    ENGINE_LINK_CONTENT_TYPE(BoxCollider2D);
    ENGINE_LINK_CONTENT_TYPE(CircleCollider2D);
    ENGINE_LINK_CONTENT_TYPE(Rigidbody);
    ENGINE_LINK_CONTENT_TYPE(Rigidbody2D);
    ENGINE_LINK_CONTENT_TYPE(LayerPair);
    ENGINE_LINK_CONTENT_TYPE(LayerCollisionMatrix);
}

}  // namespace engine
