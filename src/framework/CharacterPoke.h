// A character the child may touch (a friend at the picnic, the fridge): a press on it gets a small
// reaction from its animator ("Poke") and a sound at once. Characters are not pieces: nothing is
// carried or scored, the game simply answers the touch.
#pragma once

#include "core/SoundNames.h"
#include "engine/animator.h"
#include "engine/world.h"

class CharacterPoke : public engine::Component {
public:
    // ---- scene data
    engine::Animator* _anim = nullptr;       // receives "Poke"
    SoundNames Sound = SoundNames::laugh01;  // played with it

    void OnPressBegin() override;
};
