#include "screens/HallController.h"

#include "screens/GameManager.h"

void HallController::Awake() { GameManager::Instance()->Init(); }
