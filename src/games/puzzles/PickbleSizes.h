// A piece of the sizes game: a ball, a present or a ring pyramid dragged onto the place that fits
// its size. The drops that bring the score to 5 and to 10 call in the next group.
#pragma once

#include <vector>

#include "framework/Pickable.h"

class SizesController;

class PickbleSizes : public Pickable {
public:
    enum class ObjType { ball = 0, present = 1, pyramid = 2 };

    // ---- scene data
    std::vector<SizesController*> _groupController;  // the three groups in play order
    ObjType _type = ObjType::ball;

    void OnCreate() override;

    void PlayPickSound() override;
    void EndTouchAnimation() override;
    void EndTouchAnimationMiss() override;
    void NextStep() override;
};
