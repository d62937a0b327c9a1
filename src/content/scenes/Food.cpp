// Scene 14, the picnic. A bear, a bunny and a monkey sit on a blanket in the meadow, and each one
// asks for a food in its speech bubble. The foods grow in the grass in front of them; the child
// drags each food to the mouth of the friend who asks for it, and when all three have theirs
// they munch together and ask for more.
#include <array>
#include <string>

#include "content/clips.h"
#include "content/scene_kit.h"
#include "content/scenes/scenes.h"
#include "engine/animator.h"
#include "engine/render.h"
#include "framework/CharacterPoke.h"
#include "games/household/Food.h"
#include "games/household/FoodGameController.h"
#include "games/household/FoodObj.h"
#include "games/household/RandomizerFood.h"

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vec3;
using GameType = MiniGameController::GameType;

struct Friend {
    const char* name;
    const char* sprite;
    const char* eating;
    float mouthY;  // the mouth, above the middle of the picture
    std::array<const char*, 5> foods;
};

const std::array<Friend, 3> kFriends = {{
    {"Bear", "feed_bear", "feed_bear_eat", 0.15f,
     {"feed_honey", "feed_fish", "feed_berries", "feed_cookie", "feed_pear"}},
    {"Bunny", "feed_bunny", "feed_bunny_eat", -0.6f,
     {"feed_carrot", "feed_cabbage", "feed_lettuce", "feed_strawberry", "feed_radish"}},
    {"Monkey", "feed_monkey", "feed_monkey_eat", 0.0f,
     {"feed_banana", "feed_orange", "feed_coconut", "feed_kiwi", "feed_grapes"}},
}};

// The friends sit side by side; their foods grow in the grass below them, one spot per friend.
constexpr std::array<float, 3> kSeatX = {-8, 0, 8};
constexpr float kSeatY = 0.2f;
constexpr float kGrassY = -7.3f;

// Scale tracks: factors on the scale a clip starts from.
clips::ClipPtr ScaleTo(std::string name, float factor, float seconds) {
    auto c = std::make_shared<engine::Clip>();
    c->name = std::move(name);
    c->length = seconds;
    c->end = engine::ClipEnd::Hold;
    for (auto prop : {engine::AnimProp::ScaleX, engine::AnimProp::ScaleY}) {
        engine::Track t;
        t.prop = prop;
        t.keys = {{0, 1}, {seconds * 0.3f, 1.1f}, {seconds, factor}};
        c->tracks.push_back(t);
    }
    return c;
}

}  // namespace

void Food(engine::World& w) {
    auto stage = kit::BuildStage(w, "feed_backdrop");
    kit::PlayArea(stage, {-11.5f, -9}, {12, 8});
    auto& controller = kit::AddController(w, stage, GameType::Food, 15);
    // After the win: the friends on their blanket, framed.
    kit::FrameWork(w, stage, {0, -1}, {11, 5});
    GameObject* game = stage.root;

    kit::Picture(w, game, "Blanket", "feed_blanket", {0, kSeatY - 3.4f, 0}, 1, 2);

    // ---- the friends, their mouths and their speech bubbles
    auto& friends = w.Create("Friends", game);
    auto& bubbles = w.Create("Bubbles", game);
    std::array<engine::Animator*, 3> charAnim{};
    std::array<engine::Animator*, 3> bubbleAnim{};
    std::array<engine::SpriteRenderer*, 3> bubbleFood{};
    std::array<GameObject*, 3> mouth{};
    for (int i = 0; i < 3; ++i) {
        const Friend& f = kFriends[i];
        auto& body = kit::Picture(w, &friends, f.name, f.sprite, {kSeatX[i], kSeatY, 0}, 1, 5);
        const engine::Sprite* face = kit::SpriteOf(w, f.sprite);
        const engine::Sprite* munching = kit::SpriteOf(w, f.eating);
        // They breathe and sway while the child thinks, and giggle when touched.
        charAnim[i] = &AddAnimator(
            body,
            {clips::Combine("Eat", {clips::SwapSprite("Eat", {face, munching, face}, 0.2f, 3), clips::Chew("Eat", 0.9f)}),
             clips::Calm(clips::Looping(clips::Breathe("Breathe", 4.2f + 0.7f * static_cast<float>(i)))),
             clips::Combine("Poke", {clips::Wiggle("Poke", 8, 0.5f), clips::SwapSprite("Poke", {face, munching, face}, 0.2f)})},
            "Breathe");
        kit::FitCollider(body, 0.8f);
        auto& poke = body.Add<CharacterPoke>();
        poke._anim = charAnim[i];
        poke.Sound = i == 0 ? SoundNames::laugh01 : i == 1 ? SoundNames::laugh02 : SoundNames::laugh03;
        // At the win the three jump for joy, one after the other.
        kit::CheerWith(stage, body, clips::Calm(clips::Looping(clips::Cheer("Cheer", 1.2f, 0.7f, 0.25f * static_cast<float>(i)))));
        mouth[i] = &w.Create("Mouth", &body);
        mouth[i]->localPosition = {0, f.mouthY, 0};

        // Up and to the right of the head, its tail pointing down at it.
        auto& bubble = kit::Picture(w, &bubbles, std::string(f.name) + "Bubble", "feed_bubble",
                                    {kSeatX[i] + 2.4f, kSeatY + 4.9f, 0}, 1, 12);
        auto& inside = kit::Picture(w, &bubble, "Food", f.foods[0], {0, 0.15f, -0.1f}, 0.5f, 13);
        bubbleFood[i] = inside.Get<engine::SpriteRenderer>();
        bubbleFood[i]->sprite = nullptr;
        bubbleAnim[i] = &AddAnimator(bubble, {clips::Show("On"), clips::Hide("Off")});
        bubble.SetActive(false);
    }

    // The bubbles open one after another when the game starts.
    auto& bubbleOpener = w.Create("BubbleOpener", game).Add<FoodGameController>();
    bubbleOpener._animBubbles.assign(bubbleAnim.begin(), bubbleAnim.end());

    // ---- the batch controller; its columns are the spots in the grass
    auto& eaten = w.Create("Eaten", game);  // every food a friend has taken
    auto& batches = w.Create("Batches", game).Add<RandomizerFood>();
    batches._go = &eaten;
    auto& grass = w.Create("Grass", game);
    std::array<GameObject*, 3> spots{};
    for (int i = 0; i < 3; ++i) {
        spots[i] = &w.Create("Spot" + std::to_string(i + 1), &grass);
        spots[i]->localPosition = {kSeatX[i], kGrassY, 0};
        batches._objects.push_back(spots[i]);
        batches._posX.push_back(kSeatX[i]);
        batches._posY.push_back(kGrassY);
    }

    // ---- one presenter per friend, with the five foods that friend likes
    for (int i = 0; i < 3; ++i) {
        const Friend& f = kFriends[i];
        auto& presenter = w.Create(std::string(f.name) + "Foods", game).Add<::Food>();
        batches._food.push_back(&presenter);
        batches._bubbleAnim.push_back(bubbleAnim[i]);
        batches._charAnim.push_back(charAnim[i]);
        for (int k = 0; k < 5; ++k) {
            const std::string sprite = f.foods[k];
            auto& obj = kit::Picture(w, spots[i], sprite.substr(5), sprite, {0, 0, 0}, 0, 20 + i);
            obj.localScale = {0, 0, 1};  // grown in by the presenter
            kit::PieceCollider(obj, 1);  // the presenter grows it to full size
            // Taken, a food shrinks into the friend's mouth; eaten, it is gone.
            AddAnimator(obj, {ScaleTo("TruePos", 0.45f, 0.35f), clips::Wiggle("FalsePos"), ScaleTo("Eat", 0, 0.5f)});
            auto& food = obj.Add<FoodObj>();
            food._gameFood = true;
            food._randomizer = &batches;
            food._bubbleFood = bubbleFood[i];
            food._bubbleAnim = bubbleAnim[i];
            food._go = &eaten;
            kit::Aim(food, *mouth[i], controller, stage);
            food.PickController = &presenter;
            presenter._objects.push_back(&food);
        }
    }
}

}  // namespace content::scenes
