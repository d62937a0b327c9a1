// A control that acts only when a grown-up holds it: one finger, kept still on it for about
// 1.5 s while nothing else moves on the screen, as a ring of dots fills around it. A toddler's
// taps, a hand sliding over it or other fingers tapping and moving never get there; a palm that
// merely rests elsewhere does not stop a grown-up. A short press shows the ring starting and the hint ("hold to accept"), then
// the ring runs back.
#pragma once

#include <vector>

#include "engine/world.h"

class HoldToAccept : public engine::Component {
public:
    // ---- scene data
    float HoldSeconds = 1.5f;
    float StillRadius = 40;                   // screen pixels the finger may wander
    std::vector<engine::GameObject*> ring;    // the ring's dots, lit in order as the hold goes on
    engine::GameObject* hint = nullptr;       // shown for a while after a hold let go too soon
    float HintSeconds = 4;
    engine::Action onAccept;

    HoldToAccept();

    void OnStart() override;
    void OnFrame() override;
    void OnPressBegin() override;
    void OnPressEnd(bool over) override;
    void OnDeactivate() override;

    float progress() const { return _progress; }

private:
    void ShowRing();

    bool _held = false;
    int _finger = -1;  // the finger that holds it
    engine::Vec2 _pressAt{};
    float _progress = 0;
    float _hintLeft = 0;
    float _flashLeft = 0;  // a press shows the ring starting for at least this long
};
