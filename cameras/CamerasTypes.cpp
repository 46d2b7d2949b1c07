/*
 * Tells content loading which fields the camera components, their records and the mode enum have,
 * by tying a text key to each member. Each namespace has its own access struct and its own
 * register function. RegisterCamerasContentTypes is the outer one and calls the other, so a
 * program needs just that call. The keys are what content files are written against: a member can
 * be renamed freely, but a changed string no longer matches existing content.
 */
#include "cameras/CamerasTypes.h"

#include "cameras/CamInfo.h"
#include "cameras/CamTransitionHandler.h"
#include "cameras/CamTransitionTrigger.h"
#include "cameras/CameraMode.h"
#include "cameras/VirtualCamShakeHandler.h"
#include "engine/content/TypeBuilder.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"
#include "engine/vcam/NoiseProfileLibrary.h"
#include "engine/vcam/VcamTypes.h"

namespace VellmarkPackages::CameraTransition {

template <class T>
using TypeBuilder = engine::content::TypeBuilder<T>;

// The fields the components keep private from code but content files fill.
struct CamerasContentAccess {
    static void Describe(TypeBuilder<CamTransitionHandler>& type) {
        type.Field("cameraMode", &CamTransitionHandler::cameraMode);
        type.Field("standardMainCamera", &CamTransitionHandler::standardMainCamera);
        type.Field("allStandardCameras", &CamTransitionHandler::allStandardCameras);
        type.Field("defaultVirtualCam", &CamTransitionHandler::defaultVirtualCam);
        type.Field("currentVirtualCam", &CamTransitionHandler::currentVirtualCam);
        // The one private field in this list. Its address can be taken here because the handler
        // names this struct as a friend; that declaration refers to the handler's own namespace,
        // so the struct has to stay in it.
        type.Field("cameraBrain", &CamTransitionHandler::cameraBrain);
        type.Field("allVirtualCameras", &CamTransitionHandler::allVirtualCameras);
    }
};

ENGINE_ENUM(CameraMode, "CameraMode", {CameraMode::Standard, "Standard"},
            {CameraMode::Virtual, "Virtual"});

// The handler's camera lists hold these records by value, so filling a list means filling these
// fields for each entry.
ENGINE_RECORD(StandardCamInfo, "StandardCamInfo") {
    type.Field("camId", &StandardCamInfo::camId);
    type.Field("standardCamera", &StandardCamInfo::standardCamera);
}

ENGINE_RECORD(VirtualCamInfo, "VirtualCamInfo") {
    type.Field("camId", &VirtualCamInfo::camId);
    type.Field("virtualCamera", &VirtualCamInfo::virtualCamera);
}

ENGINE_COMPONENT(CamTransitionHandler, "CamTransitionHandler") {
    CamerasContentAccess::Describe(type);
}

ENGINE_COMPONENT(CamTransitionTrigger, "CamTransitionTrigger") {
    // Spelled camID here, as the member is, but camId in the two records above.
    type.Field("camID", &CamTransitionTrigger::camID);
    type.Field("transitionTime", &CamTransitionTrigger::transitionTime);
    type.Field("transitionEase", &CamTransitionTrigger::transitionEase);
    type.Field("virtualTransitionEase", &CamTransitionTrigger::virtualTransitionEase);
}

// A type described above in this namespace also belongs in this list. The tween types are
// registered as well because the trigger's transitionEase is one of them.
void RegisterCameraTransitionContentTypes() {
    ENGINE_LINK_CONTENT_TYPE(CameraMode);
    ENGINE_LINK_CONTENT_TYPE(StandardCamInfo);
    ENGINE_LINK_CONTENT_TYPE(VirtualCamInfo);
    ENGINE_LINK_CONTENT_TYPE(CamTransitionHandler);
    ENGINE_LINK_CONTENT_TYPE(CamTransitionTrigger);
    engine::RegisterTweenContentTypes();
}

}  // namespace VellmarkPackages::CameraTransition

namespace Vellmark::Cameras {

// The fields the shake handler keeps private from code but content files fill.
struct CamerasContentAccess {
    // Only settings are listed. The timer, the fade progress and the references to the shaken
    // camera and its noise are left out, so a freshly loaded handler is at rest until a shake is
    // asked for.
    static void Describe(engine::content::TypeBuilder<VirtualCamShakeHandler>& type) {
        using H = VirtualCamShakeHandler;
        type.Field("testCam", &H::testCam);
        type.Field("shakeTime", &H::shakeTime);
        type.Field("shakePower", &H::shakePower);
        type.Field("frequencyGain", &H::frequencyGain);
        type.Field("shakeEndFadeOut", &H::shakeEndFadeOut);
        type.Field("fadeOutTime", &H::fadeOutTime);
        type.Field("noisePreset", &H::noisePreset);
    }
};

ENGINE_COMPONENT(VirtualCamShakeHandler, "VirtualCamShakeHandler") {
    CamerasContentAccess::Describe(type);
}

void RegisterCamerasContentTypes() {
    engine::vcam::RegisterVcamContentTypes();
    VellmarkPackages::CameraTransition::RegisterCameraTransitionContentTypes();
    ENGINE_LINK_CONTENT_TYPE(BoardFraming);
    ENGINE_LINK_CONTENT_TYPE(VirtualCamShakeHandler);
}

}  // namespace Vellmark::Cameras
