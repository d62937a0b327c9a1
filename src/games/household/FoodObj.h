// A food piece. In the feeding form the child hands it to the character whose bubble shows it;
// in the fridge form it goes into the fridge, cannot be picked up while the fridge stands open,
// and once placed is held at a fixed spot inside.
#pragma once

#include "engine/animator.h"
#include "engine/render.h"
#include "framework/Pickable.h"

class RandomizerFood;
class FridgeController;

class FoodObj : public Pickable {
public:
    const engine::Sprite* Sprite = nullptr;  // the piece's own picture, taken when it is created

    // ---- scene data
    RandomizerFood* _randomizer = nullptr;
    engine::SpriteRenderer* _bubbleFood = nullptr;  // the picture inside the character's bubble
    engine::GameObject* _go = nullptr;              // holds the piece once placed
    engine::Animator* _bubbleAnim = nullptr;        // the character's bubble ("Off")
    bool _gameFood = true;                          // true: feeding form; false: fridge form
    FridgeController* _fridge = nullptr;            // fridge form only
    engine::GameObject* _finalPos = nullptr;        // fridge form only: where a placed piece stays

    void OnCreate() override;
    void OnFrame() override;

    void PlayPickSound() override;
    void NextStep() override;
    void EndTouchAnimation() override;
    void EndTouchAnimationMiss() override;
};
