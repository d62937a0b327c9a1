#include "content/scene_kit.h"

#include <algorithm>
#include <set>

#include "content/clips.h"
#include "content/services.h"
#include "core/AudioComponents.h"
#include "engine/services.h"
#include "engine/widgets.h"
#include "framework/ScreenLayout.h"
#include "framework/TurnDevice.h"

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

engine::GameObject& DeepOutline(engine::World& w, engine::GameObject* parent, const std::string& name,
                                 const std::string& sprite, engine::Vec3 pos, float scale, int order) {
    auto& o = Picture(w, parent, name, sprite, pos, scale, order);
    o.Get<engine::SpriteRenderer>()->color = {0.22f, 0.14f, 0.12f, 0.6f};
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

engine::BoxCollider& PieceCollider(engine::GameObject& obj, float shownScale) {
    auto& c = FitCollider(obj);
    if (shownScale > 0) {
        const float least = kMinTouch / shownScale;
        c.size = {std::max(c.size.x, least), std::max(c.size.y, least)};
    }
    return c;
}

void PlayArea(Stage& stage, engine::Vec2 min, engine::Vec2 max) {
    if (!stage.framing) return;
    const float k = stage.root ? stage.root->localScale.x : 1;  // given in the scene's own units
    stage.framing->PlayAreaMin = {min.x * k, min.y * k};
    stage.framing->PlayAreaMax = {max.x * k, max.y * k};
}

void ExtendScenery(engine::World& w, engine::GameObject& backdrop) {
    auto* r = backdrop.Get<engine::SpriteRenderer>();
    if (!r || !r->sprite) return;
    const engine::Sprite& pic = *r->sprite;
    // Each edge of the picture goes on as its own outermost row or column of pixels, and each
    // corner as its corner pixel: the wall goes on up, the floor on down, the sky on sideways.
    // Three times the picture's size on every side is more than the narrowest screen shows.
    constexpr float kReach = 3;
    const float halfW = pic.WorldWidth() / 2, halfH = pic.WorldHeight() / 2;
    const float reachX = kReach * pic.width, reachY = kReach * pic.height;  // in the picture's pixels
    auto& scenery = w.Create("Scenery", &backdrop);
    struct Edge {
        const char* name;
        int sx, sy;  // -1, 0, 1: which side of the picture, horizontally and vertically
    };
    const Edge edges[] = {{"Top", 0, 1},   {"Bottom", 0, -1},   {"Left", -1, 0},    {"Right", 1, 0},
                          {"TopLeft", -1, 1}, {"TopRight", 1, 1}, {"BottomLeft", -1, -1}, {"BottomRight", 1, -1}};
    for (const Edge& e : edges) {
        const std::string name = pic.name + "_edge_" + e.name;
        const engine::Sprite* strip = w.sprites().Find(name);
        if (!strip) continue;
        auto& o = w.Create(e.name, &scenery);
        o.localPosition = {static_cast<float>(e.sx) * halfW, static_cast<float>(e.sy) * halfH, 0};
        o.localScale = {e.sx == 0 ? 1 : reachX / strip->width, e.sy == 0 ? 1 : reachY / strip->height, 1};
        auto& sr = o.Add<engine::SpriteRenderer>();
        sr.sprite = strip;
        sr.sortingOrder = r->sortingOrder;
        sr.color = r->color;
    }
}

void AddTurnDevice(engine::World& w) {
    auto& holder = w.Create("TurnDevice");
    auto& turn = holder.Add<TurnDevice>();
    auto& picture = w.Create("Picture", &holder);
    picture.localPosition = {0, 0, -50};
    // Drawn in its own units (one per pixel of the pictures); it fills most of the screen's width.
    auto& fit = picture.Add<ScreenFit>();
    fit.Half = {330, 330};
    fit.MaxScale = 1000;
    fit.MarginPoints = 0;
    auto& veil = Picture(w, &picture, "Veil", "veil", {0, 0, 0.5f}, 32000, 1000);
    veil.Get<engine::SpriteRenderer>()->color = {0.55f, 0.8f, 0.95f, 1};
    veil.Add<engine::BoxCollider>().size = {1, 1};  // takes every press meant for the game behind
    auto& device = Picture(w, &picture, "Device", "turn_phone", {0, -40, 0}, 1, 1002);
    Picture(w, &picture, "Arrow", "turn_arrow", {150, 170, 0}, 0.8f, 1003);
    turn._picture = &picture;
    turn._device = &device;
    picture.SetActive(false);
}

void PinToCorner(engine::GameObject& control, engine::Vec2 corner, float points, bool relative) {
    auto* r = control.Get<engine::SpriteRenderer>();
    float height = r && r->sprite ? r->sprite->WorldHeight() : 1;
    auto& pin = control.Add<ScreenPin>();
    pin.Anchor = corner;
    // From the corner, inwards by the margin and half the control.
    const float in = kCornerMarginPoints + points / 2;
    pin.Offset = {corner.x < 0.5f ? in : -in, corner.y < 0.5f ? in : -in};
    pin.PointsPerUnit = points / height;
    pin.Relative = relative;
}

Stage BuildStage(engine::World& w, const std::string& backdropSprite, CameraManager::Aligning align) {
    Stage s;
    AddServices(w);

    auto& backdrop = Picture(w, nullptr, "Backdrop", backdropSprite, {0, 0, 10}, 1, -100);
    s.backdrop = backdrop.Get<engine::SpriteRenderer>();
    ExtendScenery(w, backdrop);

    auto& cam = w.Create("Main Camera");
    cam.localPosition = {0, 0, -10};
    s.camera = &cam.Add<engine::Camera>();
    s.camera->orthographicSize = kCameraSize;
    auto& framing = cam.Add<CameraManager>();
    framing._cameraBounds = s.backdrop;
    framing._camera = s.camera;
    framing._alligning = align;
    s.framing = &framing;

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

    AddTurnDevice(w);
    return s;
}

void ScaleScene(Stage& stage, float k) {
    stage.backdrop->gameObject().localScale = {k, k, 1};
    stage.camera->orthographicSize = kCameraSize * k;
    stage.root->localScale = {k, k, 1};
    stage.tutor->gameObject().localScale = {k, k, 1};
}

Celebration& FrameWork(engine::World& w, Stage& stage, engine::Vec2 center, engine::Vec2 half) {
    Celebration& show = *stage.celebration;
    const float k = stage.root->localScale.x;  // the show keeps world units
    show.WorkCenter = {center.x * k, center.y * k};
    show.WorkHalfSize = {half.x * k, half.y * k};
    engine::GameObject& win = show.gameObject();
    const engine::Vec3 origin = win.localPosition;

    // Walks the frame's edge, `margin` outside the work, and gives each of `count` evenly spaced
    // points with the outward direction there.
    auto around = [&](float margin, int count, auto&& each) {
        const float hx = half.x + margin, hy = half.y + margin;
        const float perimeter = 4 * (hx + hy);
        for (int i = 0; i < count; ++i) {
            float d = perimeter * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
            engine::Vec2 p, out;
            if (d < 2 * hx) {
                p = {-hx + d, hy}, out = {0, 1};
            } else if ((d -= 2 * hx) < 2 * hy) {
                p = {hx, hy - d}, out = {1, 0};
            } else if ((d -= 2 * hy) < 2 * hx) {
                p = {hx - d, -hy}, out = {0, -1};
            } else {
                d -= 2 * hx;
                p = {-hx, -hy + d}, out = {-1, 0};
            }
            each(i, engine::Vec3{center.x + p.x - origin.x, center.y + p.y - origin.y, 0}, out);
        }
    };

    // Stars on the frame, about one every four units, each twinkling at its own pace.
    const int stars = std::max(8, static_cast<int>(4 * (half.x + half.y) / 4.0f));
    around(1.5f, stars, [&](int i, engine::Vec3 at, engine::Vec2) {
        auto& star = Picture(w, &win, "Star" + std::to_string(i + 1), "win_star", at, 0.8f, 80);
        auto twinkle = clips::Calm(clips::Looping(clips::Twinkle("Twinkle", 0.9f + 0.13f * static_cast<float>(i % 5))));
        AddAnimator(star, {clips::Pop("Pop"), twinkle}, "Twinkle");
    });
    // Confetti flies out from the frame and away from the work, over and over.
    around(1.0f, 2 * stars, [&](int i, engine::Vec3 at, engine::Vec2 out) {
        auto& bit = Picture(w, &win, "Confetti" + std::to_string(i + 1), "confetti_" + std::to_string(i % 5 + 1), at,
                            1.2f, 81);
        bit.Get<engine::SpriteRenderer>()->color.a = 0;
        const float reach = 2.5f + static_cast<float>(i % 3);
        const float side = (i % 2 == 0 ? 1.0f : -1.0f) * 1.2f;
        // Out along the edge's outward direction, drifting a little along the edge.
        const float dx = out.x * reach + out.y * side, dy = out.y * reach + out.x * side;
        auto fly = clips::Calm(clips::Looping(clips::Fling("Fly", dx, dy, i % 2 == 0 ? 1.0f : -1.0f, 1.4f + 0.2f * static_cast<float>(i % 4))));
        AddAnimator(bit, {fly}, "Fly");
    });
    return show;
}

void CheerWith(Stage& stage, engine::GameObject& obj, const std::shared_ptr<const engine::Clip>& clip) {
    engine::Animator* a = obj.Get<engine::Animator>();
    if (!a) a = &AddAnimator(obj, {});
    a->clips.push_back(clip);
    stage.celebration->_cheerers.push_back(a);
}

void WireController(engine::World& w, Stage& stage, MiniGameController& c) {
    auto& obj = c.gameObject();
    c._winSound = &obj.Add<WinSound>();

    // The show after the win: the win object is switched on and its parts move by themselves;
    // FrameWork puts the stars around the finished work, the scene adds its cheering characters.
    auto& win = w.Create("Win", stage.root);
    win.localPosition = {0, 0, -6};
    c._animWin = &AddAnimator(win, {clips::SwitchOn("Show")});
    stage.celebration = &win.Add<Celebration>();
    stage.celebration->_tutor = stage.tutor;
    stage.celebration->CheerDelay = 0.8f;
    // Every placed piece hops, in a wave across the work, a new pose every frame: the last piece
    // is still settling onto its place when the hops start, and on the calm beat it came out of
    // them smaller than its outline.
    for (int i = 0; i < 5; ++i)
        stage.celebration->_pieceCheers.push_back(clips::Looping(clips::Cheer("Cheer", 0.5f, 0.6f, 0.18f * static_cast<float>(i))));
    win.SetActive(false);

    // The way back to the menu, big enough for a small finger.
    auto& home = Picture(w, stage.root, "Home", "btn_home", {-11.6f, 8.3f, -4}, 1, 70);
    FitCollider(home, 1.2f);
    PinToCorner(home, {0, 0});
    auto& button = home.Add<engine::Button>();
    button.AddListener({&c, "LoadScene", [&c] { c.LoadScene(0); }});
    home.Add<ButtonPlaySound>().SoundForThisButton = SoundNames::click;
}

}  // namespace content::kit
