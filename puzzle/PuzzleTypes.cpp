/*
 * Describes the puzzle's components to content loading, one block each: Field ties a member to its
 * name in content files, Inject ties one to a service supplied from outside them, and Range bounds
 * a number. The quoted names belong to the files, so a member can be renamed in code alone but a
 * quoted name cannot. A type needs both its block and its line in RegisterPuzzleContentTypes; the
 * lines after that open single methods to callbacks.
 */
#include "puzzle/PuzzleTypes.h"

#include "core/GameFlow.h"
#include "core/IdleHintSettings.h"
#include "core/PuzzleFeedback.h"
#include "engine/collision/Collider.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "puzzle/BoardModel.h"
#include "puzzle/CollidableObject.h"
#include "puzzle/FrontChecker.h"
#include "puzzle/IdleHint.h"
#include "puzzle/InputController.h"
#include "puzzle/LevelCompleteChecker.h"
#include "puzzle/Onboarding.h"
#include "puzzle/RayDirectionActivator.h"
#include "puzzle/ScrewController.h"
#include "puzzle/TileColorManager.h"
#include "puzzle/TileController.h"
#include "puzzle/TileWoodModelController.h"

// The same six words Direction::Name() gives; the numbers are those of the enum.
ENGINE_ENUM(DirectionEnum, "DirectionEnum", {DirectionEnum::Up, "Up"},
            {DirectionEnum::Down, "Down"}, {DirectionEnum::Left, "Left"},
            {DirectionEnum::Right, "Right"}, {DirectionEnum::Forward, "Forward"},
            {DirectionEnum::Backward, "Backward"});

ENGINE_COMPONENT(InputController, "InputController") {
    // Left out, the mask stays 0, a set with no layer in it.
    type.Field("layerMask", &InputController::layerMask);
}

ENGINE_COMPONENT(IdleHint, "IdleHint") {
    // Without the settings only HintNow can start a hint; without gameFlow nothing can, as
    // Playing() is then false.
    type.Inject("vellmarkConfig", &IdleHint::vellmarkConfig);
    type.Inject("gameFlow", &IdleHint::gameFlow);
}

ENGINE_COMPONENT(FrontChecker, "FrontChecker") {
    // At 64 rays CheckFront runs eight full batches of eight.
    type.Field("numberOfRays", &FrontChecker::numberOfRays).Range(1, 64);  // rays per check
    type.Field("rayDistance", &FrontChecker::rayDistance);
    type.Field("OnHitEvent", &FrontChecker::onHitEvent);
    type.Field("rayDirectionAngle", &FrontChecker::rayDirectionAngle);
    type.Field("direction", &FrontChecker::direction);
    type.Field("_rayOffset", &FrontChecker::rayOffset_);
    type.Field("_rayMainOffset", &FrontChecker::rayMainOffset_);
    type.Field("_layerMask", &FrontChecker::layerMask_);
}

ENGINE_COMPONENT(ScrewController, "ScrewController") {
    // Optional: with no model the screw leaves without its spin, a blocked tap does not wiggle it
    // and the hint pulses the whole screw.
    type.Field("model", &ScrewController::model);
    // OnTouch switches these off as the screw comes out; a collider missing from the list stays on
    // during the flight.
    type.Field("_colliders", &ScrewController::colliders_);
    type.Inject("feedback", &ScrewController::feedback);
}

// No settings of its own: screws look for it among their parents and join it when enabled.
ENGINE_COMPONENT(BoardModel, "BoardModel") {}

ENGINE_COMPONENT(TileBase, "TileBase") {}

ENGINE_COMPONENT(TileController, "TileController") {
    // RayDirectionActivator reads this in its Awake, so it must be set before then.
    type.Field("moveDirection", &TileController::moveDirection);
    // A speed of 0 would never finish the slide; a file that says so is wrong where it says it.
    type.Field("moveSpeed", &TileController::moveSpeed).Range(0.001, 1000);
    type.Field("movementDelay", &TileController::movementDelay);
    type.Inject("feedback", &TileController::feedback);
}

ENGINE_COMPONENT(TileWoodModelController, "TileWoodModelController") {}

ENGINE_COMPONENT(RayDirectionActivator, "RayDirectionActivator") {
    // A marker left unset is skipped.
    type.Field("_rayDirectionUp", &RayDirectionActivator::rayDirectionUp_);
    type.Field("_rayDirectionDown", &RayDirectionActivator::rayDirectionDown_);
    type.Field("_rayDirectionLeft", &RayDirectionActivator::rayDirectionLeft_);
    type.Field("_rayDirectionRight", &RayDirectionActivator::rayDirectionRight_);
}

ENGINE_COMPONENT(LevelCompleteChecker, "LevelCompleteChecker") {
    // With no gameFlow the delayed call does nothing and the win goes unreported.
    type.Inject("gameFlow", &LevelCompleteChecker::gameFlow);
}

ENGINE_COMPONENT(TileColorManager, "TileColorManager") {
    type.Field("materials", &TileColorManager::materials);
}

ENGINE_COMPONENT(OnboradingController, "OnboradingController") {
    type.Field("handTransform", &OnboradingController::handTransform);
    type.Field("handOffset", &OnboradingController::handOffset);
    // The order here is the order in which the hand points.
    type.Field("_tutorialTargetList", &OnboradingController::tutorialTargetList_);
    type.Field("_tutorialText", &OnboradingController::tutorialText_);
}

ENGINE_COMPONENT(SwipteOnboardingController, "SwipteOnboardingController") {
    // All five are needed: Start plays nothing when one is missing.
    type.Field("handTransform", &SwipteOnboardingController::handTransform);
    type.Field("fromTransformX", &SwipteOnboardingController::fromTransformX);
    type.Field("targetTransformX", &SwipteOnboardingController::targetTransformX);
    type.Field("fromTransformY", &SwipteOnboardingController::fromTransformY);
    type.Field("targetTransformY", &SwipteOnboardingController::targetTransformY);
}

ENGINE_COMPONENT(CollidableObject, "CollidableObject") {
    type.Field("isCollision", &CollidableObject::isCollision);
    type.Field("functionOnTriggerStart", &CollidableObject::functionOnTriggerStart);
    type.Field("functionOnTriggerHold", &CollidableObject::functionOnTriggerHold);
    type.Field("functionOnCollisionStart", &CollidableObject::functionOnCollisionStart);
}

void RegisterPuzzleContentTypes() {
    ENGINE_LINK_CONTENT_TYPE(DirectionEnum);
    ENGINE_LINK_CONTENT_TYPE(InputController);
    ENGINE_LINK_CONTENT_TYPE(IdleHint);
    ENGINE_LINK_CONTENT_TYPE(FrontChecker);
    ENGINE_LINK_CONTENT_TYPE(ScrewController);
    ENGINE_LINK_CONTENT_TYPE(BoardModel);
    ENGINE_LINK_CONTENT_TYPE(TileBase);
    ENGINE_LINK_CONTENT_TYPE(TileController);
    ENGINE_LINK_CONTENT_TYPE(TileWoodModelController);
    ENGINE_LINK_CONTENT_TYPE(RayDirectionActivator);
    ENGINE_LINK_CONTENT_TYPE(LevelCompleteChecker);
    ENGINE_LINK_CONTENT_TYPE(TileColorManager);
    ENGINE_LINK_CONTENT_TYPE(OnboradingController);
    ENGINE_LINK_CONTENT_TYPE(SwipteOnboardingController);
    ENGINE_LINK_CONTENT_TYPE(CollidableObject);
}

// Methods that callbacks in content files may name.
ENGINE_REGISTER_METHOD(TileController, AddBlockerTile);
// FrontChecker's OnHitEvent passes a tile, which fits this method's parameter; a tile hit by
// several rays is added as a blocker only once.
ENGINE_REGISTER_METHOD(ScrewController, AddBlockerTile);
