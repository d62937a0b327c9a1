// Scene 9, the fridge. Three foods wait on the kitchen counter and the table while the smiling
// fridge thinks of them in three bubbles above its head. The child drags each food onto the
// fridge door: the food goes in, the door swings open to show it on a shelf and shuts again, and
// every third food the fridge has a happy munch. Fifteen foods fill the fridge.
#include <array>
#include <string>

#include "content/clips.h"
#include "content/scene_kit.h"
#include "framework/CharacterPoke.h"
#include "content/scenes/scenes.h"
#include "core/AudioComponents.h"
#include "engine/animator.h"
#include "engine/render.h"
#include "games/household/Food.h"
#include "games/household/FoodObj.h"
#include "games/household/FridgeController.h"
#include "games/household/FridgeDoorOpener.h"
#include "games/household/FridgeShelfKeeper.h"
#include "games/household/RandomizerFood.h"

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vec3;
using GameType = MiniGameController::GameType;

// The fridge stands on the floor in the middle of the kitchen, a little smaller than drawn.
constexpr float kFridgeScale = 0.9f;
const Vec3 kFridgePos{0, -3.4f, 2};

// Where the foods wait: two on the right end of the counter, one on the table. On a 4:3 screen
// only these ends of the counter and the table are in view.
const std::array<Vec3, 3> kSpots = {Vec3{-11.5f, -2.55f, 0}, Vec3{-8.6f, -2.55f, 0}, Vec3{11.0f, -3.05f, 0}};

// The fridge's thoughts, in a row above its head.
const std::array<Vec3, 3> kBubbles = {Vec3{-2.8f, 5.0f, 0}, Vec3{1.4f, 5.0f, 0}, Vec3{5.6f, 5.0f, 0}};

// Which foods each thought may ask for.
const std::array<std::array<const char*, 5>, 3> kFoods = {{
    {"fridge_milk", "fridge_cheese", "fridge_yogurt", "fridge_butter", "fridge_egg"},
    {"fridge_carrot", "fridge_tomato", "fridge_broccoli", "fridge_apple", "fridge_pear"},
    {"fridge_sausage", "fridge_fish", "fridge_juice", "fridge_cake", "fridge_icecream"},
}};

// Shelf spots inside the fridge, in the fridge's own units: five on each of the three shelves.
Vec3 ShelfSpot(int row, int column) {
    const float ys[] = {3.75f, 1.05f, -1.65f};
    return {-2.9f + 1.45f * static_cast<float>(column), ys[row], 0};
}

// The door turns on its hinge until only its edge shows, stays open a moment and shuts. The
// fridge is open from the first moment of the swing until the door has shut.
clips::ClipPtr DoorSwing() {
    auto c = std::make_shared<engine::Clip>();
    c->name = "Open";
    c->length = 1.6f;
    c->end = engine::ClipEnd::Idle;
    engine::Track t;
    t.prop = engine::AnimProp::ScaleX;
    t.keys = {{0, 1}, {0.3f, 0.1f}, {1.3f, 0.1f}, {1.6f, 1}};
    c->tracks.push_back(t);
    c->events = {{0, "DoorOpened"}, {1.3f, "FridgeClose"}, {1.6f, "DoorClosed"}};
    return c;
}

// At the win the door swings open and stays open on the full shelves.
clips::ClipPtr DoorStaysOpen() {
    auto c = std::make_shared<engine::Clip>();
    c->name = "Cheer";
    c->length = 0.4f;
    c->end = engine::ClipEnd::Hold;
    engine::Track t;
    t.prop = engine::AnimProp::ScaleX;
    t.keys = {{0, 1}, {0.4f, 0.1f}};
    c->tracks.push_back(t);
    return c;
}

}  // namespace

void Fridge(engine::World& w) {
    auto stage = kit::BuildStage(w, "fridge_backdrop");
    kit::PlayArea(stage, {-13, -7}, {12.6f, 7.5f});
    auto& controller = kit::AddController(w, stage, GameType::Fridge, 15);
    // After the win: the full fridge, framed.
    kit::FrameWork(w, stage, {0, -2.2f}, {4.5f, 6.8f});
    GameObject* game = stage.root;

    // ---- the fridge: its inside, the shelf spots, the door over them and the spot on the door
    auto& fridge = w.Create("Fridge", game);
    fridge.localPosition = kFridgePos;
    fridge.localScale = {kFridgeScale, kFridgeScale, 1};
    // The whole fridge munches when its three thoughts have come true.
    // It breathes while the child thinks and giggles when touched.
    auto& fridgeAnim = AddAnimator(fridge, {clips::Chew("Eat", 0.9f), clips::Calm(clips::Looping(clips::Breathe("Breathe", 5.2f, 2))),
                                            clips::Wiggle("Poke", 6, 0.5f)},
                                   "Breathe");
    kit::Picture(w, &fridge, "Inside", "fridge_inside", {0, 0, 0}, 1, 2);

    auto& inFridge = w.Create("InFridge", &fridge);  // holds the foods once they are in
    std::array<GameObject*, 15> shelf{};
    for (int i = 0; i < 15; ++i) {
        shelf[i] = &w.Create("Shelf" + std::to_string(i + 1), &fridge);
        shelf[i]->localPosition = ShelfSpot(i / 5, i % 5);
    }

    // The door hangs on its left edge; it is drawn above the foods inside so that it hides them.
    auto& door = kit::Picture(w, &fridge, "Door", "fridge_door", {-4.5f, 0, -0.5f}, 1, 22);
    auto& fridgeController = door.Add<FridgeController>();
    door.Add<AnimatorSoundsController>();
    auto& doorAnim = AddAnimator(door, {DoorSwing()});
    kit::FitCollider(door);  // the fridge's face is on its door
    auto& poke = door.Add<CharacterPoke>();
    poke._anim = &fridgeAnim;
    poke.Sound = SoundNames::laugh02;
    kit::CheerWith(stage, door, DoorStaysOpen());
    stage.celebration->CheerDelay = 1.8f;  // after the last food's swing has shut the door

    auto& place = w.Create("DoorSpot", &fridge);
    place.localPosition = {0, -0.3f, 0};

    // Made before the foods, so that they run their frame steps first: the door opens and a
    // food that went in shrinks to shelf size on the frame after the drop, behind the shut door.
    auto& opener = w.Create("DoorOpener", game).Add<FridgeDoorOpener>();
    opener._fridge = &fridgeController;
    opener._door = &doorAnim;
    auto& keeper = w.Create("ShelfKeeper", game).Add<FridgeShelfKeeper>();
    keeper._shelfScale = 0.37f;  // under the fridge's own scale: a third of the counter size

    // ---- the fridge's three thoughts; they come up with the first batch
    auto& thoughts = w.Create("Thoughts", game);
    std::array<engine::Animator*, 3> bubbleAnim{};
    std::array<engine::SpriteRenderer*, 3> bubbleFood{};
    for (int i = 0; i < 3; ++i) {
        auto& bubble = kit::Picture(w, &thoughts, "Bubble" + std::to_string(i + 1), "fridge_bubble", kBubbles[i], 1, 12);
        // The cloud of the bubble sits a little up and right of the picture's middle, off its tail.
        auto& food = kit::Picture(w, &bubble, "Food", "fridge_milk", {0.12f, 0.18f, -0.1f}, 0.55f, 13);
        bubbleFood[i] = food.Get<engine::SpriteRenderer>();
        bubbleFood[i]->sprite = nullptr;
        // A thought opens once its food has been chosen (half a second after it is asked for), so
        // it never shows up empty.
        bubbleAnim[i] = &AddAnimator(bubble, {clips::Show("On", 0.4f, 0.6f), clips::Hide("Off")});
        bubble.SetActive(false);
    }

    // ---- the batch controller and its columns: the spots where the foods wait
    auto& batches = w.Create("Batches", game).Add<RandomizerFood>();
    batches._go = &inFridge;
    auto& counter = w.Create("Counter", game);
    std::array<GameObject*, 3> spots{};
    for (int i = 0; i < 3; ++i) {
        spots[i] = &w.Create("Spot" + std::to_string(i + 1), &counter);
        spots[i]->localPosition = kSpots[i];
        batches._objects.push_back(spots[i]);
        batches._posX.push_back(kSpots[i].x);
        batches._posY.push_back(kSpots[i].y);
    }

    // ---- one presenter per thought, each with its five foods waiting at its spot
    for (int i = 0; i < 3; ++i) {
        auto& presenter = w.Create("Presenter" + std::to_string(i + 1), game).Add<::Food>();
        batches._food.push_back(&presenter);
        batches._bubbleAnim.push_back(bubbleAnim[i]);
        batches._charAnim.push_back(&fridgeAnim);
        for (int k = 0; k < 5; ++k) {
            const std::string sprite = kFoods[i][k];
            auto& obj = kit::Picture(w, spots[i], sprite.substr(7), sprite, {0, 0, 0}, 0, 20 + i);
            obj.localScale = {0, 0, 1};  // grown in by the presenter
            kit::PieceCollider(obj, 1);  // the presenter grows it to full size
            // Only turns: the fridge holds a food's place and the keeper its size.
            AddAnimator(obj, {clips::Spin("TruePos", 1, 0.5f), clips::Wiggle("FalsePos"), clips::Wiggle("Eat", 8, 0.6f)});
            auto& food = obj.Add<FoodObj>();
            food._gameFood = false;
            food._randomizer = &batches;
            food._bubbleFood = bubbleFood[i];
            food._bubbleAnim = bubbleAnim[i];
            food._go = &inFridge;
            food._fridge = &fridgeController;
            food._finalPos = shelf[i * 5 + k];
            kit::Aim(food, place, controller, stage);
            food.PickController = &presenter;
            presenter._objects.push_back(&food);
            keeper._foods.push_back(&food);
        }
    }
}

}  // namespace content::scenes
