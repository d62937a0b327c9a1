// The tutorial hand: fades in on a start point, then glides to an end point, rests a moment and
// fades out. Callers decide when and where; drag games aim it from a piece to its place, tap games give
// the same point twice so the hand just shows up on the thing to tap.
#pragma once

#include "engine/math.h"
#include "engine/render.h"
#include "engine/world.h"

class GameTutor : public engine::Component {
public:
    // ---- scene data
    engine::GameObject* _finger = nullptr;  // the hand picture
    float _moveSpeed = 0;                   // glide progress per second: the glide takes 1 / speed s

    // Where the glide begins and ends (x and y used); read anew every frame of a show.
    engine::Vec3 StartPos{};
    engine::Vec3 EndPos{};

    void OnCreate() override;

    // Starts the fade and the glide side by side on the tutor's own object.
    void ShowTutor(bool isFaseIn);
    // Fades the hand's alpha in (true) or out (false) over one second.
    engine::Routine Fade(bool isFadeIn);
    // Holds the hand on StartPos while it fades in, glides it to EndPos, rests, then starts the
    // fade-out.
    engine::Routine Move();
    static constexpr float kAppearSeconds = 1;  // as long as the fade-in

    // Seconds since 1970-01-01 00:00 UTC, with fraction, from the device clock (0 without a world).
    double GetCurTime() const;

    // Read access for tests.
    engine::SpriteRenderer* renderer() const { return _renderer; }

private:
    void Place(float alongGlide);

    engine::SpriteRenderer* _renderer = nullptr;  // the one on _finger
    engine::GameObject* _pos = nullptr;           // the hand's transform, moved by the glide
};
