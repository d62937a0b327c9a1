// One tile of the game list: names its game and asks the menu to load it.
#pragma once

#include "engine/world.h"
#include "framework/MiniGameController.h"

class MainMenuManager;

class MinigameButton : public engine::Component {
public:
    // ---- scene data
    // A value that names no game (the initial one) takes the child back to the menu.
    MiniGameController::GameType GameType{};
    MainMenuManager* _managerMenu = nullptr;

    MinigameButton();

    void ClickOnGame();
};
