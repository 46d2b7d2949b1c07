/*
 * Ties the tween eases to the text that stands for them in content, through a table at namespace
 * scope and one function that other code calls to bring it in.
 */
#include "engine/tween/TweenTypes.h"

#include "engine/content/TypeBuilder.h"
#include "engine/tween/Ease.h"

namespace engine {

using EaseEnum = tween::Ease;

// Each pair gives an enumerator and its spelling in content, so an ease added to the enum needs a
// pair here as well. Unset is listed too: content that names it gets the system's default ease,
// resolved when the tween is created.
ENGINE_ENUM(EaseEnum, "Ease", {EaseEnum::Unset, "Unset"}, {EaseEnum::Linear, "Linear"},
            {EaseEnum::InSine, "InSine"}, {EaseEnum::OutSine, "OutSine"},
            {EaseEnum::InOutSine, "InOutSine"}, {EaseEnum::InQuad, "InQuad"},
            {EaseEnum::OutQuad, "OutQuad"}, {EaseEnum::InOutQuad, "InOutQuad"},
            {EaseEnum::InCubic, "InCubic"}, {EaseEnum::OutCubic, "OutCubic"},
            {EaseEnum::InOutCubic, "InOutCubic"}, {EaseEnum::InQuart, "InQuart"},
            {EaseEnum::OutQuart, "OutQuart"}, {EaseEnum::InOutQuart, "InOutQuart"},
            {EaseEnum::InQuint, "InQuint"}, {EaseEnum::OutQuint, "OutQuint"},
            {EaseEnum::InOutQuint, "InOutQuint"}, {EaseEnum::InExpo, "InExpo"},
            {EaseEnum::OutExpo, "OutExpo"}, {EaseEnum::InOutExpo, "InOutExpo"},
            {EaseEnum::InCirc, "InCirc"}, {EaseEnum::OutCirc, "OutCirc"},
            {EaseEnum::InOutCirc, "InOutCirc"}, {EaseEnum::InBack, "InBack"},
            {EaseEnum::OutBack, "OutBack"}, {EaseEnum::InOutBack, "InOutBack"},
            {EaseEnum::InElastic, "InElastic"}, {EaseEnum::OutElastic, "OutElastic"},
            {EaseEnum::InOutElastic, "InOutElastic"}, {EaseEnum::InBounce, "InBounce"},
            {EaseEnum::OutBounce, "OutBounce"}, {EaseEnum::InOutBounce, "InOutBounce"},
            {EaseEnum::Custom, "Custom"});

void RegisterTweenContentTypes() {
    ENGINE_LINK_CONTENT_TYPE(EaseEnum);
}

}  // namespace engine
