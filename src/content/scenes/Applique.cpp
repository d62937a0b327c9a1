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

// The scene is drawn twice as large in world units, so a drop counts within 2 units of its place
// (a tenth of the view's height), and the pictures are drawn large enough that the places of one
// picture stand more than that apart: a part dropped anywhere in the middle is not good enough,
// it must go where it belongs. Waiting spots lie off the board, at its sides, above and below it.
constexpr float kSceneScale = 2;

const Picture kPictures[5] = {
    {"house",
     {{"sun", {-4.820f, 3.020f}, {9.7f, 4.8f}},
      {"chimney", {2.330f, 1.720f}, {-9.0f, 4.6f}},
      {"wall", {-0.070f, -2.305f}, {0.0f, -7.7f}},
      {"roof", {-0.070f, 1.095f}, {0.0f, 7.7f}},
      {"window", {-2.270f, -1.830f}, {-9.5f, -4.8f}},
      {"door", {2.130f, -2.955f}, {-10.0f, 0.2f}},
      {"tree", {5.030f, -2.255f}, {9.7f, -2.2f}}}},
    {"car",
     {{"flag", {-2.000f, 3.455f}, {-8.9f, 5.0f}},
      {"roof", {-0.150f, 0.905f}, {0.0f, 7.7f}},
      {"window_back", {-2.475f, 0.930f}, {-11.1f, 2.6f}},
      {"window_front", {2.150f, 0.930f}, {9.0f, 5.0f}},
      {"body", {0.000f, -1.795f}, {0.0f, -7.7f}},
      {"taillight", {-4.750f, -1.170f}, {-11.2f, -1.6f}},
      {"headlight", {4.450f, -1.220f}, {11.1f, 2.4f}},
      {"bumper_back", {-5.100f, -3.470f}, {-9.2f, -4.6f}},
      {"bumper_front", {5.100f, -3.470f}, {11.1f, -2.6f}},
      {"wheel_back", {-2.800f, -3.420f}, {-8.8f, 0.4f}},
      {"wheel_front", {2.800f, -3.420f}, {8.9f, 0.0f}}}},
    {"flower",
     {{"stem", {-0.170f, -0.290f}, {-8.9f, 3.2f}},
      {"leaf_left", {-2.370f, -0.940f}, {-10.0f, -1.6f}},
      {"leaf_right", {2.030f, 0.285f}, {10.0f, 4.4f}},
      {"pot", {-0.170f, -3.340f}, {0.0f, -7.6f}},
      {"flower", {-0.170f, 2.810f}, {0.0f, 7.6f}},
      {"bee", {-3.920f, 2.744f}, {9.5f, 0.4f}},
      {"butterfly", {3.880f, 3.313f}, {9.5f, -3.6f}},
      {"ladybird", {-3.890f, -3.840f}, {-9.6f, -5.6f}}}},
    {"fish",
     {{"starfish", {-4.750f, -3.120f}, {9.6f, -5.4f}},
      {"fin_top", {0.100f, 2.645f}, {-9.8f, 4.6f}},
      {"fin_bottom", {0.500f, -2.455f}, {0.0f, -7.6f}},
      {"tail", {4.450f, 0.120f}, {9.6f, 3.0f}},
      {"body", {-0.400f, 0.120f}, {0.0f, 7.7f}},
      {"stripe", {2.300f, 0.120f}, {-9.4f, -4.2f}},
      {"eye", {-2.600f, 0.770f}, {-9.6f, 0.4f}},
      {"bubble", {-4.850f, 3.070f}, {9.6f, -1.6f}}}},
    {"rocket",
     {{"flame", {0.580f, -3.800f}, {9.6f, -2.6f}},
      {"fin_left", {-1.770f, -2.050f}, {9.6f, 1.0f}},
      {"fin_right", {2.930f, -2.050f}, {-9.6f, -3.3f}},
      {"body", {0.580f, -0.150f}, {-9.6f, 2.1f}},
      {"nose", {0.580f, 3.550f}, {9.6f, 4.9f}},
      {"moon", {-4.670f, -0.250f}, {9.6f, -6.3f}},
      {"star_1", {-3.120f, 3.510f}, {0.0f, 7.6f}},
      {"star_2", {4.430f, 1.700f}, {-9.6f, -6.9f}}}}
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
    kit::ScaleScene(stage, kSceneScale);
    kit::PlayArea(stage, {-12.5f, -9.9f}, {12.5f, 9.9f});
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

            // Its place in the whole picture: the piece's own shape, shown only while it is carried,
            // over the parts already sewn on (they lie at 20) and under the piece in the hand.
            GameObject& place = kit::DeepOutline(w, &picture, std::string("Place_") + part.name, sprite,
                                                 {part.at.x, part.at.y, z}, 1, 24);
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
