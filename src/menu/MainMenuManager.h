// The menu of scene 0: a tall panel with the start page on top and the game list further along.
// The start button scrolls the panel to the list; a game button loads that game's scene. Coming
// back from a game, the menu opens already scrolled to the list.
#pragma once

#include <cstdint>

#include "engine/world.h"
#include "framework/MiniGameController.h"

class MainMenuManager : public engine::Component {
public:
    // ---- scene data
    engine::GameObject* _menuTransform = nullptr;  // the panel that scrolls (local y only)

    MainMenuManager();

    void OnCreate() override;
    void OnStart() override;

    // Starts a scroll toward posY; an earlier scroll that is still running keeps running too.
    void Scroll(float posY);
    // Eases the panel's local y toward posY over 1.5 s, one step per frame.
    engine::Routine ScrollMenu(float posY);

    void LoadGame(MiniGameController::GameType gameName);
    void LoadScene(int32_t num);
    void LoadGameScene(int32_t num);
    static int32_t GetSceneByGameName(MiniGameController::GameType game);

    // Where the panel sits when the game list is in view (a return from a game opens there).
    static constexpr float kListY = -2000.0f;
};
