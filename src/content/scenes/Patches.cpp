// Scene 11, the patches. A jacket, a pair of jeans and a t-shirt lie in the sewing room, each with
// the shapes of four patches marked on it; above each garment stands its sewing box. The boxes pop
// open and a patch flies out over each garment; the child drags it onto its shape, the box opens
// again and the next patch of that garment comes out. The rocking chair in the corner stops
// rocking when the first patches come out.
#include <array>
#include <string>

#include "content/clips.h"
#include "content/scene_kit.h"
#include "content/scenes/scenes.h"
#include "engine/animator.h"
#include "engine/render.h"
#include "framework/PickableController.h"
#include "games/household/MiniGameControllerPatches.h"
#include "games/household/PatchObj.h"
#include "games/household/PatchesWaitingGate.h"
#include "games/household/RandomizerPatches.h"

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vec3;
using GameType = MiniGameController::GameType;

// Patches fly out to this height, over their garment.
constexpr float kFlightY = 4;
constexpr float kBoxY = 7.6f;
// A patch counts within 1.3 units of its shape: more would let it count on a neighbouring shape
// of the same garment (2.2 units from its own at the closest), less would be hard for a small hand.
constexpr float kBound = 1.3f;
// Patches are drawn a fifth larger than their pictures, about 2.2 units across, so that a small
// finger covers none completely.
constexpr float kPatchScale = 1.2f;

struct Garment {
    const char* sprite;
    Vec3 pos;
    float scale;
    std::array<const char*, 4> patches;  // in the order they come out of the box
    std::array<Vec3, 4> spots;           // where each one is sewn on, in the garment's own units
};

const std::array<Garment, 3> kGarments = {{
    {"patch_jacket", {-5.5f, -5.2f, 0}, 0.85f,
     {"patch_heart", "patch_star", "patch_flower", "patch_circle"},
     {Vec3{-1.55f, 1.2f, 0}, Vec3{1.55f, 1.2f, 0}, Vec3{-1.55f, -2.0f, 0}, Vec3{1.55f, -2.0f, 0}}},
    {"patch_jeans", {1.5f, -5.0f, 0}, 0.95f,
     {"patch_car", "patch_moon", "patch_fish", "patch_leaf"},
     {Vec3{-1.3f, 2.1f, 0}, Vec3{1.3f, 2.1f, 0}, Vec3{-1.5f, -1.5f, 0}, Vec3{1.5f, -1.5f, 0}}},
    {"patch_tshirt", {8.5f, -5.2f, 0}, 0.85f,
     {"patch_cloud", "patch_apple", "patch_butterfly", "patch_sun"},
     {Vec3{-1.4f, 1.3f, 0}, Vec3{1.4f, 1.3f, 0}, Vec3{-1.4f, -1.7f, 0}, Vec3{1.4f, -1.7f, 0}}},
}};

// The chair rocks gently back and forth until the controller switches its animator off.
clips::ClipPtr Rocking() {
    auto c = std::make_shared<engine::Clip>();
    c->name = "Rock";
    c->length = 1.6f;
    c->end = engine::ClipEnd::Loop;
    engine::Track t;
    t.prop = engine::AnimProp::RotZ;
    t.keys = {{0, 0}, {0.4f, 7}, {1.2f, -7}, {1.6f, 0}};
    c->tracks.push_back(t);
    return c;
}

}  // namespace

void Patches(engine::World& w) {
    auto stage = kit::BuildStage(w, "patch_backdrop");
    // Wide enough for the whole shirt on the right, sleeves too.
    kit::PlayArea(stage, {-12.6f, -9}, {12.4f, 9.2f});
    auto& controller = kit::AddController<MiniGameControllerPatches>(w, stage, GameType::Patches, 12);
    // After the win: the patched clothes, framed.
    kit::FrameWork(w, stage, {1.5f, -4.5f}, {11, 5});
    GameObject* game = stage.root;

    // ---- the rocking chair, in the corner on the floor
    auto& chair = kit::Picture(w, game, "Chair", "patch_chair", {-11.0f, -7.4f, 0}, 0.65f, 3);
    controller._chairAnim = &AddAnimator(chair, {Rocking()}, "Rock");

    // ---- the garments with the shapes of their patches; sewn patches stay with them
    auto& clothes = w.Create("Clothes", game);
    auto& sewn = w.Create("Sewn", game);
    std::array<std::array<GameObject*, 4>, 3> places{};
    for (int g = 0; g < 3; ++g) {
        const Garment& garment = kGarments[g];
        std::string name = std::string(garment.sprite).substr(6);
        auto& cloth = kit::Picture(w, &clothes, name, garment.sprite, garment.pos, garment.scale, 5);
        for (int k = 0; k < 4; ++k) {
            std::string patch = std::string(garment.patches[k]).substr(6);
            // Deep, for the jeans and the coloured shirts do not let a faint shade show.
            places[g][k] = &kit::DeepOutline(w, &cloth, patch + "Shape", garment.patches[k], garment.spots[k],
                                             kPatchScale / garment.scale, 10);
        }
    }

    // ---- the batch controller: the columns hold the waiting patches, the targets mark where each
    // group's patches fly to. The columns all stand at one spot, so trading them moves nothing
    // in view: patches already out stay where the child sees them, and every box keeps its place.
    auto& batches = w.Create("Batches", game).Add<RandomizerPatches>();
    auto& columns = w.Create("Columns", game);
    auto& targets = w.Create("Targets", game);
    std::array<GameObject*, 3> column{};
    for (int g = 0; g < 3; ++g) {
        column[g] = &w.Create("Column" + std::to_string(g + 1), &columns);
        batches._objects.push_back(column[g]);
        auto& target = w.Create("Target" + std::to_string(g + 1), &targets);
        target.localPosition = {kGarments[g].pos.x, kFlightY, 0};
        batches._targets.push_back(&target);
    }
    batches._posX.assign(3, 0);
    batches._posY.assign(3, 0);

    // ---- the sewing boxes, shut, with their open picture on top while they are open
    std::array<GameObject*, 3> openBox{};
    for (int g = 0; g < 3; ++g) {
        Vec3 at{kGarments[g].pos.x, kBoxY, 0};
        kit::Picture(w, game, "Box" + std::to_string(g + 1), "patch_box_closed", at, 1, 8);
        openBox[g] = &kit::Picture(w, game, "BoxOpen" + std::to_string(g + 1), "patch_box_open", at, 1, 9);
        openBox[g]->SetActive(false);
    }

    // ---- one presenter per group. They are made before the patches so that their counters are
    // set when the patches start: each patch checks them to know whether its box will open.
    std::array<PickableController*, 3> presenters{};
    for (int g = 0; g < 3; ++g) {
        presenters[g] = &w.Create("Presenter" + std::to_string(g + 1), game).Add<PickableController>();
        batches._spawners.push_back(presenters[g]);
    }

    // Made before the patches, so it has decided which may be picked up before they look.
    auto& gate = w.Create("WaitingGate", game).Add<PatchesWaitingGate>();

    // ---- the patches, waiting unseen inside their boxes
    for (int g = 0; g < 3; ++g) {
        const Garment& garment = kGarments[g];
        for (int k = 0; k < 4; ++k) {
            std::string name = std::string(garment.patches[k]).substr(6);
            auto& obj = kit::Picture(w, column[g], name, garment.patches[k], {garment.pos.x, kBoxY, 0}, kPatchScale, 20 + g);
            obj.Get<engine::SpriteRenderer>()->color.a = 0;
            kit::PieceCollider(obj, kPatchScale);
            AddAnimator(obj, {clips::Pop("TruePos", 0.35f), clips::Wiggle("FalsePos")});
            auto& patch = obj.Add<PatchObj>();
            patch.GroupNum = g;
            patch._randomizer = &batches;
            patch._go = &sewn;
            patch._box = openBox[g];
            patch.PickController = presenters[g];
            kit::Aim(patch, *places[g][k], controller, stage, kBound);
            presenters[g]->_objects.push_back(&patch);
            gate._patches.push_back(&patch);
        }
    }
}

}  // namespace content::scenes
