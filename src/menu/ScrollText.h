// A long text a grown-up reads by dragging it up and down (the game's own policy and terms), or
// a list of rows dragged the same way (the grown-ups' corner).
#pragma once

#include "engine/text.h"
#include "engine/world.h"

class ScrollList;

class ScrollText : public engine::Component {
public:
    // ---- scene data
    engine::TextBox* text = nullptr;
    ScrollList* list = nullptr;

    void OnPressBegin() override;
    void OnPressEnd(bool over) override;
    void OnFrame() override;
    void OnActivate() override;

private:
    bool _held = false;
    float _lastY = 0;  // world y of the finger
};
