// The menu panel: where it opens, how it scrolls, and which scene each game tile loads.
#include <gtest/gtest.h>

#include "menu/MainMenuManager.h"
#include "menu/MinigameButton.h"
#include "support/harness.h"

using engine::GameObject;
using GameType = MiniGameController::GameType;
using testsupport::TestWorld;

namespace {

struct MenuFixture {
    TestWorld t;
    GameObject* panel = nullptr;
    MainMenuManager* menu = nullptr;

    // Does not step the world, so a test can still fill the store before the menu starts and reads
    // it.
    explicit MenuFixture(float panelY = 0) {
        t.world().time().maxDeltaTime = 0;  // the scroll tests take half-second frames on purpose
        panel = &t.Create("Panel");
        // x and z are not zero, so a scroll or an opening that changed more than y would be
        // noticed.
        panel->localPosition = {5, panelY, 1};
        menu = &t.Create("Menu").Add<MainMenuManager>();
        menu->_menuTransform = panel;
    }
};

}  // namespace

// Only a stored 1 moves the panel to the list; 0, 2 and a missing key leave it at the 300 it was
// given.
TEST(MainMenu, OpensOnTheGameListOnlyWhenComingBackFromAGame) {
    struct Case {
        int fromGame;  // -1: absent
        float expectedY;
    };
    for (Case c : {Case{-1, 300}, Case{0, 300}, Case{1, MainMenuManager::kListY}, Case{2, 300}}) {
        MenuFixture f(300);
        if (c.fromGame >= 0) f.t.store->SetInt("fromGame", c.fromGame);
        f.t.Step();
        EXPECT_FLOAT_EQ(f.panel->localPosition.y, c.expectedY) << "fromGame " << c.fromGame;
        EXPECT_FLOAT_EQ(f.panel->localPosition.x, 5);
        EXPECT_FLOAT_EQ(f.panel->localPosition.z, 1);
        EXPECT_TRUE(f.t.store->HasKey("fromGame"));
        // The default of 9 tells a stored 0 from a missing key: the menu writes the 0 even when
        // there was nothing to read.
        EXPECT_EQ(f.t.store->GetInt("fromGame", 9), 0) << "the next launch opens on the start page";
    }
}

// With half-second frames the scroll covers 1/3, then 2/3, then all of the distance still left:
// from 0 to -100, then 2/3 of the remaining 200 to -233.333, then -300.
TEST(MainMenu, ScrollEasesOntoTheTargetAndEnds) {
    MenuFixture f;
    f.t.Step(1, 0.5f);
    // Routines are compared with this count, so those that were already running do not matter.
    size_t before = f.t.world().RunningRoutines();
    f.menu->Scroll(-300);
    EXPECT_NEAR(f.panel->localPosition.y, -100, 1e-3);  // the first step runs at once
    f.t.Step(1, 0.5f);
    EXPECT_NEAR(f.panel->localPosition.y, -233.333, 1e-3);
    f.t.Step(1, 0.5f);
    EXPECT_FLOAT_EQ(f.panel->localPosition.y, -300);
    EXPECT_FLOAT_EQ(f.panel->localPosition.x, 5);
    // The routine reaches its target one frame before it ends, so it takes one more step to see it
    // gone.
    f.t.Step(1, 0.5f);
    EXPECT_EQ(f.t.world().RunningRoutines(), before);
    EXPECT_FLOAT_EQ(f.panel->localPosition.y, -300);
}

// A new scroll does not stop the old one. Each eases from the position it remembers itself, not
// from what the other wrote to the panel, so the overlap does not disturb either path.
TEST(MainMenu, ASecondScrollRunsBesideTheFirstUntilEachHasRunItsTime) {
    MenuFixture f;
    f.t.Step(1, 0.5f);
    size_t before = f.t.world().RunningRoutines();
    f.menu->Scroll(-300);  // -100
    f.t.Step(1, 0.5f);     // -233.33
    f.menu->Scroll(0);     // remembers -233.33 and eases from there: -155.56
    EXPECT_NEAR(f.panel->localPosition.y, -155.556, 1e-3);
    EXPECT_EQ(f.t.world().RunningRoutines(), before + 2);
    // Both write every frame; the later one writes last. The first lands on -300 here...
    f.t.Step(1, 0.5f);
    // The second scroll goes on from its own -155.556 and covers 2/3 of the way to 0, which leaves
    // -51.852, although the first has just written -300 in the same frame.
    EXPECT_NEAR(f.panel->localPosition.y, -51.852, 1e-3);
    // ...and is over one frame before the second, which lands on 0.
    f.t.Step(1, 0.5f);
    EXPECT_FLOAT_EQ(f.panel->localPosition.y, 0);
    EXPECT_EQ(f.t.world().RunningRoutines(), before + 1);
    f.t.Step(1, 0.5f);
    EXPECT_EQ(f.t.world().RunningRoutines(), before);
}

TEST(MainMenu, EachTileLoadsItsGamesSceneAndAnythingElseTheMenu) {
    struct Case {
        int32_t type;
        int scene;
    };
    for (Case c : {Case{1, 1}, Case{7, 7}, Case{14, 14}, Case{15, 15}, Case{16, 0}, Case{0, 0}, Case{17, 0},
                   Case{-1, 0}}) {
        TestWorld t;
        // Every scene creates an object named after its index, which shows that the scene was
        // really built and not just that the index changed.
        for (int i = 0; i <= 15; ++i) t.world().RegisterScene(i, [i](engine::World& w) { w.Create("scene" + std::to_string(i)); });
        auto& menuObj = t.Create("Menu");
        auto& menu = menuObj.Add<MainMenuManager>();
        menu._menuTransform = &t.Create("Panel");
        auto& tile = t.Create("Tile").Add<MinigameButton>();
        tile.GameType = static_cast<GameType>(c.type);
        tile._managerMenu = &menu;
        t.Step();
        tile.ClickOnGame();
        // The new scene is in place after this step and the old objects are gone, so the menu and
        // tile references must not be used from here on.
        t.Step();
        EXPECT_EQ(t.world().sceneIndex(), c.scene) << "type " << c.type;
        EXPECT_NE(t.world().Find("scene" + std::to_string(c.scene)), nullptr) << "type " << c.type;
        EXPECT_EQ(t.world().Find("Menu"), nullptr) << "the menu goes with its scene";
    }
}
