// The show after a win. It lives on the win object, which the win's "Show" switches on: the
// hint hand is put away for good, the game's own characters and objects cheer, and every piece
// the child placed joins in. The stars and confetti around the finished work are the win
// object's own children and bring their own looping motion, so the show keeps moving until the
// menu comes back.
#pragma once

#include <memory>
#include <vector>

#include "engine/animator.h"
#include "engine/math.h"
#include "engine/world.h"

class GameTutor;

class Celebration : public engine::Component {
public:
    // ---- scene data
    // The finished work, in world units: the celebration's stars and confetti stay outside it.
    engine::Vec2 WorkCenter{};
    engine::Vec2 WorkHalfSize{};
    // Characters and objects that cheer: each animator gets the trigger "Cheer".
    std::vector<engine::Animator*> _cheerers;
    // Clips every placed piece plays, the first piece the first clip and so on round again (a
    // different delay per clip makes the pieces hop in a wave); none: the pieces stay still.
    std::vector<std::shared_ptr<const engine::Clip>> _pieceCheers;
    GameTutor* _tutor = nullptr;  // the hint hand, which never shows during the show
    // Seconds between the win and the cheering, so that the winning move's own motion (a door
    // shutting, a friend munching) ends first.
    float CheerDelay = 0;

    void OnActivate() override;

private:
    engine::Routine Cheer();
};
