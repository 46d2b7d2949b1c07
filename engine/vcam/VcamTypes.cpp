/*
 * Describes the virtual-camera types to content loading by pairing each content name with a C++
 * value or member. The descriptions come first, and one registration function then links them and
 * makes sure the noise library exists. The quoted names are the content's vocabulary: changing one
 * affects existing content, while a C++ member can be renamed if its pointer here follows.
 */
#include "engine/vcam/VcamTypes.h"

#include "engine/content/TypeBuilder.h"
#include "engine/vcam/BasicMultiChannelPerlin.h"
#include "engine/vcam/BlendDefinition.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/NoiseProfileLibrary.h"
#include "engine/vcam/VirtualCamera.h"

namespace engine::vcam {

// Styles are matched by these words, so content doesn't depend on the enum's numeric values.
ENGINE_ENUM(BlendStyle, "BlendStyle", {BlendStyle::Cut, "Cut"},
            {BlendStyle::EaseInOut, "EaseInOut"}, {BlendStyle::EaseIn, "EaseIn"},
            {BlendStyle::EaseOut, "EaseOut"}, {BlendStyle::HardIn, "HardIn"},
            {BlendStyle::HardOut, "HardOut"}, {BlendStyle::Linear, "Linear"});

ENGINE_RECORD(BlendDefinition, "BlendDefinition") {
    type.Field("style", &BlendDefinition::style);
    type.Field("time", &BlendDefinition::time);
}

ENGINE_RECORD(LensSettings, "LensSettings") {
    type.Field("fieldOfView", &LensSettings::fieldOfView);
    type.Field("orthographicSize", &LensSettings::orthographicSize);
    type.Field("nearClipPlane", &LensSettings::nearClipPlane);
    type.Field("farClipPlane", &LensSettings::farClipPlane);
    type.Field("orthographic", &LensSettings::orthographic);
}

// Only settings are listed. The computed state, activation order and follow history are private
// and rebuilt at run time.
ENGINE_COMPONENT(VirtualCamera, "VirtualCamera") {
    type.Field("priority", &VirtualCamera::priority);
    type.Field("lens", &VirtualCamera::lens);
    type.Field("followTarget", &VirtualCamera::followTarget);
    type.Field("followOffset", &VirtualCamera::followOffset);
    type.Field("followDamping", &VirtualCamera::followDamping);
    type.Field("aimTarget", &VirtualCamera::aimTarget);
    type.Field("aimOffset", &VirtualCamera::aimOffset);
}

ENGINE_COMPONENT(BasicMultiChannelPerlin, "BasicMultiChannelPerlin") {
    type.Field("amplitudeGain", &BasicMultiChannelPerlin::amplitudeGain);
    type.Field("frequencyGain", &BasicMultiChannelPerlin::frequencyGain);
    // This field holds a shared profile pointer, but content gives a name, which the profile codec
    // resolves through NoiseProfileLibrary.
    type.Field("noiseProfile", &BasicMultiChannelPerlin::noiseProfile);
    type.Field("seed", &BasicMultiChannelPerlin::seed);
}

ENGINE_COMPONENT(CameraBrain, "CameraBrain") {
    type.Field("defaultBlend", &CameraBrain::defaultBlend);
}

void RegisterVcamContentTypes() {
    ENGINE_LINK_CONTENT_TYPE(BlendStyle);
    ENGINE_LINK_CONTENT_TYPE(BlendDefinition);
    ENGINE_LINK_CONTENT_TYPE(LensSettings);
    ENGINE_LINK_CONTENT_TYPE(VirtualCamera);
    ENGINE_LINK_CONTENT_TYPE(BasicMultiChannelPerlin);
    ENGINE_LINK_CONTENT_TYPE(CameraBrain);
    // The result is dropped on purpose: the call constructs the library now, with its built-in
    // profile, instead of at the first lookup.
    NoiseProfileLibrary::Instance();
}

}  // namespace engine::vcam
