// BoardFraming: moves the object it sits on — a virtual camera, or a real camera where there is
// none — so that a box of the world (the board and what lies on it) fills the screen below a
// strip kept clear at the top for the level label, in portrait and landscape alike.
//
// The lens comes from the VirtualCamera on the object, else from its Camera. The object keeps
// its rotation and the field of view; only its position changes (for an orthographic lens, its
// size too, and the far plane when the box would lie beyond it). It frames once at creation and
// again in the first Update after the screen size changes, so resizing a window while playing costs
// nothing on the frames between. The fit is exact for a perspective view: the box's nearest corners
// decide how far back the camera goes, and the box is centred in the free part of the screen.
//
// The margins are shares of the screen rather than pixels so that they follow the label's
// canvas: with an expanding canvas scaler the label never takes more than its reference share
// of the height.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
namespace vcam {
class VirtualCamera;
}
}  // namespace engine

namespace Vellmark::Cameras {

class BoardFraming : public engine::Behaviour {
public:
    glm::vec3 boundsCenter{0.0f};  // world space
    glm::vec3 boundsSize{8.0f, 13.0f, 1.0f};
    float topMargin = 0.1f;  // share of the screen height kept clear at the top
    float padding = 0.02f;   // share of the smaller screen side kept clear around the box

    void Awake() override { Frame(); }
    void Update() override;

    // Frames the box for the current screen size now.
    void Frame();

private:
    // The lens numbers the fit reads and writes, wherever they live.
    struct Lens {
        float fieldOfView = 60.0f;
        float orthographicSize = 5.0f;
        float nearClipPlane = 0.3f;
        float farClipPlane = 1000.0f;
        bool orthographic = false;
        float aspect = 1.0f;
    };

    bool FindLens();
    Lens ReadLens() const;
    void WriteLens(const Lens& lens);
    glm::vec2 ScreenSize() const;
    void FramePerspective(Lens& lens, glm::vec2 lo, glm::vec2 hi) const;
    void FrameOrthographic(Lens& lens, glm::vec2 lo, glm::vec2 hi) const;

    engine::Ref<engine::vcam::VirtualCamera> virtualCamera_;
    engine::Ref<engine::Camera> camera_;
    glm::vec2 framedFor_{0.0f};  // the screen size of the last framing
};

}  // namespace Vellmark::Cameras
