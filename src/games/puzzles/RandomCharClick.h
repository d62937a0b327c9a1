// Put on every tappable character: a tap that ends on it sends the peeking character back.
#pragma once

#include "engine/world.h"

class RandomChar;

class RandomCharClick : public engine::Component {
public:
    // ---- scene data
    RandomChar* _charParent = nullptr;

    void OnPressEnd(bool over) override;
};
