// A thing of the room-tidying game (clothes, toys, kitchen things). It rests at a scale of its
// own, is shown at scale 1 while dragged and once back on its place, and in the room raises the
// outline of its place while it is carried. After each correct drop its presenter brings another.
#pragma once

#include "engine/math.h"
#include "engine/render.h"
#include "framework/Pickable.h"

class RoomObj : public Pickable {
public:
    // ---- scene data
    engine::Vec3 _startScale{};                      // the resting scale; its x is also the end scale of the next one
    bool _isKitchen = false;                         // kitchen things have no place outline
    engine::SpriteRenderer* _placeRender = nullptr;  // the outline of the place

    void OnFrame() override;

    void PlayPickSound() override;
    void TouchAnimation() override;
    void EndTouchAnimationMiss() override;
    void PutBackAnimation() override;
    void EndTouchAnimation() override;
    void NextStep() override;

    // A presenter growing this thing to its own resting scale takes the x of _startScale.
    float startScaleX() const override { return _startScale.x; }

private:
    void SetOutlineOrder(int order);
};
