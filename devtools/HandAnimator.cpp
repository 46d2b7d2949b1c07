/*
 * Moves weight_ between 0 and 1 each frame towards the state last given to SetBool, and derives
 * the target's scale and rotation from that one number.
 */
#include "devtools/HandAnimator.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

int HandAnimator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs, so an id can be kept in a static.
    unsigned hash = 2166136261u;
    for (char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<int>(hash);
}

void HandAnimator::SetBool(int id, bool value) {
    if (id == StringToHash(kIsClicked)) clicked_ = value;
}

bool HandAnimator::GetBool(int id) const {
    return id == StringToHash(kIsClicked) && clicked_;
}

void HandAnimator::Update() {
    // With blendSeconds 0.08, a frame of 0.016 seconds moves the weight by 0.2, so a full blend
    // takes five frames. Zero or less gives a step of 1, which switches pose at once and avoids
    // the division.
    const float step = blendSeconds > 0.0f
                           ? gameObject()->runtime().time().unscaledDeltaTime / blendSeconds
                           : 1.0f;
    weight_ = std::clamp(weight_ + (clicked_ ? step : -step), 0.0f, 1.0f);
    engine::Transform* pose = target.Get();
    if (!pose) return;
    // With the default fields, weight 0.5 gives scale 0.925 and 6 degrees.
    const float scale = 1.0f + (pressedScale - 1.0f) * weight_;
    pose->SetLocalScale(glm::vec3(scale));
    pose->SetLocalRotation(
        glm::angleAxis(glm::radians(pressedAngle * weight_), glm::vec3(0, 0, 1)));
}
