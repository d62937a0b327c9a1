// Sizes. Three benches stand one above the other in the playground, each with the faint shapes of
// big, middle and small toys on it. Five toys at a time come up from the grass, trade places and
// wait; the child puts every ball, present and ring pyramid on the shape of its own size.
#include "content/clips.h"
#include "content/scene_kit.h"
#include "content/scenes/scenes.h"
#include "games/household/RandomizeTargerts.h"
#include "games/puzzles/PickbleSizes.h"
#include "games/puzzles/SizesController.h"

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vec3;
using Kind = PickbleSizes::ObjType;

constexpr int kGroups = 3;
constexpr int kPerGroup = 5;

struct Toy {
    Kind kind;
    char size;  // 's', 'm' or 'l'
};

// Each group brings five toys that all look different, and fills its own bench. Big and small
// ones take turns along a bench so that neighbours never crowd each other.
const Toy kGroupToys[kGroups][kPerGroup] = {
    {{Kind::ball, 'l'}, {Kind::ball, 's'}, {Kind::ball, 'm'}, {Kind::pyramid, 's'}, {Kind::pyramid, 'l'}},
    {{Kind::present, 'l'}, {Kind::ball, 's'}, {Kind::present, 'm'}, {Kind::present, 's'}, {Kind::ball, 'l'}},
    {{Kind::pyramid, 'l'}, {Kind::present, 's'}, {Kind::pyramid, 'm'}, {Kind::pyramid, 's'}, {Kind::present, 'l'}},
};

std::string SpriteOf(const Toy& t) {
    const char* kind = t.kind == Kind::ball ? "ball" : t.kind == Kind::present ? "present" : "pyramid";
    return std::string("size_") + kind + "_" + t.size;
}

// A toy of height h (2, 3 or 4 units) stands with its foot 0.45 h below its centre.
float Height(char size) { return size == 's' ? 2.0f : size == 'm' ? 3.0f : 4.0f; }
constexpr float kFootBelowCentre = 0.45f;

// The benches, top to bottom: the height of their seat, where the toys stand. Places along a bench
// stand 4.2 apart, and between benches at least 3.7 apart in height, so a box of 3 around a place
// never reaches another one.
const float kSeatY[kGroups] = {4.7f, 0.1f, -4.5f};
const float kPlaceX[kPerGroup] = {-8.4f, -4.2f, 0, 4.2f, 8.4f};
constexpr float kSeatBelowBenchCentre = 0.42f;
const float kBenchX[2] = {-5.1f, 5.1f};
constexpr float kBenchStretch = 1.25f;

// The waiting slots on the grass, at least 3.9 below the lowest place.
const float kSlotX[kPerGroup] = {-10, -5, 0, 5, 10};
constexpr float kSlotY = -7.6f;

// A group comes up out of the grass: it fades in a little lower and moves up to its playing height
// (the group's own y becomes -5), where its toys stand level with the slots.
constexpr float kPlayingHeight = -5;
constexpr float kRiseFrom = -6.4f;
constexpr float kToyLocalY = kSlotY - kPlayingHeight;

}  // namespace

void Sizes(engine::World& w) {
    kit::Stage stage = kit::BuildStage(w, "size_backdrop");
    kit::PlayArea(stage, {-11.6f, -10}, {11.6f, 8.1f});
    auto& controller = kit::AddController(w, stage, MiniGameController::GameType::Sizes, kGroups * kPerGroup);
    // After the win: the benches with their toys, framed.
    kit::FrameWork(w, stage, {0, 1.5f}, {11.5f, 7});

    GameObject& benches = w.Create("Benches", stage.root);
    for (int g = 0; g < kGroups; ++g)
        for (int b = 0; b < 2; ++b) {
            GameObject& bench = kit::Picture(w, &benches, "Bench" + std::to_string(g + 1) + "_" + std::to_string(b + 1),
                                             "size_bench", {kBenchX[b], kSeatY[g] - kSeatBelowBenchCentre, 0}, 1, 3);
            bench.localScale.x = kBenchStretch;
        }

    std::vector<SizesController*> groups;
    std::vector<PickbleSizes*> toys;
    for (int g = 0; g < kGroups; ++g) {
        GameObject& groupObj = w.Create("Group" + std::to_string(g + 1), stage.root);
        groupObj.localPosition = {0, kRiseFrom, 0};
        auto& group = groupObj.Add<SizesController>();
        group.IsFirst = g == 0;

        // The slots this group's toys glide to; they trade places once when the scene starts.
        GameObject& slots = w.Create("Slots" + std::to_string(g + 1), stage.root);
        auto& shuffler = slots.Add<RandomizeTargerts>();
        for (int k = 0; k < kPerGroup; ++k) {
            GameObject& slot = w.Create("Slot" + std::to_string(k + 1), &slots);
            slot.localPosition = {kSlotX[k], kSlotY, 0};
            shuffler.Targets.push_back(&slot);
        }
        group._randomizer = &shuffler;
        // The bench's shapes show only once this group comes up.
        GameObject& shapes = w.Create("Shapes" + std::to_string(g + 1), &benches);
        group._shapes = &shapes;
        if (g > 0) shapes.SetActive(false);

        for (int k = 0; k < kPerGroup; ++k) {
            const Toy& t = kGroupToys[g][k];
            const std::string sprite = SpriteOf(t);
            const std::string name = sprite.substr(5) + "_" + std::to_string(g + 1);
            const float placeY = kSeatY[g] + kFootBelowCentre * Height(t.size);

            // The lowest bench stands on the grass, where a faint shape would vanish.
            const Vec3 at{kPlaceX[k], placeY, 0};
            GameObject& place = g == kGroups - 1 ? kit::DeepOutline(w, &shapes, "Place_" + name, sprite, at, 1, 10)
                                                 : kit::Outline(w, &shapes, "Place_" + name, sprite, at, 1, 10);

            GameObject& toy = kit::Picture(w, &groupObj, name, sprite, {kSlotX[k], kToyLocalY, 0}, 1, 22);
            auto* renderer = toy.Get<engine::SpriteRenderer>();
            renderer->color.a = 0;  // faded in by its group
            kit::PieceCollider(toy, 1).enabled = false;  // not to be taken before it reaches its slot
            AddAnimator(toy, {clips::Bounce("TruePos", 0.8f), clips::Wiggle("FalsePos")});

            auto& piece = toy.Add<PickbleSizes>();
            piece._type = t.kind;
            kit::Aim(piece, place, controller, stage);
            toys.push_back(&piece);

            group._objects.push_back(&toy);
            group._objRenders.push_back(renderer);
        }
        groups.push_back(&group);
    }
    for (PickbleSizes* piece : toys) piece->_groupController = groups;
}

}  // namespace content::scenes
