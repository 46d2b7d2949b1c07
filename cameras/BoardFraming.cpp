#include "cameras/BoardFraming.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/vcam/VirtualCamera.h"

namespace Vellmark::Cameras {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// The box's corners relative to the camera's axes (x right, y up, z forward), not its position.
std::array<glm::vec3, 8> CornersInCameraAxes(glm::vec3 center, glm::vec3 size, glm::quat toCamera) {
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        glm::vec3 sign(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        corners[static_cast<size_t>(i)] = toCamera * (center + 0.5f * sign * size);
    }
    return corners;
}

// Where the camera sits along one screen axis, once its depth is chosen, so that the box's
// slopes (offset over distance) leave as much room below `lo` as above `hi`. The room on the
// low side shrinks as the camera moves up that axis, so halving the range finds it.
float Centre(const std::array<glm::vec3, 8>& corners, int axis, float depth, float lo, float hi) {
    auto lowRoomMinusHighRoom = [&](float at) {
        float least = kInf, most = -kInf;
        for (const glm::vec3& c : corners) {
            float slope = (c[axis] - at) / (c.z - depth);
            least = std::min(least, slope);
            most = std::max(most, slope);
        }
        return (least - lo) - (hi - most);
    };
    float below = kInf, above = -kInf;  // a range that surely holds the answer
    for (const glm::vec3& c : corners) {
        below = std::min(below, c[axis] - std::max(std::abs(lo), std::abs(hi)) * (c.z - depth));
        above = std::max(above, c[axis] + std::max(std::abs(lo), std::abs(hi)) * (c.z - depth));
    }
    for (int i = 0; i < 40; ++i) {
        float middle = 0.5f * (below + above);
        (lowRoomMinusHighRoom(middle) > 0 ? below : above) = middle;
    }
    return 0.5f * (below + above);
}

// The farthest forward the camera may sit with every corner's slope along `axis` in [lo, hi].
float Depth(const std::array<glm::vec3, 8>& corners, int axis, float lo, float hi) {
    float nearSide = kInf, farSide = -kInf;
    for (const glm::vec3& c : corners) {
        nearSide = std::min(nearSide, c[axis] - lo * c.z);
        farSide = std::max(farSide, c[axis] - hi * c.z);
    }
    return (nearSide - farSide) / (hi - lo);
}

}  // namespace

ENGINE_COMPONENT(BoardFraming, "BoardFraming") {
    type.Field("boundsCenter", &BoardFraming::boundsCenter);
    type.Field("boundsSize", &BoardFraming::boundsSize);
    type.Field("topMargin", &BoardFraming::topMargin);
    type.Field("padding", &BoardFraming::padding);
}

void BoardFraming::Update() {
    if (FindLens() && ScreenSize() != framedFor_) Frame();
}

// Looked up once rather than every frame; again only if what it found is gone.
bool BoardFraming::FindLens() {
    if (virtualCamera_.Get() || camera_.Get()) return true;
    virtualCamera_ = GetComponent<engine::vcam::VirtualCamera>();
    if (!virtualCamera_.Get()) camera_ = GetComponent<engine::Camera>();
    return virtualCamera_.Get() || camera_.Get();
}

BoardFraming::Lens BoardFraming::ReadLens() const {
    Lens lens;
    glm::vec2 screen = ScreenSize();
    lens.aspect = screen.y > 0 ? screen.x / screen.y : 1.0f;
    if (const engine::vcam::VirtualCamera* v = virtualCamera_.Get()) {
        lens.fieldOfView = v->lens.fieldOfView;
        lens.orthographicSize = v->lens.orthographicSize;
        lens.nearClipPlane = v->lens.nearClipPlane;
        lens.farClipPlane = v->lens.farClipPlane;
        lens.orthographic = v->lens.orthographic;
    } else if (const engine::Camera* c = camera_.Get()) {
        lens.fieldOfView = c->fieldOfView;
        lens.orthographicSize = c->orthographicSize;
        lens.nearClipPlane = c->nearClipPlane;
        lens.farClipPlane = c->farClipPlane;
        lens.orthographic = c->orthographic;
    }
    return lens;
}

void BoardFraming::WriteLens(const Lens& lens) {
    if (engine::vcam::VirtualCamera* v = virtualCamera_.Get()) {
        v->lens.orthographicSize = lens.orthographicSize;
        v->lens.farClipPlane = lens.farClipPlane;
    } else if (engine::Camera* c = camera_.Get()) {
        c->orthographicSize = lens.orthographicSize;
        c->farClipPlane = lens.farClipPlane;
    }
}

glm::vec2 BoardFraming::ScreenSize() const {
    const engine::Input& input = gameObject()->runtime().input();
    return {static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
}

void BoardFraming::Frame() {
    if (!FindLens()) {
        engine::Log::Warning("BoardFraming on '" + gameObject()->name() +
                             "' has no Camera or VirtualCamera");
        return;
    }
    glm::vec2 screen = ScreenSize();
    framedFor_ = screen;
    float pad = padding * std::min(screen.x, screen.y);
    glm::vec2 lo(pad), hi(screen.x - pad, screen.y * (1.0f - topMargin) - pad);
    if (hi.x <= lo.x || hi.y <= lo.y) return;  // no room left: keep the last framing
    // Normalised device coordinates of the free part of the screen.
    lo = lo / screen * 2.0f - 1.0f;
    hi = hi / screen * 2.0f - 1.0f;
    Lens lens = ReadLens();
    if (lens.orthographic)
        FrameOrthographic(lens, lo, hi);
    else
        FramePerspective(lens, lo, hi);
    WriteLens(lens);
}

void BoardFraming::FramePerspective(Lens& lens, glm::vec2 lo, glm::vec2 hi) const {
    glm::quat toCamera = glm::inverse(transform()->rotation());
    auto corners = CornersInCameraAxes(boundsCenter, boundsSize, toCamera);
    float tanHalfHeight = std::tan(glm::radians(lens.fieldOfView) * 0.5f);
    glm::vec2 tanHalf(tanHalfHeight * lens.aspect, tanHalfHeight);
    lo *= tanHalf;  // now slopes: offset from the view axis per unit of distance
    hi *= tanHalf;

    float depth = std::min(Depth(corners, 0, lo.x, hi.x), Depth(corners, 1, lo.y, hi.y));
    float nearest = kInf, farthest = -kInf;
    for (const glm::vec3& c : corners) {
        nearest = std::min(nearest, c.z);
        farthest = std::max(farthest, c.z);
    }
    depth = std::min(depth, nearest - lens.nearClipPlane);
    glm::vec3 position(Centre(corners, 0, depth, lo.x, hi.x), Centre(corners, 1, depth, lo.y, hi.y),
                       depth);
    transform()->SetPosition(transform()->rotation() * position);
    // A very narrow window pushes the camera far back.
    lens.farClipPlane = std::max(lens.farClipPlane, farthest - depth + lens.nearClipPlane);
}

void BoardFraming::FrameOrthographic(Lens& lens, glm::vec2 lo, glm::vec2 hi) const {
    glm::quat toCamera = glm::inverse(transform()->rotation());
    auto corners = CornersInCameraAxes(boundsCenter, boundsSize, toCamera);
    glm::vec3 least(kInf), most(-kInf);
    for (const glm::vec3& c : corners) {
        least = glm::min(least, c);
        most = glm::max(most, c);
    }
    // Half the view's height in world units so both extents fit their share of the screen.
    float aspect = lens.aspect;
    float size =
        std::max((most.x - least.x) / ((hi.x - lo.x) * aspect), (most.y - least.y) / (hi.y - lo.y));
    glm::vec2 half(size * aspect, size);
    glm::vec2 centre = 0.5f * (glm::vec2(least) - lo * half + glm::vec2(most) - hi * half);
    glm::vec3 current = toCamera * transform()->position();
    float depth = std::min(current.z, least.z - lens.nearClipPlane);
    lens.orthographicSize = size;
    transform()->SetPosition(transform()->rotation() * glm::vec3(centre, depth));
    lens.farClipPlane = std::max(lens.farClipPlane, most.z - depth + lens.nearClipPlane);
}

}  // namespace Vellmark::Cameras
