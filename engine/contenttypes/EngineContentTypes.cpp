/*
 * Runs the registration function of each engine module in turn, collision first and navmesh last;
 * it keeps no state and returns nothing, so content naming these types has to be loaded after this
 * call returns.
 */
#include "engine/contenttypes/EngineContentTypes.h"

#include "engine/camera/CameraTypes.h"
#include "engine/collision/CollisionTypes.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/navmesh/NavMeshTypes.h"
#include "engine/particles/ParticlesTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"
#include "engine/vcam/VcamTypes.h"

namespace engine {

// One fixed order, so every program registers alike.
void RegisterEngineContentTypes() {
    RegisterCollisionContentTypes();
    RegisterCameraContentTypes();
    RegisterGraphicsContentTypes();
    RegisterUiContentTypes();
    RegisterTweenContentTypes();
    RegisterParticlesContentTypes();
    vcam::RegisterVcamContentTypes();
    RegisterNavMeshContentTypes();
}

}  // namespace engine
