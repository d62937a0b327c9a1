// A felt piece of an applique picture. It cannot be taken before the picture has split; while
// dragged, the outline of its place shows. The pieces that bring the score to 7, 18, 26 and 34
// end their picture.
#pragma once

#include "engine/render.h"
#include "framework/Pickable.h"

class Applique;

class AppliquePiece : public Pickable {
public:
    // ---- scene data
    Applique* _applique = nullptr;

    void OnCreate() override;
    void OnStart() override;  // hints from the first moment; does not raise the shared hint flag

    void PlayPickSound() override;
    void TouchAnimation() override;
    void EndTouchAnimation() override;
    void EndTouchAnimationMiss() override;
    void PutBackAnimation() override;
    void NextStep() override;

    // Read access for tests.
    engine::SpriteRenderer* placeRender() const { return _placeRender; }

private:
    engine::SpriteRenderer* _placeRender = nullptr;  // the outline on the place
};
