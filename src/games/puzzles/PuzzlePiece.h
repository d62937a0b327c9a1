// One turnable jigsaw piece: a tap turns it a quarter clockwise; once upright it grows back into
// the picture and scores. Every ten seconds each piece points the hint hand at itself.
#pragma once

#include "engine/render.h"
#include "engine/world.h"

class Puzzle;
class MiniGameController;
class GameTutor;

class PuzzlePiece : public engine::Component {
public:
    // ---- scene data
    Puzzle* _puzzle = nullptr;
    MiniGameController* _controller = nullptr;
    GameTutor* _tutor = nullptr;  // may be absent

    bool IsCollected = false;  // came upright; never cleared

    void OnCreate() override;
    void OnFrame() override;
    void OnPressBegin() override;

    // One turn: isRandom gives the start turn of a picture (one to three quarters counter-
    // clockwise), otherwise a quarter turn clockwise.
    engine::Routine Rotate(float delay, bool isRandom);

    // Read access for tests.
    float hintTimer() const { return _t; }
    engine::BoxCollider* collider() const { return _collider; }

private:
    engine::Routine Scale();
    void CheckRotation();
    void CheckTutor();

    engine::BoxCollider* _collider = nullptr;
    float _t = 0;
};
