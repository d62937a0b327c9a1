// Scene 13, the bedroom. Pillows, caps, books, teddies and shirts lie about on the rug, three at a
// time, and the room shows the shape of each one where it belongs: pillows on the bed, caps on the
// hooks, books on the top shelf, shirts on the lower shelf and teddies on the toy box. The child
// puts each thing back on its shape; every three things tidied, three more come out.
#include <array>
#include <string>

#include "content/clips.h"
#include "content/scene_kit.h"
#include "content/scenes/scenes.h"
#include "engine/render.h"
#include "framework/PickableController.h"
#include "games/household/BedroomObj.h"
#include "games/household/RandomizerIngredients.h"

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vec3;
using GameType = MiniGameController::GameType;
using Kind = BedroomObj::ObjType;

// A thing counts within 1.4 units of its place. The three things out at once are always of three
// different kinds, and the places of different kinds stand at least 2.8 units apart (the lower
// shelf above the toy box is the closest pair), so a drop on another thing's shape never counts.
constexpr float kBound = 1.4f;
// The rug, where the things wait to be tidied.
constexpr float kRugY = -7.5f;
constexpr std::array<float, 3> kRugX = {-6.5f, 0, 6.5f};

struct Thing {
    const char* sprite;
    Kind kind;
    Vec3 place;  // drawn on the room where it belongs
};

// Each column brings its things in this order, one per batch; the columns are arranged so that
// every batch holds three different kinds.
const std::array<std::array<Thing, 5>, 3> kColumns = {{
    {{{"bed_pillow_1", Kind::pillow, {-11.2f, -1.3f, 0}},
      {"bed_hat_1", Kind::hat, {-1.0f, 2.4f, 0}},
      {"bed_book_1", Kind::book, {7.6f, 5.35f, 0}},
      {"bed_bear_1", Kind::bear, {7.4f, -1.5f, 0}},
      {"bed_shirt_1", Kind::shirt, {7.6f, 1.35f, 0}}}},
    {{{"bed_hat_2", Kind::hat, {1.7f, 2.4f, 0}},
      {"bed_book_2", Kind::book, {9.6f, 5.35f, 0}},
      {"bed_bear_2", Kind::bear, {9.4f, -1.5f, 0}},
      {"bed_shirt_2", Kind::shirt, {9.6f, 1.35f, 0}},
      {"bed_pillow_2", Kind::pillow, {-7.8f, -1.3f, 0}}}},
    {{{"bed_book_3", Kind::book, {11.6f, 5.35f, 0}},
      {"bed_bear_3", Kind::bear, {11.4f, -1.5f, 0}},
      {"bed_shirt_3", Kind::shirt, {11.6f, 1.35f, 0}},
      {"bed_pillow_3", Kind::pillow, {-4.4f, -1.3f, 0}},
      {"bed_hat_3", Kind::hat, {4.2f, 2.4f, 0}}}},
}};

}  // namespace

void Bedroom(engine::World& w) {
    auto stage = kit::BuildStage(w, "bed_backdrop");
    kit::PlayArea(stage, {-12.8f, -9.1f}, {13.2f, 7});
    auto& controller = kit::AddController(w, stage, GameType::Bedroom, 15);
    // After the win: the tidy bedroom, framed.
    kit::FrameWork(w, stage, {0, 0}, {13, 7});
    GameObject* game = stage.root;

    auto& places = w.Create("Places", game);
    auto& tidied = w.Create("Tidied", game);  // holds the things once they are back

    // ---- the batch controller; its columns are the spots on the rug
    auto& batches = w.Create("Batches", game).Add<RandomizerIngredients>();
    batches._scale = 1;
    auto& rug = w.Create("Rug", game);
    std::array<GameObject*, 3> spots{};
    std::array<PickableController*, 3> presenters{};
    for (int c = 0; c < 3; ++c) {
        spots[c] = &w.Create("Spot" + std::to_string(c + 1), &rug);
        spots[c]->localPosition = {kRugX[c], kRugY, 0};
        batches._objects.push_back(spots[c]);
        batches._posX.push_back(kRugX[c]);
        batches._posY.push_back(kRugY);
        presenters[c] = &w.Create("Presenter" + std::to_string(c + 1), game).Add<PickableController>();
        batches._spawners.push_back(presenters[c]);
    }

    // ---- the things, waiting small on the rug, and their shapes in the room
    for (int c = 0; c < 3; ++c) {
        for (const Thing& t : kColumns[c]) {
            std::string name = std::string(t.sprite).substr(4);
            auto& place = kit::Outline(w, &places, name + "Place", t.sprite, t.place, 1, 10);
            auto& obj = kit::Picture(w, spots[c], name, t.sprite, {0, 0, 0}, 0, 20 + c);
            obj.localScale = {0, 0, 1};  // grown in by the presenter
            kit::PieceCollider(obj, batches._scale);
            AddAnimator(obj, {clips::Nod("TruePos"), clips::Wiggle("FalsePos")});
            auto& thing = obj.Add<BedroomObj>();
            thing._type = t.kind;
            thing._randomizer = &batches;
            thing._go = &tidied;
            kit::Aim(thing, place, controller, stage);
            thing.PickController = presenters[c];
            thing.BoundX = kBound;
            thing.BoundY = kBound;
            presenters[c]->_objects.push_back(&thing);
        }
    }
}

}  // namespace content::scenes
