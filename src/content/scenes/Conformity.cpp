// Matching. In the playroom a clock without hands, a pot without its lid, a lamp without its
// shade, a vase without flowers and an empty fruit bowl come in one after another, each with a
// few things along the floor; the child puts the part that belongs on it, and the wrong ones go.
#include <memory>

#include "content/clips.h"
#include "content/scene_kit.h"
#include "content/scenes/scenes.h"
#include "games/puzzles/ConformityController.h"
#include "games/puzzles/ConformityMain.h"
#include "games/puzzles/PickableConformity.h"

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vec3;

// Every main object comes to rest here; its parts sit on it there.
constexpr Vec3 kRest{0, 1.5f, 0};

// Before their turn the main objects wait in a line off the right edge of every screen.
constexpr float kWaitingX = 30, kWaitingStep = 10;

// The candidates fly out to a row along the floor, more than 7 below any part's place: far
// outside a box of 4 around it.
constexpr float kFloorY = -6.5f;
const float kFour[4] = {-9, -3, 3, 9};
const float kThree[3] = {-6, 0, 6};

// Wrong candidates are dropped against a place far below the screen, so they can never count.
constexpr Vec3 kNowhere{0, -60, 0};

struct MainObject {
    const char* name;    // the object's name chooses its animation
    const char* sprite;
    const char* part;    // the right candidate
    Vec3 partAt;         // where the part sits on the main object
    int rightSlot;       // which floor slot the part flies to
    std::vector<const char*> fakes;
};

// Offsets from the pictures: the hands turn on the middle of the face, the lid rests on the rim,
// the shade hangs over the bulb, the stems stand in the neck, the pile fills the bowl.
const MainObject kMains[5] = {
    {"clock", "match_clock", "match_clock_hands", {0, 0, 0}, 2, {"match_fake_sock", "match_fake_key", "match_fake_button"}},
    {"pot", "match_pot", "match_pot_lid", {0, 0.6f, 0}, 0, {"match_fake_spoon", "match_fake_leaf"}},
    {"lamp", "match_lamp", "match_lamp_shade", {0, 1.9f, 0}, 3, {"match_fake_button", "match_fake_sock", "match_fake_key"}},
    {"vase", "match_vase", "match_vase_flowers", {0, 1.35f, 0}, 1, {"match_fake_leaf", "match_fake_spoon"}},
    {"fruits", "match_fruits", "match_fruits_pile", {0, 0.7f, 0}, 1, {"match_fake_key", "match_fake_sock", "match_fake_spoon"}},
};

std::string Capitalized(std::string s) {
    if (!s.empty()) s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

engine::Track Keys(engine::AnimProp prop, std::vector<engine::Key> keys) {
    engine::Track t;
    t.prop = prop;
    t.keys = std::move(keys);
    return t;
}

// A finished thing hops for joy with a wiggle, then rolls away off the left edge, its part with it.
clips::ClipPtr HopAndLeave(const std::string& trigger) {
    auto c = std::make_shared<engine::Clip>();
    c->name = trigger;
    c->length = 3.4f;
    c->end = engine::ClipEnd::Hold;
    using engine::AnimProp;
    c->tracks.push_back(Keys(AnimProp::PosY, {{0, 0}, {0.25f, 1.2f}, {0.5f, 0}, {0.62f, 0.25f}, {0.75f, 0}}));
    c->tracks.push_back(Keys(AnimProp::RotZ, {{0, 0}, {0.15f, 8}, {0.35f, -8}, {0.55f, 5}, {0.75f, 0}}));
    c->tracks.push_back(Keys(AnimProp::PosX, {{0, 0}, {2.2f, 0}, {3.4f, -45}}));
    return c;
}

// The last one stays: it hops and wiggles while the celebration starts.
clips::ClipPtr HopAndStay(const std::string& trigger) {
    return clips::Combine(trigger, {clips::Bounce(trigger, 1.2f, 0.75f), clips::Wiggle(trigger, 8, 0.75f)});
}

}  // namespace

void Conformity(engine::World& w) {
    kit::Stage stage = kit::BuildStage(w, "match_backdrop");
    kit::PlayArea(stage, {-12, -8.5f}, {12, 8});
    auto& controller = kit::AddController(w, stage, MiniGameController::GameType::Conformity, 5);
    // After the win: the matched pairs, framed.
    kit::FrameWork(w, stage, {0, 0}, {10, 6});

    GameObject& game = w.Create("Matching", stage.root);
    auto& order = game.Add<ConformityController>();
    GameObject& rest = w.Create("Rest", &game);
    rest.localPosition = kRest;
    order._target = &rest;
    GameObject& nowhere = w.Create("Nowhere", &game);
    nowhere.localPosition = kNowhere;

    GameObject& floor = w.Create("Floor", &game);
    std::vector<GameObject*> four, three;
    for (int i = 0; i < 4; ++i) {
        GameObject& slot = w.Create("Slot" + std::to_string(i + 1), &floor);
        slot.localPosition = {kFour[i], kFloorY, 0};
        four.push_back(&slot);
    }
    for (int i = 0; i < 3; ++i) {
        GameObject& slot = w.Create("ThreeSlot" + std::to_string(i + 1), &floor);
        slot.localPosition = {kThree[i], kFloorY, 0};
        three.push_back(&slot);
    }

    for (int m = 0; m < 5; ++m) {
        const MainObject& spec = kMains[m];
        const bool last = m == 4;
        GameObject& main = kit::Picture(w, &game, spec.name, spec.sprite,
                                        {kWaitingX + kWaitingStep * static_cast<float>(m), kRest.y, 0}, 1, 5);
        auto& mainComp = main.Add<ConformityMain>();
        const std::string trigger = Capitalized(spec.name);
        mainComp._anim = &AddAnimator(main, {last ? HopAndStay(trigger) : HopAndLeave(trigger)});
        order._mainObj.push_back(&mainComp);

        // Where the part goes, drawn faintly on the main object.
        GameObject& place = kit::Outline(w, &main, "Place", spec.part, spec.partAt, 1, 6);

        const size_t count = spec.fakes.size() + 1;
        const std::vector<GameObject*>& slots = count == 4 ? four : three;
        size_t fake = 0;
        for (size_t s = 0; s < count; ++s) {
            const bool right = static_cast<int>(s) == spec.rightSlot;
            const char* sprite = right ? spec.part : spec.fakes[fake++];
            // The candidates come out of the main object and fly to the floor.
            GameObject& candidate = kit::Picture(w, &main, std::string(right ? "Part_" : "Fake_") + sprite, sprite,
                                                 {0, 0, 0}, 1, right ? 22 : 21);
            kit::FitCollider(candidate);
            AddAnimator(candidate, {clips::Bounce("TruePos", 0.6f), clips::Wiggle("FalsePos")});

            auto& piece = candidate.Add<PickableConformity>();
            piece.RightOne = right;
            kit::Aim(piece, right ? place : nowhere, controller, stage);
            piece._conformityController = &order;
            mainComp._objects.push_back(&candidate);
            mainComp._targets.push_back(slots[s]);
            if (last && !right) order._lastFakes.push_back(&candidate);
            if (last && right) piece._mainAnim = mainComp._anim;
        }
    }
}

}  // namespace content::scenes
