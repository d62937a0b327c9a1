// The base of every piece the child drags to its place. It does the whole touch handling: picks the
// piece up when a touch begins on it, lets it follow the finger, and on release either snaps it onto
// its place (the score rises and the controller checks for the win) or sends it back to where the
// drag began. Any finger may take a free piece; a finger carries at most one piece (the frontmost
// under it), and the piece follows only that finger, so a resting palm blocks nothing and two hands
// carry two pieces at once. A touch that is cancelled or lost sends its piece back to where it was
// picked up. Game pieces put their sounds and follow-up moves into the hooks. The base also drives
// the tutorial hand: presented, unplaced pieces show it every five seconds while hints are wanted.
#pragma once

#include <vector>

#include "engine/animator.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/render.h"
#include "engine/world.h"

class MiniGameController;
class PickableController;
class GameTutor;

class Pickable : public engine::Component {
public:
    bool IsCollected = false;  // sits on its place; never cleared here
    bool IsSet = false;        // brought into play (presenters, game classes, Show)

    // ---- scene data
    PickableController* PickController = nullptr;  // the presenter game classes ask for more pieces
    float BoundX = 0;  // half-width of the acceptance box around the place
    float BoundY = 0;  // half-height of the acceptance box
    MiniGameController* _controller = nullptr;     // receives CheckScore after a correct drop
    GameTutor* _tutor = nullptr;                   // the hint hand; may be absent
    engine::GameObject* _pickablePlace = nullptr;  // the target; its world position is the snap point

    // Taken from the piece's own object in the creation step; switched off once collected.
    engine::BoxCollider* _collider = nullptr;

    // Shared by every piece: the idle countdown of the hints and whether hints are wanted.
    static float _t;
    static bool _needTutor;

    // ---- the steps, in slot order; a replacement calls the base first
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    // ---- the hooks; the base does nothing in any of them
    virtual void PlayPickSound() {}
    virtual void NextStep() {}
    virtual void NearPlaceAnimation() {}
    virtual void FarPlaceAnimation() {}
    virtual void TouchAnimation() {}
    virtual void EndTouchAnimation() {}
    virtual void EndTouchAnimationMiss() {}
    // A drag that ends with no drop (the touch cancelled or lost): the piece is back where it was
    // picked up, FarPlaceAnimation has run, and here a game class puts back what its
    // TouchAnimation changed, quietly (the child made no move).
    virtual void PutBackAnimation() {}

    // The hint loop (run by this piece): after `delay` seconds, every five seconds shows the hand
    // from this piece to its place while the piece is presented, not placed and hints are wanted.
    engine::Routine CheckTutor(float delay);
    // A one-second grow-in to the piece's resting scale; then it counts as presented.
    engine::Routine Show();

    // The scale x a presenter grows this piece to when it takes the piece's own resting scale.
    // Pieces that keep a resting scale of their own answer with its x.
    virtual float startScaleX() const { return _startScale; }

    // Read access for tests.
    bool dragging() const { return _dragging; }
    int finger() const { return _finger; }  // the finger carrying the piece while dragging
    engine::Vec3 startPos() const { return _startPos; }
    engine::RoutineId tutorCheck() const { return _tutorCheck; }
    engine::SpriteRenderer* renderer() const { return _renderer; }

protected:
    engine::Animator* _animPickable = nullptr;  // receives "TruePos" and "FalsePos"; may be absent

private:
    bool InsidePlaceBounds() const;
    void FollowFinger(const engine::Input& input);
    void PickUp(const engine::Input& input);
    bool TakesFinger(const engine::Input& input, const engine::Touch& touch, engine::Vec3 point,
                     const std::vector<Pickable*>& pieces) const;
    static bool FingerLifts(const engine::Input& input, int finger);
    bool InFrontOf(const Pickable& other) const;
    void PutBack();
    engine::Vec3 TouchPoint(const engine::Touch& touch) const;
    void CorrectDrop();
    void Miss();

    engine::SpriteRenderer* _renderer = nullptr;
    engine::Vec3 _startPos{};
    engine::Camera* _camera = nullptr;
    float _posZ = 0;
    bool _dragging = false;
    int _finger = 0;        // the finger that took the piece, while dragging
    int _orderAtPickUp = 0; // sorting order before the drag, restored when the touch is lost
    engine::Vec3 _delta{};
    float _startScale = 1;
    engine::RoutineId _tutorCheck = 0;
};
