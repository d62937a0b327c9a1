#include "menu/MainMenuManager.h"

#include <algorithm>

#include "engine/math.h"
#include "engine/store.h"

MainMenuManager::MainMenuManager() {
    DefineOperation("ScrollToList", [this] { Scroll(kListY); });
    DefineOperation("ScrollToStart", [this] { Scroll(0); });
}

void MainMenuManager::OnCreate() {
    // Back from a game: open on the game list rather than the start page.
    if (world().store().GetInt("fromGame", 0) == 1 && _menuTransform) {
        engine::Vec3 p = _menuTransform->localPosition;
        _menuTransform->localPosition = {p.x, kListY, p.z};
    }
}

void MainMenuManager::OnStart() {
    // The next launch opens on the start page again.
    world().store().SetInt("fromGame", 0);
}

void MainMenuManager::Scroll(float posY) { StartRoutine(ScrollMenu(posY)); }

engine::Routine MainMenuManager::ScrollMenu(float posY) {
    if (!_menuTransform) co_return;
    engine::Vec3 start = _menuTransform->localPosition;
    float y = start.y;
    for (engine::Easing ease(1.5f); !ease.done();) {
        // Each step starts from where the last one left the panel, so the motion eases out and the
        // step that reaches the full duration lands exactly on the target.
        y = engine::Approach(y, posY, ease.Step(world().time().deltaTime));
        _menuTransform->localPosition = {start.x, y, start.z};
        co_await engine::EndOfFrame();
    }
}

void MainMenuManager::LoadGame(MiniGameController::GameType gameName) { LoadScene(GetSceneByGameName(gameName)); }

void MainMenuManager::LoadScene(int32_t num) { world().LoadScene(num); }

void MainMenuManager::LoadGameScene(int32_t num) { world().LoadScene(num); }

int32_t MainMenuManager::GetSceneByGameName(MiniGameController::GameType game) {
    return MiniGameController::SceneIndexOf(game);
}
