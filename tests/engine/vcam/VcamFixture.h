// A runtime with a real camera under a brain and virtual cameras made on demand, stepped with a
// fixed delta.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"

namespace engine::vcam::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

// Not a test class itself, so that a test can inherit it next to the gtest base and use its
// members directly.
class VcamFixture {
public:
    VcamFixture() {
        runtime.input().SetScreenSize(540, 960);
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<Camera>();
        brain = go->AddComponent<CameraBrain>();
    }

    // The caller gets a pointer it does not own. Without a field of view the lens gets 60 degrees.
    VirtualCamera* MakeCamera(const std::string& name, glm::vec3 position, int priority,
                              float fieldOfView = 60.0f) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* v = go->AddComponent<VirtualCamera>();
        v->priority = priority;
        v->lens.fieldOfView = fieldOfView;
        return v;
    }

    // Sixty steps come to about one second; the float deltas may add up to slightly less, so a
    // test waiting for an end needs an extra step.
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i)
            runtime.Step(kFrame);
    }
    glm::vec3 Shown() const { return camera->transform()->position(); }

    // Declared before the pointers below, which refer to objects living in this runtime.
    Runtime runtime;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

}  // namespace engine::vcam::testing
