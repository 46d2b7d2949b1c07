// FrontChecker: on its first frame, casts a row of parallel rays along one axis of its
// object and reports every tile a ray hits first, once per ray, through onHitEvent.
//
// Ray k (1..numberOfRays) starts at the local point rayMainOffset_ + k * rayOffset_.
// The rays go along the direction named, with left and right swapped: Left follows the
// *positive* right axis and Right the negative one (the reverse of a tile's own slide
// vectors of those names; see puzzle/Direction.h).
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/camera/Camera.h"
#include "engine/content/CallbackList.h"
#include "engine/core/Behaviour.h"
#include "puzzle/Direction.h"

class TileController;

class FrontChecker : public engine::Behaviour {
public:
    using DirectionEnum = ::DirectionEnum;

    void Start() override;

    int numberOfRays = 5;
    float rayDistance = 10.0f;
    engine::content::CallbackList<TileController*> onHitEvent;

    // Authored per checker in the level template.
    float rayDirectionAngle = 0.0f;  // carried for the designers; rays stay parallel
    DirectionEnum direction = DirectionEnum::Up;
    glm::vec3 rayOffset_{0.0f};
    glm::vec3 rayMainOffset_{0.0f};
    int layerMask_ = 0;  // a layer bit set

    glm::vec3 RayDirection() const { return rayDirection_; }
    const engine::Ray& LastRay() const { return ray_; }

private:
    void SetRayDirection();
    void CheckFront();

    glm::vec3 rayDirection_{0.0f};
    engine::Ray ray_;
};
