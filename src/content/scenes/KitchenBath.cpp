// The jigsaw. A wooden frame hangs on the wall between the bathroom and the kitchen, and an animal
// picture pops up in it, splits into nine pieces and the eight outer ones turn away. The child taps
// each piece until it stands upright again; five animals, one after another.
#include "content/clips.h"
#include "content/scene_kit.h"
#include "content/scenes/scenes.h"
#include "games/puzzles/Puzzle.h"
#include "games/puzzles/PuzzlePiece.h"

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr Vec3 kCentre{0, 0, 0};

// The eight turnable pieces clockwise from the top-left cell, as the picture sets are cut.
constexpr float kCell = 4;
const Vec3 kCells[8] = {{-kCell, kCell}, {0, kCell},   {kCell, kCell},   {kCell, 0},
                        {kCell, -kCell}, {0, -kCell}, {-kCell, -kCell}, {-kCell, 0}};

// A cell is 2.63 units at scale 1; upright pieces stand at 1.521, where neighbouring cells meet and
// the nine make the whole picture. The split draws them in to 1.3.
constexpr float kWholeScale = 1.521f;
constexpr float kSplitScale = 1.3f;
constexpr float kCellSide = 2.63f;

// The picture sets in the order the puzzle names them, and the whole pictures by template index.
const char* const kWholeByIndex[5] = {"jig_cat", "jig_coon", "jig_cat2", "jig_squirrel", "jig_hare"};

Puzzle::SpriteSet PictureSet(engine::World& w, const std::string& picture) {
    Puzzle::SpriteSet set;
    for (int i = 0; i < 9; ++i) set.push_back(kit::SpriteOf(w, picture + "_" + std::to_string(i)));
    return set;
}

}  // namespace

void KitchenBath(engine::World& w) {
    kit::Stage stage = kit::BuildStage(w, "jig_backdrop");
    kit::PlayArea(stage, {-7.5f, -7.5f}, {7.5f, 7.5f});
    auto& controller = kit::AddController(w, stage, MiniGameController::GameType::KitchenBath, 40);
    // After the win: the jigsaw picture, framed.
    kit::FrameWork(w, stage, {0, 0}, {6.6f, 6.6f});

    GameObject& puzzleObj = w.Create("Puzzle", stage.root);
    puzzleObj.localPosition = kCentre;
    auto& puzzle = puzzleObj.Add<Puzzle>();

    // The frame hangs over the edge of the whole picture; split pieces stay clear of it.
    kit::Picture(w, &puzzleObj, "Frame", "jig_frame", {0, 0, 0}, 1, 16);
    GameObject& board = w.Create("Board", &puzzleObj);
    GameObject& solid = w.Create("Solid", &puzzleObj);
    puzzle._puzzleSolidParent = &solid;
    // At the win the last animal comes alive in its frame: it sways and breathes.
    kit::CheerWith(stage, solid, clips::Calm(clips::Looping(clips::Combine("Cheer", {clips::Wiggle("Cheer", 5, 1.4f), clips::Pulse("Cheer", 0.05f, 1.4f)}))));

    // The centre never turns; it takes the ninth picture of a set.
    GameObject& centre = kit::Picture(w, &board, "Centre", "jig_cat_8", {0, 0, 0}, kWholeScale, 12);
    puzzle._cantralPiece = &centre;

    for (int i = 0; i < 8; ++i) {
        GameObject& piece = kit::Picture(w, &board, "Piece" + std::to_string(i + 1), "jig_cat_" + std::to_string(i),
                                         kCells[i], kWholeScale, 12);
        // The hit box covers the piece's whole cell once the picture has split (the picture itself
        // reaches a little into its neighbours).
        auto& box = piece.Add<engine::BoxCollider>();
        box.size = {kCell / kSplitScale, kCell / kSplitScale};
        auto& p = piece.Add<PuzzlePiece>();
        p._puzzle = &puzzle;
        p._controller = &controller;
        p._tutor = stage.tutor;
        puzzle._pieces.push_back(&piece);
    }

    puzzle._catSprites = PictureSet(w, "jig_cat");
    puzzle._coonSprites = PictureSet(w, "jig_coon");
    puzzle._hareSprites = PictureSet(w, "jig_hare");
    puzzle._squirrelSprites = PictureSet(w, "jig_squirrel");
    puzzle._cat2Sprites = PictureSet(w, "jig_cat2");
    // The whole picture shows where the puzzle stands, 12 units wide, under the frame.
    const Vec3 at = puzzleObj.Position();
    for (const char* picture : kWholeByIndex) {
        const std::string sprite = std::string(picture) + "_whole";
        puzzle._solidPrefabs.push_back([at, sprite](engine::World& world, GameObject* parent) -> GameObject& {
            return kit::Picture(world, parent, "Whole", sprite, at, 1, 14);
        });
    }

    // A new picture pops up in the frame; a finished one fades away while the frame gives a little
    // swell. Nothing is switched off or shrunk to nothing, so the pieces' own sequences carry on.
    puzzle._puzzleAnim = &AddAnimator(
        puzzleObj, {clips::OnChild(clips::Pop("Show", 0.6f), "Board"),
                    clips::Combine("Hide", {clips::OnChild(clips::FadeOut("Hide", 0.8f), "Solid/Whole"),
                                            clips::OnChild(clips::Pulse("Hide", 0.05f, 0.8f), "Frame")})});
}

}  // namespace content::scenes
