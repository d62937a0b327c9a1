// Presents and shapes. Three open present boxes stand on the playroom floor, and out of each grows
// a present with a figure drawn on it. The child carries every present up to the shelves, onto the
// faded picture of the same present with the same figure: fifteen presents, three at a time.
#include "content/clips.h"
#include "content/scene_kit.h"
#include "content/scenes/scenes.h"
#include "games/household/Present.h"
#include "games/household/PresentBox.h"
#include "games/household/RandomizerPresents.h"

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr int kBoxes = 3;
constexpr int kPresentsPerBox = 5;

const char* const kBoxSprites[kBoxes] = {"geo_box_red", "geo_box_blue", "geo_box_yellow"};
const char* const kColours[] = {"red", "blue", "green", "yellow", "purple"};
const char* const kFigures[kPresentsPerBox] = {"circle", "star", "heart", "triangle", "square"};

// The boxes on the rug, and where a present grows: sitting in the open top of its box.
const float kBoxX[kBoxes] = {-8, 0, 8};
constexpr float kBoxY = -7.6f;
constexpr Vec3 kInTheBox{0, 2.0f, 0};

// The shelves: one column per figure, one row per shelf. A present's foot is 1.32 units below its
// centre and a shelf's top 0.6 above its own, so each shelf sits 1.82 below the presents on it.
const float kColumnX[kPresentsPerBox] = {-8.8f, -4.4f, 0, 4.4f, 8.8f};
// The top row's presents stay below the bunting across the wall (its lowest flag at 7.84).
const float kRowY[kBoxes] = {6.3f, 2.8f, -0.8f};
constexpr float kShelfBelow = 1.82f;

// The figure is drawn on the front of the present, over the ribbon.
constexpr Vec3 kFigureAt{0, -0.3f, 0};
constexpr float kFigureScale = 0.85f;

// Presents on offer stand 4.4 apart on a row and 3.5 between rows, and grow 4.8 below the lowest
// row, so a box of 1.5 around each place never reaches another place or a box.
constexpr float kBound = 1.5f;

const engine::Color kFaded{1, 1, 1, 0.65f};
const engine::Color kFigureShadow{0.35f, 0.24f, 0.21f, 0.55f};

std::string PresentSprite(int colour) { return std::string("geo_present_") + kColours[colour]; }
std::string FigureSprite(int figure) { return std::string("geo_fig_") + kFigures[figure]; }

}  // namespace

void Geometry(engine::World& w) {
    kit::Stage stage = kit::BuildStage(w, "geo_backdrop");
    kit::PlayArea(stage, {-10.5f, -9.3f}, {10.5f, 8.6f});
    auto& controller = kit::AddController(w, stage, MiniGameController::GameType::Geometry,
                                          kBoxes * kPresentsPerBox);
    // After the win: the presents on their shelves, framed.
    kit::FrameWork(w, stage, {0, 2.6f}, {12.2f, 6});

    // Shelves along the wall; placed presents stay on them.
    GameObject& shelves = w.Create("Shelves", stage.root);
    for (int row = 0; row < kBoxes; ++row)
        kit::Picture(w, &shelves, "Shelf" + std::to_string(row + 1), "geo_shelf",
                     {0, kRowY[row] - kShelfBelow, 0}, 1, 2);

    // The batch controller: its columns are the boxes, which trade places before every batch.
    GameObject& presents = w.Create("Presents", stage.root);
    auto& batches = presents.Add<RandomizerPresents>();
    batches.SameObjects = false;

    for (int box = 0; box < kBoxes; ++box) {
        GameObject& boxObj = kit::Picture(w, &presents, "Box" + std::to_string(box + 1), kBoxSprites[box],
                                          {kBoxX[box], kBoxY, 0}, 1, 5);
        auto& presenter = boxObj.Add<PresentBox>();
        batches._objects.push_back(&boxObj);
        batches._presentBox.push_back(&presenter);

        for (int slot = 0; slot < kPresentsPerBox; ++slot) {
            // Every figure comes once out of every box, each time on another colour, so no two
            // presents look alike. The figure's column on the shelves is fixed; its row differs
            // per box.
            const int figure = slot;
            const int colour = (slot + 2 * box) % 5;
            const int row = (box + slot) % kBoxes;
            const std::string name = std::string(kColours[colour]) + "_" + kFigures[figure];

            GameObject& place = kit::Picture(w, &shelves, "Place_" + name, PresentSprite(colour),
                                             {kColumnX[figure], kRowY[row], 0}, 1, 10);
            place.Get<engine::SpriteRenderer>()->color = kFaded;
            kit::Picture(w, &place, "Figure", FigureSprite(figure), kFigureAt, kFigureScale, 11)
                .Get<engine::SpriteRenderer>()
                ->color = kFigureShadow;

            // Waiting presents are grown from nothing by their box.
            GameObject& piece = kit::Picture(w, &boxObj, "Present_" + name, PresentSprite(colour), kInTheBox, 0, 22);
            GameObject& fig = kit::Picture(w, &piece, "Figure", FigureSprite(figure), kFigureAt, kFigureScale, 23);
            kit::FitCollider(piece);
            AddAnimator(piece, {clips::Nod("TruePos"), clips::Wiggle("FalsePos")});

            auto& present = piece.Add<Present>();
            kit::Aim(present, place, controller, stage, kBound);
            present._randomizer = &batches;
            present._figure = fig.Get<engine::SpriteRenderer>();
            present._go = &shelves;
            presenter._objects.push_back(&present);
        }
    }
}

}  // namespace content::scenes
