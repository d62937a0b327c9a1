// The dots on a fruit card show exactly as much as the card itself: a card that flies in while it
// fades in brings its dots along, instead of sending them ahead at full strength.
#pragma once

#include <vector>

#include "engine/render.h"
#include "engine/world.h"

class CountCardFade : public engine::Component {
public:
    // ---- scene data
    engine::SpriteRenderer* _card = nullptr;
    std::vector<engine::SpriteRenderer*> _companions;

    void OnFrame() override;
};
