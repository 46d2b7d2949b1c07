// IPuzzleFeedback: what the board makes the player feel, without the board knowing the
// haptics, sound and effect managers that carry it out (feedback/ sits above puzzle/'s
// reach). The game scene binds one in its injection container; a board built without one
// stays silent.
#pragma once

#include <glm/vec3.hpp>

class IPuzzleFeedback {
public:
    virtual ~IPuzzleFeedback() = default;
    // A screw starts spinning out: the "Screw" haptic, then a puff of dust at puffAt.
    virtual void ScrewComesOut(glm::vec3 puffAt) = 0;
    // A plank starts sliding off: sparkles at sparkleAt.
    virtual void TileLeaves(glm::vec3 sparkleAt) = 0;
    // A tap that takes nothing out: the "Blocked" haptic, then the "Blocked" sound.
    virtual void Blocked() = 0;
};
