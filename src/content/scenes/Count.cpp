// Counting. Three plates with one, two and three hollows stand on the kitchen table, and three fruit
// cards fly in above them, one with one dot, one with two, one with three. The child puts every card
// on the plate with as many hollows as the card has dots; then the plates trade places and the next
// three cards fly in, five times over.
#include "content/clips.h"
#include "framework/CharacterPoke.h"
#include "content/scene_kit.h"
#include "content/scenes/scenes.h"
#include "framework/PickableController.h"
#include "games/household/CountCardFade.h"
#include "games/household/FoodCountObj.h"
#include "games/household/RandomizerFoodCount.h"

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr int kColumns = 3;
constexpr int kBatches = 5;

const char* const kFruits[] = {"apple", "pear", "orange", "strawberry", "banana"};

// The plates stand on the tablecloth, one per slot; the cards fly to y 4 above them.
const float kSlotX[kColumns] = {-8, 0, 8};
constexpr float kPlateY = -5.5f;

// Where the cards wait, out of sight on every screen: off the left and right edges and above the
// top. Each column holds the cards of one presenter and trades places with the others.
const Vec3 kWaiting[kColumns] = {{-24, 4, 0}, {0, 14, 0}, {24, 4, 0}};

// The dots sit on the pale band along the bottom of a card.
constexpr float kDotY = -1.01f;
const std::vector<float> kDotX[kColumns] = {{0}, {-0.4f, 0.4f}, {-0.6f, 0, 0.6f}};

// Plates stand 8 apart and the cards arrive 9.5 above them, far outside a box of 2 around a plate.
constexpr float kBound = 2;

}  // namespace

void Count(engine::World& w) {
    kit::Stage stage = kit::BuildStage(w, "count_backdrop");
    kit::PlayArea(stage, {-11, -8.5f}, {11, 7.5f});
    auto& controller =
        kit::AddController(w, stage, MiniGameController::GameType::Count, kColumns * kBatches);
    // After the win: the plates with their fruit, framed.
    kit::FrameWork(w, stage, {0, -5.5f}, {10, 2.8f});

    GameObject& counting = w.Create("Counting", stage.root);
    auto& batches = counting.Add<RandomizerFoodCount>();

    // The plates: the targets that trade places among the slots. Placed cards ride on them.
    GameObject& plates = w.Create("Plates", &counting);
    std::vector<GameObject*> plateOf(kColumns + 1, nullptr);  // by number of hollows
    for (int n = 1; n <= kColumns; ++n) {
        GameObject& plate = kit::Picture(w, &plates, "Plate" + std::to_string(n), "count_plate_" + std::to_string(n),
                                         {kSlotX[n - 1], kPlateY, 0}, 1, 10);
        plateOf[n] = &plate;
        batches._targets.push_back(&plate);
        // The plates have faces: they breathe while the child counts, each at its own pace, and a
        // touch on one gets a wiggle and a giggle.
        auto& anim = AddAnimator(plate, {clips::Calm(clips::Looping(clips::Breathe("Breathe", 4.0f + 0.9f * static_cast<float>(n)))),
                                         clips::Wiggle("Poke", 8, 0.5f)},
                                 "Breathe");
        kit::FitCollider(plate, 0.8f);
        auto& poke = plate.Add<CharacterPoke>();
        poke._anim = &anim;
        poke.Sound = n == 1 ? SoundNames::laugh01 : n == 2 ? SoundNames::laugh02 : SoundNames::laugh03;
    }

    // The columns, each with its presenter; their cards wait in them.
    std::vector<GameObject*> columns;
    std::vector<PickableController*> presenters;
    for (int i = 0; i < kColumns; ++i) {
        GameObject& column = w.Create("Column" + std::to_string(i + 1), &counting);
        column.localPosition = kWaiting[i];
        columns.push_back(&column);
        presenters.push_back(&column.Add<PickableController>());
        batches._objects.push_back(&column);
        batches._spawners.push_back(presenters.back());
    }

    // The cards, made batch by batch so that a later card lies on top of the one already on its
    // plate. In every batch the three columns send one, two and three dots, each time on another
    // fruit and from another column.
    for (int batch = 0; batch < kBatches; ++batch) {
        for (int i = 0; i < kColumns; ++i) {
            const int dots = (i + batch) % kColumns + 1;
            const char* fruit = kFruits[(batch + 2 * i) % 5];
            const std::string name = std::string("Card_") + fruit + "_" + std::to_string(dots);

            GameObject& card =
                kit::Picture(w, columns[i], name, std::string("count_card_") + fruit, {0, 0, 0}, 1, 22);
            auto* cardRenderer = card.Get<engine::SpriteRenderer>();
            cardRenderer->color.a = 0;  // faded out until its presenter brings it in
            kit::FitCollider(card);
            AddAnimator(card, {clips::Nod("TruePos"), clips::Wiggle("FalsePos")});

            auto& piece = card.Add<FoodCountObj>();
            for (int d = 0; d < dots; ++d) {
                GameObject& dot = kit::Picture(w, &card, "Dot" + std::to_string(d + 1), "count_dot",
                                               {kDotX[dots - 1][static_cast<size_t>(d)], kDotY, 0}, 1, 23);
                dot.Get<engine::SpriteRenderer>()->color.a = 0;
                piece._counter.push_back(dot.Get<engine::SpriteRenderer>());
            }
            auto& fade = card.Add<CountCardFade>();
            fade._card = cardRenderer;
            fade._companions = piece._counter;

            piece._pickablePlace = plateOf[dots];
            piece._go = plateOf[dots];
            piece._controller = &controller;
            piece._tutor = stage.tutor;
            piece.BoundX = kBound;
            piece.BoundY = kBound;
            piece._randomizer = &batches;
            presenters[static_cast<size_t>(i)]->_objects.push_back(&piece);
        }
    }
}

}  // namespace content::scenes
