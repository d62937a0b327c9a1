// The pale picture of a bird on its nest, or of a fish on its lily pad, shows only while that bird
// or fish is on offer, and just as strongly as it has faded in. Every nest and every pad looks the
// same, so the pale picture is what tells the child which one is waiting for which animal.
#pragma once

#include "engine/render.h"
#include "engine/world.h"
#include "framework/Pickable.h"

class BirdsFishesGhost : public engine::Component {
public:
    // ---- scene data
    Pickable* _piece = nullptr;               // the animal this place waits for
    engine::SpriteRenderer* _ghost = nullptr; // its pale picture on the place
    float _strength = 0;                      // the ghost's alpha when the animal is fully in

    void OnFrame() override;
};
