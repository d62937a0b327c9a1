// Room tidying. Toys, clothes and kitchen things lie about the bedroom floor. The child puts the
// toys back on and in the bookcase and the clothes on the wardrobe, each onto the dashed outline of
// its own shape, and the pan, the cup and the spoon onto the kitchen counter.
#include "content/clips.h"
#include "content/scene_kit.h"
#include "content/scenes/scenes.h"
#include "framework/PickableController.h"
#include "games/household/RoomObj.h"

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vec3;

struct Thing {
    const char* name;  // the picture is room_<name>, its place's outline room_<name>_outline
    Vec3 place;
    Vec3 floor;  // where it lies at the start
    bool kitchen;
};

// The places sit on their furniture in the room's picture: the clothes on the wardrobe's right
// door, the toys in the bookcase's three compartments and the teddy on its top, the kitchen things
// on the counter under the window. Places stand at least 3.3 apart up and down or 2.5 across,
// and everything lies at least 2.5 below its place, so a box of 1.5 around one place never takes
// in another place or a start.
constexpr float kWardrobeX = -13.2f, kBookcaseX = 13.3f;
constexpr float kTop = 7.8f, kUpper = 4.4f, kMiddle = 0.5f, kLower = -3.4f;
constexpr float kHanger = 4.6f, kShelf = 1.0f, kDrawer = -2.6f;  // on the door, which ends at -4.2
constexpr float kCounterY = 1.7f;  // standing on the counter top (1.0), in front of the window's sill
constexpr float kRow1 = -5.9f, kRow2 = -8.5f;

const Thing kThings[] = {
    {"teddy", {kBookcaseX, kTop, 0}, {-5.2f, kRow1, 0}, false},
    {"ball", {kBookcaseX, kUpper, 0}, {-7.8f, kRow2, 0}, false},
    {"car", {kBookcaseX, kMiddle, 0}, {0, kRow1, 0}, false},
    {"duck", {kBookcaseX, kLower, 0}, {-10.4f, kRow1, 0}, false},
    {"dress", {kWardrobeX, kHanger, 0}, {7.8f, kRow2, 0}, false},
    {"cap", {kWardrobeX, kShelf, 0}, {10.4f, kRow1, 0}, false},
    {"sock", {kWardrobeX, kDrawer, 0}, {2.6f, kRow2, 0}, false},
    {"pan", {-2.3f, kCounterY, 0}, {5.2f, kRow1, 0}, true},
    {"cup", {1.2f, kCounterY, 0}, {-2.6f, kRow2, 0}, true},
    {"spoon", {3.7f, kCounterY, 0}, {-11.3f, kRow2, 0}, true},
};

constexpr float kRestingScale = 0.8f;
constexpr float kBound = 1.5f;

}  // namespace

void Clothes(engine::World& w) {
    kit::Stage stage = kit::BuildStage(w, "room_backdrop");
    kit::PlayArea(stage, {-14.6f, -10}, {14.7f, 9.4f});
    auto& controller = kit::AddController(w, stage, MiniGameController::GameType::Clothes,
                                          static_cast<int32_t>(std::size(kThings)));
    // After the win: the tidy room, framed.
    kit::FrameWork(w, stage, {0, 0.5f}, {14, 7.5f});

    GameObject& places = w.Create("Places", stage.root);

    // One presenter holds every thing: after each thing put away it brings one more to its own
    // resting size (they all lie on the floor already, so it only gives it a little pop of sound).
    GameObject& floor = w.Create("Floor", stage.root);
    auto& presenter = floor.Add<PickableController>();
    presenter._rndScale = true;

    for (const Thing& t : kThings) {
        const std::string picture = std::string("room_") + t.name;

        GameObject* place = nullptr;
        engine::SpriteRenderer* outline = nullptr;
        if (t.kitchen) {
            place = &w.Create(std::string("Spot_") + t.name, &places);
            place->localPosition = t.place;
        } else {
            place = &kit::Picture(w, &places, std::string("Place_") + t.name, picture + "_outline", t.place, 1, 0);
            outline = place->Get<engine::SpriteRenderer>();
        }

        GameObject& piece = kit::Picture(w, &floor, t.name, picture, t.floor, kRestingScale, 22);
        kit::PieceCollider(piece, kRestingScale);
        AddAnimator(piece, {clips::Nod("TruePos"), clips::Wiggle("FalsePos")});

        auto& thing = piece.Add<RoomObj>();
        thing.IsSet = true;  // lying in view from the start
        thing.PickController = &presenter;
        kit::Aim(thing, *place, controller, stage, kBound);
        thing._startScale = {kRestingScale, kRestingScale, 1};
        thing._isKitchen = t.kitchen;
        thing._placeRender = outline;
        presenter._objects.push_back(&thing);
    }
}

}  // namespace content::scenes
