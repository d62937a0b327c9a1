// The stage every mini-game scene stands on, and small helpers for placing pictures, so that each
// scene builder reads as a plan of its own game rather than of the plumbing.
#pragma once

#include <string>

#include "engine/math.h"
#include "engine/render.h"
#include "engine/world.h"
#include "framework/CameraManager.h"
#include "framework/Celebration.h"
#include "framework/GameTutor.h"
#include "framework/MiniGameController.h"
#include "framework/Pickable.h"

namespace content::kit {

// The camera shows 20 units of height; everything the child must reach stays within x -13..13.
inline constexpr float kCameraSize = 10;
inline constexpr float kSafeHalfWidth = 13;

// Controls pinned to the screen's corners: their size on the glass in points, and the gap they
// keep from the edges (inside a notch's safe area).
inline constexpr float kCornerControlPoints = 72;
inline constexpr float kCornerMarginPoints = 14;

struct Stage {
    engine::Camera* camera = nullptr;
    CameraManager* framing = nullptr;
    engine::SpriteRenderer* backdrop = nullptr;
    GameTutor* tutor = nullptr;
    engine::GameObject* root = nullptr;  // "Game": parent of the game's own objects
    Celebration* celebration = nullptr;  // the show after the win, made with the controller
};

// Services, camera with framing on the backdrop, the scene's music, the tutorial hand and the
// root object of the game. Build the controller next with AddController.
Stage BuildStage(engine::World& w, const std::string& backdropSprite,
                 CameraManager::Aligning align = CameraManager::Aligning::Center);

// Draws the whole scene `k` times larger in world units (backdrop, camera, the game's objects and
// the hint hand), so that it looks the same on screen while fixed distances of the game, such as
// an acceptance box, become k times smaller against it. Call it right after BuildStage.
void ScaleScene(Stage& stage, float k);

// The rectangle that holds everything the child must see and reach in this scene (pieces where
// they come to rest, their places, the characters, the bubbles), in the units its objects are placed
// in (a scene drawn larger with ScaleScene declares it after that call). The camera shows
// all of it on every screen from 9:21 to 21:9.
void PlayArea(Stage& stage, engine::Vec2 min, engine::Vec2 max);

// The backdrop's scenery carried on past its edges, so a screen of any shape shows no bars.
void ExtendScenery(engine::World& w, engine::GameObject& backdrop);

// The picture that asks for a phone to be turned sideways (see TurnDevice), in front of everything.
void AddTurnDevice(engine::World& w);

// Pins a control to a corner of the screen: `corner` (0, 0) is top-left, (1, 0) top-right; its
// picture is `points` tall on the glass.
void PinToCorner(engine::GameObject& control, engine::Vec2 corner, float points = kCornerControlPoints,
                 bool relative = false);

// The mini-game controller with its win celebration and fanfare, plus the child's way back to
// the menu (a home button in the top-left corner).
template <class C = MiniGameController>
C& AddController(engine::World& w, Stage& stage, MiniGameController::GameType type, int32_t winScore) {
    auto& obj = w.Create("Controller", stage.root);
    C& c = obj.template Add<C>();
    c.WinScore = winScore;
    c._gameType = type;
    WireController(w, stage, c);
    return c;
}
void WireController(engine::World& w, Stage& stage, MiniGameController& c);

// Frames the finished work for the show after the win: stars twinkle around the box given by its
// centre and half-size (in the units of the game's objects), confetti flies out from its edges and away, and nothing of it covers the
// work. Returns the show, to add the game's own cheering characters to.
Celebration& FrameWork(engine::World& w, Stage& stage, engine::Vec2 center, engine::Vec2 halfSize);
// A character or object that cheers at the win with `clip` (named "Cheer"), added to its own
// animator or to a new one.
void CheerWith(Stage& stage, engine::GameObject& obj, const std::shared_ptr<const engine::Clip>& clip);

// Aims a piece at its place: the place, the controller that checks the score, the hint hand, and
// (when given) the half-size of the acceptance box, for classes that do not set their own.
void Aim(Pickable& piece, engine::GameObject& place, MiniGameController& controller, const Stage& stage,
         float bound = 0);

// A picture: an object with a sprite renderer at a local position and uniform scale.
engine::GameObject& Picture(engine::World& w, engine::GameObject* parent, const std::string& name,
                            const std::string& sprite, engine::Vec3 pos, float scale = 1, int order = 0);
// A place outline: the same picture drawn dark and translucent, where a piece belongs.
engine::GameObject& Outline(engine::World& w, engine::GameObject* parent, const std::string& name,
                            const std::string& sprite, engine::Vec3 pos, float scale = 1, int order = 1);
// An outline in a deeper shade, for places on dark or strongly coloured ground (grass, a red
// pizza), where the faint shade would vanish.
engine::GameObject& DeepOutline(engine::World& w, engine::GameObject* parent, const std::string& name,
                                 const std::string& sprite, engine::Vec3 pos, float scale = 1, int order = 1);
// A box collider the size of the object's sprite (times `grow`, to make small things easy to hit).
engine::BoxCollider& FitCollider(engine::GameObject& obj, float grow = 1.0f);

// The smallest touch area of a piece, in units each way: a small finger finds it at once (about
// 20 mm on a 10-inch tablet). Its picture may be smaller, down to 2 units across.
inline constexpr float kMinTouch = 2.8f;
// A piece's box collider: its picture's size, widened where needed so that at `shownScale` (the
// scale the piece is offered at) it is at least kMinTouch each way.
engine::BoxCollider& PieceCollider(engine::GameObject& obj, float shownScale);

// The sprite by name; a missing one is logged once and drawn as nothing.
const engine::Sprite* SpriteOf(engine::World& w, const std::string& name);

}  // namespace content::kit
