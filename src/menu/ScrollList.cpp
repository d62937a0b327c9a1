/*
 * SetRows and ScrollBy both end in Layout, which places rows and thumb from _scroll.
 */
#include "menu/ScrollList.h"

#include <algorithm>

void ScrollList::SetRows(std::vector<engine::GameObject*> rows) {
    // Layout touches only the new rows, so the old ones must be hidden here.
    for (engine::GameObject* r : _rows)
        if (r) r->SetActive(false);
    _rows = std::move(rows);
    _scroll = 0;
    Layout();
}

float ScrollList::overflow() const {
    return std::max(0.0f, static_cast<float>(_rows.size()) * pitch - height);
}

void ScrollList::ScrollBy(float delta) {
    _scroll = std::clamp(_scroll + delta, 0.0f, overflow());
    Layout();
}

void ScrollList::Layout() {
    const float bottom = top - height;
    const float slack = pitch * 0.01f;  // rounding never hides a row that fits
    for (size_t i = 0; i < _rows.size(); ++i) {
        engine::GameObject* r = _rows[i];
        if (!r) continue;
        // With top 0 and pitch 2, row 0 stands at -1; a scroll of 2 lifts it to 1, outside the
        // window.
        float y = top - pitch * (static_cast<float>(i) + 0.5f) + _scroll;
        r->localPosition.y = y;
        r->SetActive(y + pitch / 2 <= top + slack && y - pitch / 2 >= bottom - slack);
    }
    if (thumb) {
        const float all = static_cast<float>(_rows.size()) * pitch;
        thumb->SetActive(overflow() > 0);
        if (overflow() > 0) {
            // A height of 4 over 8 units of rows gives a thumb of 2, which reaches the window's
            // bottom at full scroll.
            const float h = height * height / all;
            thumb->localScale.y = h;
            thumb->localPosition.y = top - h / 2 - (height - h) * _scroll / overflow();
        }
    }
}
