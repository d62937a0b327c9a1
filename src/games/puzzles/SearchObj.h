// A searchable object of hide-and-seek: tapped while the bubble asks for it, it hides with a laugh
// and scores; any other tap on it is an error. It points the hint hand at itself while wanted.
#pragma once

#include "engine/animator.h"
#include "engine/render.h"
#include "engine/world.h"

class Bubble;
class MiniGameController;
class GameTutor;

class SearchObj : public engine::Component {
public:
    // ---- scene data
    engine::Animator* _anim = nullptr;        // "Hide"
    engine::Animator* _bubbleAnim = nullptr;  // "Off"
    Bubble* _bubble = nullptr;
    MiniGameController* _controller = nullptr;
    GameTutor* _tutor = nullptr;                // may be absent
    engine::SpriteRenderer* Sprite = nullptr;   // its picture, shown in the bubble

    bool IsCollected = false;  // found; never cleared
    bool IsCurrent = false;    // asked for by the bubble; never cleared

    void OnStart() override;
    void OnPressBegin() override;

    // After `delay` seconds, every ten seconds: the hand over this object while it is wanted.
    engine::Routine CheckTutor(float delay);
};
