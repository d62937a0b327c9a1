// Applique. On the felt board in the sewing corner a felt picture pops up whole and falls apart,
// its pieces landing at the sides of the board; the child sews it together again, piece by piece,
// onto the faint shapes that show while a piece is carried. A house, a car, a flower pot, a fish
// and a rocket.
#include <algorithm>
#include <memory>

#include "content/clips.h"
#include "content/scene_kit.h"
#include "content/scenes/scenes.h"
#include "core/AudioComponents.h"
#include "games/puzzles/Applique.h"
#include "games/puzzles/AppliqueController.h"
#include "games/puzzles/AppliquePiece.h"
#include "games/puzzles/AppliqueSplitter.h"

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vec3;

struct Piece {
    const char* name;  // the sprite is "appl_<picture>_<name>"
    Vec3 at;           // where it sits in the whole picture
    Vec3 spot;         // where it waits once the picture has fallen apart
};

struct Picture {
    const char* name;
    std::vector<Piece> pieces;  // back to front
};

// Waiting spots stand at the sides, 9.5 to 10 from the middle, so at least 6 from every place of
// their picture (which all lie within 3.75 of the middle); the widest pieces wait above or below
// the board, more than 4 above or below every place. A box of 4 around a place reaches none.
const Picture kPictures[5] = {
    {"house",
     {{"chimney", {1.95f, 1.8f}, {-9.7f, -6.4f}},
      {"wall", {0, -1.65f}, {-9.7f, 4.4f}},
      {"roof", {-0.005f, 1.405f}, {9.6f, 5.4f}},
      {"door", {0, -2.65f}, {-9.7f, -2.6f}},
      {"window_left", {-1.65f, -1.0f}, {-9.7f, 0.8f}},
      {"window_right", {1.65f, -1.0f}, {9.8f, -2.6f}},
      {"sun", {-3.0f, 2.6f}, {9.8f, 1.2f}}}},
    {"car",
     {{"flag", {-1.26f, 2.495f}, {-9.5f, 5.5f}},
      {"roof", {0.05f, 0.72f}, {0, 7.4f}},
      {"window_back", {-0.8f, 0.69f}, {-9.5f, 2.5f}},
      {"window_front", {0.97f, 0.69f}, {9.5f, 5.5f}},
      {"body", {0, -1.2f}, {0, -7.9f}},
      {"headlight", {3.2f, -0.8f}, {-9.5f, -6.3f}},
      {"bumper", {3.75f, -1.92f}, {9.5f, -3.9f}},
      {"wheel_back", {-2.0f, -2.3f}, {-9.5f, -0.7f}},
      {"wheel_front", {1.9f, -2.3f}, {9.5f, 2.1f}},
      {"hubcap_back", {-2.0f, -2.3f}, {-9.5f, -3.6f}},
      {"hubcap_front", {1.9f, -2.3f}, {9.5f, -1.0f}}}},
    {"flower",
     {{"stem", {-0.01f, -0.4f}, {-9.5f, -1.8f}},
      {"leaf_left", {-1.05f, -0.615f}, {-9.5f, 1.8f}},
      {"leaf_right", {1.11f, 0.05f}, {9.5f, -1.6f}},
      {"pot", {0, -2.7f}, {-9.5f, 5.2f}},
      {"petals", {0.02f, 1.9f}, {9.5f, 5.0f}},
      {"centre", {0.02f, 1.9f}, {9.5f, -4.8f}},
      {"butterfly", {2.85f, 2.12f}, {9.5f, 1.6f}},
      {"ladybird", {-2.7f, -2.95f}, {-9.5f, -5.6f}}}},
    {"fish",
     {{"fin_top", {0.15f, 1.73f}, {-9.7f, 5.4f}},
      {"fin_bottom", {0.14f, -2.035f}, {9.7f, -3.6f}},
      {"tail", {2.885f, -0.2f}, {9.7f, 5.0f}},
      {"body", {-0.3f, -0.2f}, {0, -7.6f}},
      {"stripe_1", {-0.755f, -0.2f}, {-9.7f, 1.4f}},
      {"stripe_2", {1.065f, -0.2f}, {9.7f, 0.6f}},
      {"eye", {-2.1f, 0.3f}, {-9.7f, -2.2f}},
      {"bubble", {-3.4f, 2.1f}, {-9.7f, -5.2f}}}},
    {"rocket",
     {{"flame", {0, -3.05f}, {-9.5f, -3.4f}},
      {"fin_left", {-1.45f, -1.51f}, {-9.5f, 0.2f}},
      {"fin_right", {1.45f, -1.51f}, {9.5f, 1.4f}},
      {"body", {0, -0.15f}, {-9.5f, 4.4f}},
      {"nose", {0, 2.125f}, {9.5f, 5.2f}},
      {"window", {0, -0.2f}, {9.5f, -1.8f}},
      {"star_1", {-2.8f, 2.18f}, {-9.5f, -6.6f}},
      {"star_2", {2.84f, 0.715f}, {9.5f, -4.8f}}}},
};

// Later pieces lie a little nearer, so they stay sewn on top of earlier ones wherever they are.
constexpr float kLayer = -0.01f;


// The picture pops up with a sparkle, shows itself whole for a moment, and falls apart.
constexpr float kWholeFor = 1.6f;

clips::ClipPtr SplitClip() {
    auto c = std::make_shared<engine::Clip>();
    c->name = "Split";
    c->length = kWholeFor;
    c->end = engine::ClipEnd::Idle;
    // Pops up, rests, and swells a little just before it falls apart.
    const std::vector<engine::Key> keys = {{0, 0},     {0.3f, 1.15f}, {0.4f, 0.95f},    {0.5f, 1},
                                           {1.2f, 1}, {1.45f, 1.06f}, {kWholeFor, 1}};
    for (auto prop : {engine::AnimProp::ScaleX, engine::AnimProp::ScaleY}) {
        engine::Track t;
        t.prop = prop;
        t.keys = keys;
        c->tracks.push_back(t);
    }
    c->events = {{0, "ShopApplique"}, {kWholeFor, "DestroyApplique"}, {kWholeFor, "Split"}};
    return c;
}

}  // namespace

void Applique(engine::World& w) {
    kit::Stage stage = kit::BuildStage(w, "appl_backdrop");
    kit::PlayArea(stage, {-11.5f, -9.5f}, {11.5f, 9.2f});
    auto& controller = kit::AddController(w, stage, MiniGameController::GameType::Applique, 42);
    // After the win: the felt picture on its board, framed.
    kit::FrameWork(w, stage, {0, 0}, {7, 5.4f});

    kit::Picture(w, stage.root, "Board", "appl_board", {0, 0, 0}, 1, 2);

    GameObject& row = w.Create("Pictures", stage.root);
    auto& pictures = row.Add<AppliqueController>();
    GameObject& spots = w.Create("Spots", stage.root);

    for (int p = 0; p < 5; ++p) {
        const Picture& spec = kPictures[p];
        GameObject& picture = w.Create(spec.name, &row);
        auto& applique = picture.Add<::Applique>();
        auto& splitter = picture.Add<AppliqueSplitter>();
        picture.Add<AnimatorSoundsController>();
        applique._appliqueController = &pictures;
        applique._anim = &AddAnimator(picture, {SplitClip()});
        pictures._appliques.push_back(&picture);

        GameObject& waiting = w.Create(spec.name, &spots);
        for (size_t i = 0; i < spec.pieces.size(); ++i) {
            const Piece& part = spec.pieces[i];
            const std::string sprite = std::string("appl_") + spec.name + "_" + part.name;
            const float z = kLayer * static_cast<float>(i);

            // Its place in the whole picture: the piece's own shape, shown only while it is carried.
            GameObject& place = kit::Outline(w, &picture, std::string("Place_") + part.name, sprite,
                                             {part.at.x, part.at.y, z}, 1, 10);
            place.Get<engine::SpriteRenderer>()->enabled = false;

            GameObject& piece = kit::Picture(w, &picture, part.name, sprite, {part.at.x, part.at.y, z}, 1, 22);
            kit::PieceCollider(piece, 1);
            AddAnimator(piece, {clips::Pulse("TruePos", 0.12f, 0.35f), clips::Wiggle("FalsePos")});

            auto& felt = piece.Add<AppliquePiece>();
            felt._applique = &applique;
            kit::Aim(felt, place, controller, stage);
            applique._pieces.push_back(&felt);
            applique._parts.push_back(piece.Get<engine::SpriteRenderer>());

            GameObject& spot = w.Create(std::string("Spot_") + part.name, &waiting);
            spot.localPosition = part.spot;
            splitter._parts.push_back(&piece);
            splitter._places.push_back(&spot);
        }
        // Only the first picture is up when the game begins.
        if (p > 0) picture.SetActive(false);
    }
}

}  // namespace content::scenes
