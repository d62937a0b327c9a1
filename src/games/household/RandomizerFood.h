// The food game's batch controller: brings one food per character, makes everybody eat after
// every third correct drop and lets its columns trade places before each batch.
#pragma once

#include <vector>

#include "engine/animator.h"
#include "games/household/Randomizer.h"

class Food;

class RandomizerFood : public Randomizer {
public:
    // ---- scene data; entry i of each array belongs to presenter i
    std::vector<engine::Animator*> _bubbleAnim;  // "On"
    std::vector<engine::Animator*> _charAnim;    // "Eat"
    std::vector<Food*> _food;
    engine::GameObject* _go = nullptr;  // its direct children are the placed foods

    void OnStart() override;

    // Shuffles the columns, then every presenter grows a food of its own to scale `posY`.
    void SetThree(float posY);
    // Every character and every placed food eats.
    void Eat();
};
