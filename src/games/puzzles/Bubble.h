// The hide-and-seek speech bubble: it asks for one object not yet found, at random, by showing
// its picture.
#pragma once

#include <vector>

#include "engine/animator.h"
#include "engine/render.h"
#include "engine/world.h"

class SearchObj;

class Bubble : public engine::Component {
public:
    // ---- scene data
    engine::SpriteRenderer* _objSprite = nullptr;  // the picture inside the bubble
    std::vector<SearchObj*> _objects;              // every searchable object of the scene

    void OnCreate() override;
    void OnStart() override;

    // After `delay` seconds asks for a random object not yet found; nothing once all are found.
    engine::Routine SetObject(float delay);

private:
    engine::Animator* _bubbleAnim = nullptr;  // "On"
};
