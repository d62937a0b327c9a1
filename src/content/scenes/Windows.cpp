// Doors. Five cupboards hang in a row on the kitchen wall, each with a little picture of what lives
// inside; a toy chest stands on the floor. One thing at a time grows out of the chest, and as the
// child carries it up to its cupboard the door swings open; dropped inside, the door shuts behind it
// a second later and the chest brings the next thing.
#include "content/clips.h"
#include "content/scene_kit.h"
#include "content/scenes/scenes.h"
#include "games/household/SpawnObj.h"
#include "games/household/SpawnerBox.h"

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vec3;

struct Thing {
    const char* sprite;
    bool food;
};
// Left to right, the cupboard of each thing.
const Thing kThings[] = {
    {"door_milk", true}, {"door_train", false}, {"door_apple", true}, {"door_ball", false}, {"door_cheese", true},
};
constexpr int kCupboards = 5;

// A thing counts as inside when it is within 5 across and 10 up or down of its cupboard, and its
// door opens there. The scene is drawn three times larger in world units, so that box means "near
// its cupboard": a sixth of the view's height above or below it rather than half. The cupboards
// stand 16.2 apart in world units, and the chest's things grow 32 below them.
constexpr float kSceneScale = 3;
constexpr float kSpacing = 5.4f;
constexpr float kCupboardY = 3.8f;
constexpr float kDoorScale = 0.9f;
// The open cupboard's inside lies right of the door leaf: a thing dropped there sits in it.
constexpr float kInsideX = 0.29f;
// The label under each door, on the face of the wall cabinet.
constexpr float kLabelBelow = 3.55f;
constexpr float kLabelScale = 4.2f;  // a thing's picture is 0.35 units at scale 1

constexpr Vec3 kChestAt{0, -8.0f, 0};
constexpr float kChestScale = 0.9f;
constexpr Vec3 kOutOfTheChest{0, -7.0f, 0};

// Orders: a thing put away lies at 20, so the shut door (24) covers it, the open one (10) shows it,
// and the thing being carried (27) passes over both.
constexpr int kOpenOrder = 10;
constexpr int kClosedOrder = 24;

}  // namespace

void Windows(engine::World& w) {
    kit::Stage stage = kit::BuildStage(w, "door_backdrop");
    kit::ScaleScene(stage, kSceneScale);
    kit::PlayArea(stage, {-12.5f, -9.6f}, {12.6f, 7});
    auto& controller = kit::AddController(w, stage, MiniGameController::GameType::Windows, kCupboards);
    // After the win: the cupboards with their things, framed.
    kit::FrameWork(w, stage, {0, 4}, {12.5f, 3});

    GameObject& chest = kit::Picture(w, stage.root, "Chest", "door_chest", kChestAt, kChestScale, 5);
    auto& box = chest.Add<SpawnerBox>();

    GameObject& cupboards = w.Create("Cupboards", stage.root);
    GameObject& things = w.Create("Things", stage.root);
    for (int i = 0; i < kCupboards; ++i) {
        const Thing& t = kThings[i];
        const std::string name = std::string(t.sprite).substr(5);  // "milk", "train", ...
        const float x = kSpacing * static_cast<float>(i - kCupboards / 2);

        GameObject& cupboard = w.Create("Cupboard_" + name, &cupboards);
        cupboard.localPosition = {x + kInsideX, kCupboardY, 0};
        GameObject& open = kit::Picture(w, &cupboard, "Open", "door_open", {-kInsideX, 0, 0}, kDoorScale, kOpenOrder);
        GameObject& closed =
            kit::Picture(w, &cupboard, "Closed", "door_closed", {-kInsideX, 0, 0}, kDoorScale, kClosedOrder);
        open.Get<engine::SpriteRenderer>()->enabled = false;
        kit::Picture(w, &cupboard, "Label", t.sprite, {-kInsideX, -kLabelBelow, 0}, kLabelScale, 3);

        // Waiting things are grown from nothing by the chest.
        GameObject& piece = kit::Picture(w, &things, "Thing_" + name, t.sprite, kOutOfTheChest, 0, 22);
        kit::FitCollider(piece);
        AddAnimator(piece, {clips::Nod("TruePos"), clips::Wiggle("FalsePos")});

        auto& spawn = piece.Add<SpawnObj>();
        kit::Aim(spawn, cupboard, controller, stage);
        spawn._box = &box;
        spawn._doorOpened = open.Get<engine::SpriteRenderer>();
        spawn._doorClosed = closed.Get<engine::SpriteRenderer>();
        spawn._food = t.food;
        box._objects.push_back(&spawn);
    }
}

}  // namespace content::scenes
