// CameraRegistry: the cameras of a runtime that are enabled and active, kept current by the
// cameras themselves, so finding the main camera needs no walk over the scenes.
//
// A camera joins in OnEnable and leaves in OnDisable, which the runtime also calls before a
// camera is destroyed, when its object is deactivated and when a scene switch destroys it.
// Tags are read at each lookup, so a tag changed in place is seen at once. Only when two
// tagged cameras compete does the lookup walk the scenes, for their search order.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {

class Camera;

class CameraRegistry final : public RuntimeSystem {
public:
    // The runtime's registry, added on first use.
    static CameraRegistry& Of(Runtime& runtime);

    void Add(Camera& camera);
    void Remove(Camera& camera);

    // The first enabled camera, active in the hierarchy, tagged "MainCamera", in the order
    // the scenes are searched; null when there is none.
    Camera* Main(Runtime& runtime);
    size_t size() const { return cameras_.size(); }

private:
    std::vector<Ref<Camera>> cameras_;
};

}  // namespace engine
