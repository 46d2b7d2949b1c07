/*
 * Describes the flow's enums, assets and components to content loading, pairing each text name
 * with a C++ value or member. Field marks what content supplies, and Inject marks what the scene's
 * injection container supplies. The blocks are tied together by RegisterFlowContentTypes at the
 * end, which links every type described here.
 */
#include "flow/FlowTypes.h"

#include "economy/CurrencySO.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/MethodRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/ConfigInstaller.h"
#include "flow/GameLevelData.h"
#include "flow/GameManager.h"
#include "flow/GameSceneContext.h"
#include "flow/HintButton.h"
#include "flow/LevelConfig.h"
#include "flow/LevelGenerator.h"
#include "flow/LevelManager.h"
#include "flow/LevelSetupHandler.h"
#include "flow/LoadNextScene.h"
#include "flow/LoadingController.h"
#include "flow/UIManager.h"
#include "flow/VellmarkConfig.h"
#include "flow/VellmarkUIButtonNextLevel.h"
#include "flow/VellmarkUIButtonReloadLevel.h"
#include "puzzle/IdleHint.h"
#include "services/remoteconfig/RemoteConfigData.h"

using GameLevelData = Vellmark::SO::GameLevelData;
using LevelConfig = Vellmark::SO::LevelConfig;
using GameManager = Managers::GameManager;
using UIManager = Managers::UIManager;
using LevelGenerator = Managers::LevelGenerator;
using LevelManager = Managers::LevelManager;

// The quoted names are separate from the C++ ones, so renaming an enumerator leaves the content
// name as it was, while changing the quoted text changes the name content must use.
ENGINE_ENUM(ScreenOrientation, "ScreenOrientation", {ScreenOrientation::Portrait, "Portrait"},
            {ScreenOrientation::PortraitUpsideDown, "PortraitUpsideDown"},
            {ScreenOrientation::LandscapeLeft, "LandscapeLeft"},
            {ScreenOrientation::LandscapeRight, "LandscapeRight"},
            {ScreenOrientation::AutoRotation, "AutoRotation"});

// The member is an AssetRef, a path to the board, so describing it as a field does not make the
// level list pull in each board.
ENGINE_ASSET(GameLevelData, "GameLevelData") {
    type.Field("levelTemplate", &GameLevelData::levelTemplate);
}

ENGINE_ASSET(LevelConfig, "LevelConfig") {
    type.Field("levelNoToLoopFrom", &LevelConfig::levelNoToLoopFrom);
    // The content name starts with a capital, unlike the member levelSOList; the two must not be
    // brought into line without changing the content as well.
    type.Field("LevelSOList", &LevelConfig::levelSOList);
}

ENGINE_ASSET(VellmarkConfig, "VellmarkConfig") {
    type.Field("fpsDisplayEnabled", &VellmarkConfig::fpsDisplayEnabled);
    type.Field("debugConsoleEnabled", &VellmarkConfig::debugConsoleEnabled);
    type.Field("testPanelEnabled", &VellmarkConfig::testPanelEnabled);
    type.Field("screenOrientation", &VellmarkConfig::screenOrientation);
    type.Field("idleHintEnabled", &VellmarkConfig::idleHintEnabled);
    // From half a second to an hour. The lower bound keeps zero and negative waits out of the
    // declared range.
    type.Field("idleHintSeconds", &VellmarkConfig::idleHintSeconds).Range(0.5f, 3600.0f);
}

// The first two fields are assets handed out as they are. The third is a template, from which an
// object is made only on the first request for it.
ENGINE_ASSET(ConfigInstaller, "ConfigInstaller") {
    type.Field("vellmarkConfig", &ConfigInstaller::vellmarkConfig);
    type.Field("levelConfig", &ConfigInstaller::levelConfig);
    type.Field("defaultRemoteConfigDataTemplate",
               &ConfigInstaller::defaultRemoteConfigDataTemplate);
}

// Both members are injected, and GameManager::Awake already reads vellmarkConfig to decide on the
// debug console, so they have to be filled before it runs. GameSceneContext sees to that by
// building the container in its own, earlier Awake.
ENGINE_COMPONENT(GameManager, "GameManager") {
    type.Inject("levelManager", &GameManager::levelManager);
    type.Inject("vellmarkConfig", &GameManager::vellmarkConfig);
}

ENGINE_COMPONENT(LevelGenerator, "LevelGenerator") {
    type.Field("levelParent", &LevelGenerator::levelParent);
}

// Mixes both sources: the start options and the level generator are fields, while the level config
// and the remote config data come from the container. An injected member depends on a matching
// binding, not on a value in the scene.
ENGINE_COMPONENT(LevelManager, "LevelManager") {
    type.Field("startByLevelNumber", &LevelManager::startByLevelNumber);
    type.Field("startLevelNumber", &LevelManager::startLevelNumber).Range(0, 500);
    type.Field("useRemoteLevelConfig", &LevelManager::useRemoteLevelConfig);
    type.Field("currentGameLevelData", &LevelManager::currentGameLevelData);
    type.Field("levelGenerator", &LevelManager::levelGenerator);
    type.Inject("vellmarkLevelConfig", &LevelManager::vellmarkLevelConfig);
    type.Inject("remoteConfigData", &LevelManager::remoteConfigData);
}

// The level manager is injected, but the text is a field, since it belongs to this scene's own
// interface and has no binding.
ENGINE_COMPONENT(UIManager, "UIManager") {
    type.Inject("levelManager", &UIManager::levelManager);
    type.Field("levelNumberText", &UIManager::levelNumberText);
}

ENGINE_COMPONENT(LevelSetupHandler, "LevelSetupHandler") {
    type.Inject("gameManager", &LevelSetupHandler::gameManager);
}

ENGINE_COMPONENT(VellmarkUIButtonNextLevel, "VellmarkUIButtonNextLevel") {
    type.Field("button", &VellmarkUIButtonNextLevel::button);
}

ENGINE_COMPONENT(VellmarkUIButtonReloadLevel, "VellmarkUIButtonReloadLevel") {
    type.Field("button", &VellmarkUIButtonReloadLevel::button);
}

ENGINE_COMPONENT(HintButton, "HintButton") {
    // Zero is within the range, so a hint may be free; a negative price, which would pay the
    // player, is not.
    type.Field("price", &HintButton::price).Range(0, 1000000);
    type.Field("currency", &HintButton::currency);
    type.Field("button", &HintButton::button);
    type.Field("priceText", &HintButton::priceText);
    type.Field("fade", &HintButton::fade);
    type.Field("idleHint", &HintButton::idleHint);
}

// These are all fields, none injected: this component creates the container, and its Awake reads
// them to decide what to bind, so they must be set before any injection can happen.
ENGINE_COMPONENT(GameSceneContext, "GameSceneContext") {
    type.Field("installer", &GameSceneContext::installer);
    type.Field("gameManager", &GameSceneContext::gameManager);
    type.Field("levelManager", &GameSceneContext::levelManager);
    type.Field("sceneObjects", &GameSceneContext::sceneObjects);
}

using LoadMode = LoadNextScene::LoadMode;
// The alias above gives the nested enum a plain name, which the link list at the end uses too.
ENGINE_ENUM(LoadMode, "LoadMode", {LoadMode::LoadNextSceneImmediately, "LoadNextSceneImmediately"},
            {LoadMode::LoadNextSceneAsync, "LoadNextSceneAsync"});

ENGINE_COMPONENT(LoadNextScene, "LoadNextScene") {
    type.Field("loadMode", &LoadNextScene::loadMode);
    type.Field("progressBar", &LoadNextScene::progressBar);
    type.Field("progressText", &LoadNextScene::progressText);
}
// A method is registered by itself, outside the block that describes the component's fields.
ENGINE_REGISTER_METHOD(LoadNextScene, FakeLoad);

ENGINE_COMPONENT(LoadingController, "LoadingController") {
    type.Field("loadingBar", &LoadingController::loadingBar);
    type.Field("loadingPanel", &LoadingController::loadingPanel);
    // Zero is allowed, and ten minutes is the upper bound.
    type.Field("loadingDuration", &LoadingController::loadingDuration).Range(0.0f, 600.0f);
}

// Holds one line for each of the seventeen types described above, so a new type needs both its
// block and a line here.
void RegisterFlowContentTypes() {
    ENGINE_LINK_CONTENT_TYPE(ScreenOrientation);
    ENGINE_LINK_CONTENT_TYPE(GameLevelData);
    ENGINE_LINK_CONTENT_TYPE(LevelConfig);
    ENGINE_LINK_CONTENT_TYPE(VellmarkConfig);
    ENGINE_LINK_CONTENT_TYPE(ConfigInstaller);
    ENGINE_LINK_CONTENT_TYPE(GameManager);
    ENGINE_LINK_CONTENT_TYPE(LevelGenerator);
    ENGINE_LINK_CONTENT_TYPE(LevelManager);
    ENGINE_LINK_CONTENT_TYPE(UIManager);
    ENGINE_LINK_CONTENT_TYPE(LevelSetupHandler);
    ENGINE_LINK_CONTENT_TYPE(VellmarkUIButtonNextLevel);
    ENGINE_LINK_CONTENT_TYPE(VellmarkUIButtonReloadLevel);
    ENGINE_LINK_CONTENT_TYPE(HintButton);
    ENGINE_LINK_CONTENT_TYPE(GameSceneContext);
    ENGINE_LINK_CONTENT_TYPE(LoadMode);
    ENGINE_LINK_CONTENT_TYPE(LoadNextScene);
    ENGINE_LINK_CONTENT_TYPE(LoadingController);
}
