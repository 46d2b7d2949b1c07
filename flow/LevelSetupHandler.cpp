/*
 * Hands the scene's start to the game manager, if one is set.
 */
#include "flow/LevelSetupHandler.h"

#include "flow/GameManager.h"

void LevelSetupHandler::Start() {
    if (Managers::GameManager* manager = gameManager.Get()) manager->SetupStartLevel();
}
