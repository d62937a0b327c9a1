// Scene 15, the pizza. A fridge stands by the kitchen counter and a big pizza waits beside it with
// the shapes of twelve toppings on it. The fridge swings open and a topping grows on each of its
// three shelves; the child drags each one onto its shape on the pizza, and after every three the
// shelves fill up again.
#include <array>
#include <cmath>
#include <string>

#include "content/clips.h"
#include "framework/CharacterPoke.h"
#include "content/scene_kit.h"
#include "content/scenes/scenes.h"
#include "engine/render.h"
#include "framework/PickableController.h"
#include "games/household/IngredientPizza.h"
#include "games/household/RandomizerIngredients.h"
#include "games/household/RandomizerPizza.h"

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vec3;
using GameType = MiniGameController::GameType;

// Toppings are drawn small and grown to this scale by the batch controllers.
constexpr float kToppingScale = 4.1f;
// A topping counts within 1.2 units of its shape. The three toppings out at once always go to
// shapes in different parts of the pizza, at least 2.2 units apart in x or in y.
constexpr float kBound = 1.2f;

const Vec3 kFridgePos{-8.5f, -3.5f, 0};
// The middle of the open fridge's three shelves, where the toppings grow.
constexpr std::array<float, 3> kShelfY = {0.45f, -2.25f, -4.95f};
constexpr float kShelfX = -8.4f;

constexpr float kPizzaScale = 1.2f;
const Vec3 kPizzaPos{6.3f, -3.2f, 0};

// A shape on the pizza: `ring` 0 is the outer ring of eight, 1 the inner ring of four; `deg` its
// angle around the middle.
struct Spot {
    int ring;
    float deg;
};
Vec3 SpotPos(Spot s) {
    const float r = s.ring == 0 ? 3.9f : 1.6f;
    const float a = s.deg * 3.14159265f / 180.0f;
    return {r * std::cos(a), r * std::sin(a), 0};
}

struct Topping {
    const char* sprite;
    Spot spot;
};

// Each shelf brings its toppings in this order, one per batch. Batch by batch the three shapes
// lie far apart: top and the two lower sides; the upper sides and the bottom; left, right and
// the inner upper right; then the other three inner shapes.
const std::array<std::array<Topping, 4>, 3> kShelves = {{
    {{{"pizza_tomato", {0, 90}}, {"pizza_cheese", {0, 135}}, {"pizza_mushroom", {0, 180}}, {"pizza_olive", {1, 135}}}},
    {{{"pizza_pepper", {0, 225}}, {"pizza_salami", {0, 270}}, {"pizza_basil", {0, 0}}, {"pizza_onion", {1, 225}}}},
    {{{"pizza_corn", {0, 315}}, {"pizza_ham", {0, 45}}, {"pizza_pineapple", {1, 45}}, {"pizza_egg", {1, 315}}}},
}};

}  // namespace

void Kitchen(engine::World& w) {
    auto stage = kit::BuildStage(w, "pizza_backdrop");
    // The whole pizza shows, its crust too (6.6 round its middle), on every screen.
    kit::PlayArea(stage, {-12.5f, -10.0f}, {13.1f, 5});
    auto& controller = kit::AddController(w, stage, GameType::Kitchen, 12);
    // After the win: the pizza, framed.
    kit::FrameWork(w, stage, {6.3f, -3.2f}, {6.6f, 6.6f});
    GameObject* game = stage.root;

    // ---- the fridge, shut until the game opens it
    auto& fridge = kit::Picture(w, game, "Fridge", "pizza_fridge", kFridgePos, 1, 3);
    auto& fridgeAnim = AddAnimator(
        fridge, {clips::SwingOpen("Open", kit::SpriteOf(w, "pizza_fridge"), kit::SpriteOf(w, "pizza_fridge_open")),
                 clips::Wiggle("Poke", 6, 0.5f)});
    // A touch on the fridge (not a topping) gets a wiggle and a giggle, open or shut.
    kit::FitCollider(fridge, 0.9f);
    auto& fridgePoke = fridge.Add<CharacterPoke>();
    fridgePoke._anim = &fridgeAnim;
    fridgePoke.Sound = SoundNames::laugh02;

    // ---- the pizza with the shapes of its toppings; placed toppings stay on it
    auto& pizza = kit::Picture(w, game, "Pizza", "pizza_base", kPizzaPos, kPizzaScale, 5);
    auto& onPizza = w.Create("OnPizza", game);
    // At the win the hot pizza steams: puffs rise from its far edge, over and over.
    auto& steam = w.Create("Steam", game);
    steam.localPosition = kPizzaPos;
    std::vector<clips::ClipPtr> puffs = {clips::SwitchOn("Cheer")};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Puff" + std::to_string(i + 1);
        auto& puff = kit::Picture(w, &steam, name, "cloud_" + std::to_string(i + 1), {-2.5f + 2.5f * static_cast<float>(i), 6.8f, -1}, 0.5f, 30);
        puff.Get<engine::SpriteRenderer>()->color.a = 0;
        AddAnimator(puff, {clips::Calm(clips::Looping(clips::Fling("Rise", 0.6f * static_cast<float>(1 - i), 3.5f, 0, 1.6f + 0.3f * static_cast<float>(i))))}, "Rise");
    }
    kit::CheerWith(stage, steam, clips::Holding(clips::Combine("Cheer", puffs)));
    for (auto* child : steam.children()) child->SetActive(true);
    steam.SetActive(false);

    // ---- both batch controllers share the shelves and their presenters: the pizza's own opens
    // the fridge and brings the first batch, the ingredient controller the later ones. The
    // pizza's is made first so the fridge opens before the first toppings grow.
    auto& opening = w.Create("Opening", game).Add<RandomizerPizza>();
    opening._fridgeAnim = &fridgeAnim;
    auto& batches = w.Create("Batches", game).Add<RandomizerIngredients>();
    batches._scale = kToppingScale;
    auto& shelves = w.Create("Shelves", game);
    std::array<GameObject*, 3> shelf{};
    std::array<PickableController*, 3> presenters{};
    for (int s = 0; s < 3; ++s) {
        shelf[s] = &w.Create("Shelf" + std::to_string(s + 1), &shelves);
        shelf[s]->localPosition = {kShelfX, kShelfY[s], 0};
        presenters[s] = &w.Create("Presenter" + std::to_string(s + 1), game).Add<PickableController>();
        for (Randomizer* r : {static_cast<Randomizer*>(&opening), static_cast<Randomizer*>(&batches)}) {
            r->_objects.push_back(shelf[s]);
            r->_posX.push_back(kShelfX);
            r->_posY.push_back(kShelfY[s]);
        }
        opening._spawners.push_back(presenters[s]);
        batches._spawners.push_back(presenters[s]);
    }

    // ---- the toppings, waiting small on the shelves, and their shapes on the pizza
    for (int s = 0; s < 3; ++s) {
        for (const Topping& t : kShelves[s]) {
            std::string name = std::string(t.sprite).substr(6);
            Vec3 at = SpotPos(t.spot) * (1 / kPizzaScale);
            // Deep shapes: a faint one would vanish on the red dough.
            auto& place = kit::DeepOutline(w, &pizza, name + "Shape", t.sprite, at, kToppingScale / kPizzaScale, 10);
            auto& obj = kit::Picture(w, shelf[s], name, t.sprite, {0, 0, 0}, 0, 20 + s);
            obj.localScale = {0, 0, 1};  // grown in by the batch controllers
            kit::PieceCollider(obj, kToppingScale);
            AddAnimator(obj, {clips::Pop("TruePos", 0.3f), clips::Wiggle("FalsePos")});
            auto& topping = obj.Add<IngredientPizza>();
            topping._randomizer = &batches;
            topping._go = &onPizza;
            kit::Aim(topping, place, controller, stage);
            topping.PickController = presenters[s];
            topping.BoundX = kBound;
            topping.BoundY = kBound;
            presenters[s]->_objects.push_back(&topping);
        }
    }
}

}  // namespace content::scenes
