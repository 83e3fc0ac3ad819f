/*
 * Hands the hall scene's first frame over to the game manager's initialisation.
 */
#include "screens/HallController.h"

#include "screens/GameManager.h"

void HallController::Start() { GameManager::Instance()->Init(); }
