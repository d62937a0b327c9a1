// A list of rows a grown-up drags up and down (the games in the grown-ups' corner). The rows stand
// one under the other from the top of a window; a row that does not lie wholly inside the window
// is hidden, so nothing reaches past the card.
#pragma once

#include <vector>

#include "engine/world.h"

class ScrollList : public engine::Component {
public:
    // ---- scene data
    float top = 0;     // the window, in the list object's units: its top edge
    float height = 1;  // and its height
    float pitch = 1;   // from one row's middle to the next
    // A thumb beside the window that shows where in the list the window is, and that there is
    // more below; hidden while every row fits. Its object's height is set in the list's units.
    engine::GameObject* thumb = nullptr;

    // The rows to show, in order; each is a child of the list object.
    void SetRows(std::vector<engine::GameObject*> rows);
    const std::vector<engine::GameObject*>& rows() const { return _rows; }

    // How far the rows reach below the window (0 when they fit).
    float overflow() const;
    float scroll() const { return _scroll; }
    void ScrollBy(float delta);  // kept within 0..overflow()

private:
    void Layout();
    std::vector<engine::GameObject*> _rows;
    float _scroll = 0;
};
