/*
 * Registers the tile's click and hands its GameType to the menu manager.
 */
#include "menu/MinigameButton.h"

#include "menu/MainMenuManager.h"

MinigameButton::MinigameButton() { DefineOperation("ClickOnGame", [this] { ClickOnGame(); }); }

void MinigameButton::ClickOnGame() {
    if (_managerMenu) _managerMenu->LoadGame(GameType);
}
