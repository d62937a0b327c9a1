// Hide-and-seek in the living room. A cat, a ball, a teddy, a duck, a clock and a shoe hide half
// behind the sofa, its cushion, the curtain, the picture and the lamp; a speech bubble shows one
// of them and the child taps it. Now and then a bunny, a bear or a fox peeks over the sofa.
#include <deque>
#include <string>

#include "content/clips.h"
#include "content/scene_kit.h"
#include "content/scenes/scenes.h"
#include "framework/RestWhileHidden.h"
#include "games/puzzles/Bubble.h"
#include "games/puzzles/RandomChar.h"
#include "games/puzzles/RandomCharClick.h"
#include "games/puzzles/SearchObj.h"

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::Vec3;

// The furniture the things hide behind is part of the room's picture, so each piece of it is also
// cut out of that picture and laid over it, exactly in place: what stands between the room and the
// cut-out disappears behind the furniture. Rectangles in the picture's pixels (2200 x 1000 at 50
// pixels per unit, centred on the world's origin).
struct Cutout {
    const char* name;
    float x, y, width, height;
    int order;
};
// Drawing order, back to front: the room, the things hiding behind the wall's furniture (3), the
// curtain, picture and lamp shade (5), a peeking friend (6), the sofa (7), the cat on it (8) and the
// cushion in front of the cat (9). A friend peeks over the sofa past the picture, so it is drawn
// in front of the picture and behind the sofa.
const Cutout kSofa{"SofaFront", 716, 414, 846, 378, 7};
// The cushion and the picture are drawn in their own shapes instead: a rectangle of the room would
// cut a seam into the cat and the ball that hide behind them.
struct Shape {
    const char* name;
    const char* sprite;
    Vec3 at;
    int order;
};
const Shape kCushion{"CushionFront", "seek_cushion", {-2.8f, -1.1f, 0}, 9};
const Shape kFrame{"PictureFront", "seek_frame", {0.8f, 5.0f, 0}, 5};
const Cutout kCurtain{"CurtainFront", 517, 68, 158, 624, 5};
const Cutout kShade{"LampShadeFront", 1617, 196, 165, 138, 5};

constexpr float kRoomPpu = 50, kRoomWidth = 2200, kRoomHeight = 1000;

// What hides where: in front of the room, behind one piece of furniture.
struct Hidden {
    const char* sprite;
    Vec3 at;
    int order;
};
const Hidden kThings[6] = {
    {"seek_cat", {-4.4f, 0.0f, 0}, 8},      // on the sofa, half behind the cushion
    {"seek_ball", {-2.6f, 7.2f, 0}, 3},     // behind the picture's top corner
    {"seek_teddy", {9.6f, -2.6f, 0}, 3},    // behind the sofa's right arm
    {"seek_duck", {11.5f, 6.6f, 0}, 3},     // sitting in the lamp shade
    {"seek_clock", {-7.7f, 5.3f, 0}, 3},    // behind the curtain's edge
    {"seek_shoe", {2.0f, -5.9f, 0}, 3},     // half under the sofa
};

// The bubble hangs top right, clear of every hiding place; the wanted picture sits in its middle.
constexpr Vec3 kBubbleAt{7.2f, 7.3f, 0};
constexpr Vec3 kWantedAt{0, 0.35f, 0};
constexpr float kWantedScale = 0.85f;

// The peeking friends wait behind the back of the sofa. Their parent is placed and halved so that
// their come-out height of 13 puts their paws on the top of the sofa's back (1.64), and their
// come-out x of -8..8 keeps them between its ends (-6.4..8.0).
constexpr Vec3 kPeekersAt{0.8f, -3.1f, 0};
constexpr float kPeekersScale = 0.5f;
const char* const kPeekers[3] = {"peek_bunny", "peek_bear", "peek_fox"};
const float kPeekerHiddenX[3] = {-5, 0, 5};
constexpr float kPeekerHiddenY = 4.2f;  // world y -1: wholly behind the sofa

// Every cut-out's sprite lives as long as the program, like the catalogue's.
const engine::Sprite* CutoutSprite(const Cutout& c) {
    static std::deque<engine::Sprite> made;
    for (const auto& s : made)
        if (s.name == c.name) return &s;
    engine::Sprite s;
    s.name = c.name;
    s.image = "seek_backdrop";
    s.x = c.x;
    s.y = c.y;
    s.width = c.width;
    s.height = c.height;
    s.pixelsPerUnit = kRoomPpu;
    made.push_back(s);
    return &made.back();
}

GameObject& LayCutout(engine::World& w, GameObject* parent, const Cutout& c) {
    auto& o = w.Create(c.name, parent);
    o.localPosition = {(c.x + c.width / 2 - kRoomWidth / 2) / kRoomPpu, (kRoomHeight / 2 - c.y - c.height / 2) / kRoomPpu, 0};
    auto& r = o.Add<engine::SpriteRenderer>();
    r.sprite = CutoutSprite(c);
    r.sortingOrder = c.order;
    // The furniture takes the presses on it: what hides behind it answers only where it shows.
    kit::FitCollider(o);
    return o;
}

// Fades of the bubble and its picture: alpha only, which holds whatever interrupts it.
clips::ClipPtr BubbleFade(const std::string& name, bool in) {
    auto fade = in ? clips::FadeIn(name, 0.3f) : clips::FadeOut(name, 0.3f);
    return clips::Combine(name, {fade, clips::OnChild(fade, "Wanted")});
}

}  // namespace

void Room(engine::World& w) {
    kit::Stage stage = kit::BuildStage(w, "seek_backdrop");
    kit::PlayArea(stage, {-10, -7.6f}, {13.5f, 9.4f});
    auto& controller = kit::AddController(w, stage, MiniGameController::GameType::Room, 6);
    // After the win: the room and what was found, framed.
    kit::FrameWork(w, stage, {0, -1}, {9, 5});

    GameObject& furniture = w.Create("Furniture", stage.root);
    for (const Cutout* c : {&kSofa, &kCurtain, &kShade}) LayCutout(w, &furniture, *c);
    for (const Shape* f : {&kCushion, &kFrame}) kit::FitCollider(kit::Picture(w, &furniture, f->name, f->sprite, f->at, 1, f->order));

    // The bubble, closed until it asks for something.
    GameObject& bubbleObj = kit::Picture(w, stage.root, "Bubble", "seek_bubble", kBubbleAt, 1, 70);
    bubbleObj.Get<engine::SpriteRenderer>()->color.a = 0;
    GameObject& wanted = kit::Picture(w, &bubbleObj, "Wanted", "seek_cat", kWantedAt, kWantedScale, 71);
    wanted.Get<engine::SpriteRenderer>()->color.a = 0;
    auto& bubbleAnim = AddAnimator(bubbleObj, {BubbleFade("On", true), BubbleFade("Off", false)});
    auto& bubble = bubbleObj.Add<Bubble>();
    bubble._objSprite = wanted.Get<engine::SpriteRenderer>();

    GameObject& things = w.Create("Things", stage.root);
    float pace = 4.4f;
    for (const Hidden& h : kThings) {
        GameObject& thing = kit::Picture(w, &things, std::string(h.sprite).substr(5), h.sprite, h.at, 1, h.order);
        kit::FitCollider(thing);
        // While it waits to be found it breathes and sways now and then, each at its own pace;
        // found, it hops and fades away but stays where it is, switched on.
        auto& anim = AddAnimator(thing,
                                 {clips::Calm(clips::Looping(clips::Breathe("Breathe", pace += 0.6f, 2))),
                                  clips::Combine("Hide", {clips::FadeOut("Hide", 0.6f), clips::Bounce("Hide", 1.0f, 0.6f)})},
                                 "Breathe");
        auto& seek = thing.Add<SearchObj>();
        seek._anim = &anim;
        seek._bubbleAnim = &bubbleAnim;
        seek._bubble = &bubble;
        seek._controller = &controller;
        seek._tutor = stage.tutor;
        seek.Sprite = thing.Get<engine::SpriteRenderer>();
        bubble._objects.push_back(&seek);
    }

    // The peeking friends behind the sofa; a tap on any of them sends the one that came out back.
    GameObject& peekers = w.Create("Peekers", stage.root);
    peekers.localPosition = kPeekersAt;
    peekers.localScale = {kPeekersScale, kPeekersScale, 1};
    auto& peek = peekers.Add<RandomChar>();
    for (int i = 0; i < 3; ++i) {
        GameObject& friendObj = kit::Picture(w, &peekers, std::string(kPeekers[i]).substr(5), kPeekers[i],
                                             {kPeekerHiddenX[i], kPeekerHiddenY, 0}, 1 / kPeekersScale, 6);
        kit::FitCollider(friendObj);
        auto& life = AddAnimator(friendObj, {clips::Calm(clips::Looping(clips::Breathe("Breathe", 3.6f + 0.5f * static_cast<float>(i))))}, "Breathe");
        friendObj.Add<RestWhileHidden>().Life = &life;  // behind the sofa nobody sees it breathe
        friendObj.Add<RandomCharClick>()._charParent = &peek;
        peek._chars.push_back(&friendObj);
    }
}

}  // namespace content::scenes
