// Birds and fishes. A big tree with nests in its branches stands beside a pond with lily pads.
// Three animals at a time fly in from the right and hover in the sky; the child carries every bird
// to its nest and every fish to its lily pad, where a pale picture of it waits. Twelve in all.
#include "content/clips.h"
#include "content/scene_kit.h"
#include "content/scenes/scenes.h"
#include "framework/PickableController.h"
#include "games/household/RandomizerFoodCount.h"
#include "games/puzzles/BirdsFishesGhost.h"
#include "games/puzzles/PickableFish.h"

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr int kColumns = 3;
constexpr int kBatches = 4;

// Each column sends its animals in this order, one per batch; the three of a batch always look
// different from each other.
struct Animal {
    const char* sprite;
    bool fish;
};
const Animal kSends[kColumns][kBatches] = {
    {{"bird_red", false}, {"bird_fish_teal", true}, {"bird_green", false}, {"bird_fish_orange", true}},
    {{"bird_fish_orange", true}, {"bird_yellow", false}, {"bird_fish_pink", true}, {"bird_blue", false}},
    {{"bird_blue", false}, {"bird_fish_purple", true}, {"bird_red", false}, {"bird_fish_teal", true}},
};

// Where a bird sits (its centre) in the tree: three along the branches, three up in the leaves.
// The nest is drawn under its belly and in front of its feet, so the bird sits in it.
const Vec3 kNests[] = {{-11.4f, 1.9f}, {-5.0f, 2.4f}, {-1.6f, 3.3f}, {-9.6f, 6.2f}, {-5.6f, 7.6f}, {-1.8f, 6.9f}};
constexpr Vec3 kNestUnderBird{0, -0.95f, 0};

// Where a fish sits on the pond: two rows of lily pads, the pad just under the fish.
const Vec3 kPads[] = {{3.0f, -3.7f}, {6.8f, -3.5f}, {10.6f, -3.8f}, {3.0f, -6.9f}, {6.8f, -7.2f}, {10.6f, -7.0f}};
constexpr Vec3 kPadUnderFish{0, -0.85f, 0};

// The animals hover in the sky right of the tree, at height 4 above these three spots, and wait
// off the right edge before that, faded out.
const float kHoverX[kColumns] = {3.5f, 7.5f, 11.5f};
const Vec3 kWaiting[kColumns] = {{26, 7, 0}, {26, 2, 0}, {26, -3, 0}};

constexpr float kAnimalScale = 0.85f;
constexpr float kPlaceScale = 0.9f;

// Nests and pads stand at least 3.4 apart in x or 3.1 in y, and the hover spots 5 right of the
// nearest nest and 7 above the pads: a box of 1.6 around a place reaches no other place and no
// hover spot.
constexpr float kBound = 1.6f;

constexpr float kGhostStrength = 0.4f;

}  // namespace

void BirdsFishes(engine::World& w) {
    kit::Stage stage = kit::BuildStage(w, "bird_backdrop");
    kit::PlayArea(stage, {-13, -9}, {13, 9});
    auto& controller =
        kit::AddController(w, stage, MiniGameController::GameType::BirdsFishes, kColumns * kBatches);
    // After the win: the tree and the pond, framed.
    kit::FrameWork(w, stage, {0, -1}, {14, 7.5f});

    // The tree and the pond hold the animals once they are home.
    GameObject& tree = w.Create("Tree", stage.root);
    GameObject& pond = w.Create("Pond", stage.root);

    // The batch controller; its targets are the hover spots in the sky.
    GameObject& flock = w.Create("Flock", stage.root);
    auto& batches = flock.Add<RandomizerFoodCount>();
    GameObject& sky = w.Create("Sky", &flock);
    for (int i = 0; i < kColumns; ++i) {
        GameObject& spot = w.Create("Hover" + std::to_string(i + 1), &sky);
        spot.localPosition = {kHoverX[i], 4, 0};
        batches._targets.push_back(&spot);
    }

    std::vector<GameObject*> columns;
    std::vector<PickableController*> presenters;
    for (int i = 0; i < kColumns; ++i) {
        GameObject& column = w.Create("Column" + std::to_string(i + 1), &flock);
        column.localPosition = kWaiting[i];
        columns.push_back(&column);
        presenters.push_back(&column.Add<PickableController>());
        batches._objects.push_back(&column);
        batches._spawners.push_back(presenters.back());
    }

    int nests = 0, pads = 0;
    for (int batch = 0; batch < kBatches; ++batch) {
        for (int i = 0; i < kColumns; ++i) {
            const Animal& a = kSends[i][batch];
            const std::string name = std::string(a.sprite) + "_" + std::to_string(batch + 1);

            // Its place: a nest or a lily pad, with the animal's pale picture on it.
            GameObject* home = a.fish ? &pond : &tree;
            const Vec3 at = a.fish ? kPads[pads++] : kNests[nests++];
            GameObject& place = w.Create("Place_" + name, home);
            place.localPosition = at;
            if (a.fish) {
                kit::Picture(w, &place, "Pad", "bird_lily", kPadUnderFish, kPlaceScale, 10);
            } else {
                kit::Picture(w, &place, "Nest", "bird_nest", kNestUnderBird, kPlaceScale, 24);
            }
            GameObject& ghost = kit::Picture(w, &place, "Ghost", a.sprite, {0, 0, 0}, kAnimalScale, 12);
            auto* ghostRenderer = ghost.Get<engine::SpriteRenderer>();
            ghostRenderer->enabled = false;

            GameObject& animal = kit::Picture(w, columns[static_cast<size_t>(i)], name, a.sprite, {0, 0, 0},
                                              kAnimalScale, 22);
            animal.Get<engine::SpriteRenderer>()->color.a = 0;  // faded out until it flies in
            kit::PieceCollider(animal, kAnimalScale);
            AddAnimator(animal, {clips::Bounce("TruePos", 0.5f), clips::Wiggle("FalsePos")});

            auto& piece = animal.Add<PickableFish>();
            kit::Aim(piece, place, controller, stage, kBound);
            piece._randomizer = &batches;
            piece._go = home;
            piece._isFish = a.fish;
            presenters[static_cast<size_t>(i)]->_objects.push_back(&piece);

            auto& pale = place.Add<BirdsFishesGhost>();
            pale._piece = &piece;
            pale._ghost = ghostRenderer;
            pale._strength = kGhostStrength;
        }
    }
}

}  // namespace content::scenes
