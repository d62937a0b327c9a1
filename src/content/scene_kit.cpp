#include "content/scene_kit.h"

#include <set>

#include "content/clips.h"
#include "content/services.h"
#include "core/AudioComponents.h"
#include "engine/services.h"
#include "engine/widgets.h"

namespace content::kit {

const engine::Sprite* SpriteOf(engine::World& w, const std::string& name) {
    const engine::Sprite* s = w.sprites().Find(name);
    if (!s) {
        static std::set<std::string> reported;
        if (reported.insert(name).second) w.log().Error("picture '" + name + "' is missing from the catalogue");
    }
    return s;
}

engine::GameObject& Picture(engine::World& w, engine::GameObject* parent, const std::string& name,
                            const std::string& sprite, engine::Vec3 pos, float scale, int order) {
    auto& o = w.Create(name, parent);
    o.localPosition = pos;
    o.localScale = {scale, scale, 1};
    auto& r = o.Add<engine::SpriteRenderer>();
    r.sprite = SpriteOf(w, sprite);
    r.sortingOrder = order;
    return o;
}

engine::GameObject& Outline(engine::World& w, engine::GameObject* parent, const std::string& name,
                            const std::string& sprite, engine::Vec3 pos, float scale, int order) {
    auto& o = Picture(w, parent, name, sprite, pos, scale, order);
    o.Get<engine::SpriteRenderer>()->color = {0.35f, 0.24f, 0.21f, 0.28f};
    return o;
}

void Aim(Pickable& piece, engine::GameObject& place, MiniGameController& controller, const Stage& stage, float bound) {
    piece._pickablePlace = &place;
    piece._controller = &controller;
    piece._tutor = stage.tutor;
    if (bound > 0) {
        piece.BoundX = bound;
        piece.BoundY = bound;
    }
}

engine::BoxCollider& FitCollider(engine::GameObject& obj, float grow) {
    auto& c = obj.Add<engine::BoxCollider>();
    if (auto* r = obj.Get<engine::SpriteRenderer>(); r && r->sprite) {
        c.size = {r->sprite->WorldWidth() * grow, r->sprite->WorldHeight() * grow};
        // The box sits on the picture, wherever its pivot is.
        c.offset = {(0.5f - r->sprite->pivot.x) * r->sprite->WorldWidth(),
                    (0.5f - r->sprite->pivot.y) * r->sprite->WorldHeight()};
    }
    return c;
}

Stage BuildStage(engine::World& w, const std::string& backdropSprite, CameraManager::Aligning align) {
    Stage s;
    AddServices(w);

    auto& backdrop = Picture(w, nullptr, "Backdrop", backdropSprite, {0, 0, 10}, 1, -100);
    s.backdrop = backdrop.Get<engine::SpriteRenderer>();

    auto& cam = w.Create("Main Camera");
    cam.localPosition = {0, 0, -10};
    s.camera = &cam.Add<engine::Camera>();
    s.camera->orthographicSize = kCameraSize;
    auto& framing = cam.Add<CameraManager>();
    framing._cameraBounds = s.backdrop;
    framing._camera = s.camera;
    framing._alligning = align;

    auto& music = w.Create("Music");
    music.Add<GameSceneMusicManager>().PlayList = PlayListNames::Gameplay;

    s.root = &w.Create("Game");

    // The hand rests invisible until the first hint.
    auto& tutor = w.Create("Tutor");
    auto& hand = Picture(w, &tutor, "Hand", "hand", {0, 0, -5}, 1, 60);
    hand.Get<engine::SpriteRenderer>()->color.a = 0;
    s.tutor = &tutor.Add<GameTutor>();
    s.tutor->_finger = &hand;
    s.tutor->_moveSpeed = 0.8f;
    return s;
}

void WireController(engine::World& w, Stage& stage, MiniGameController& c) {
    auto& obj = c.gameObject();
    c._winSound = &obj.Add<WinSound>();

    // The celebration: a smiling sun pops up while confetti tumbles down.
    auto& win = w.Create("Win", stage.root);
    win.localPosition = {0, 0, -6};
    Picture(w, &win, "Sun", "win_sun", {0, 0, 0}, 1, 80);
    std::vector<std::string> confetti;
    const engine::Vec3 spots[] = {{-9, 7, 0}, {-5, 8.5f, 0}, {-1, 7.5f, 0}, {3, 8.8f, 0}, {7, 7.2f, 0},
                                  {10, 8, 0}, {-11, 8, 0}, {5, 6.5f, 0}};
    for (int i = 0; i < 8; ++i) {
        std::string name = "Confetti" + std::to_string(i + 1);
        Picture(w, &win, name, "confetti_" + std::to_string(i % 5 + 1), spots[i], 1.4f, 81);
        confetti.push_back(name);
    }
    c._animWin = &AddAnimator(win, {clips::WinCelebration(confetti, 14.0f, 2.5f)});
    win.SetActive(false);

    // The way back to the menu, big enough for a small finger.
    auto& home = Picture(w, stage.root, "Home", "btn_home", {-11.6f, 8.3f, -4}, 1, 70);
    FitCollider(home, 1.2f);
    auto& button = home.Add<engine::Button>();
    button.AddListener({&c, "LoadScene", [&c] { c.LoadScene(0); }});
    home.Add<ButtonPlaySound>().SoundForThisButton = SoundNames::click;
}

}  // namespace content::kit
