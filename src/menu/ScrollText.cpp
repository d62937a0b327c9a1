#include "menu/ScrollText.h"

#include "engine/input.h"
#include "engine/render.h"
#include "menu/ScrollList.h"

namespace {
bool FingerY(engine::World& w, float& y) {
    const engine::Input& in = w.input();
    engine::Camera* cam = w.MainCamera();
    if (in.touchCount() < 1 || !cam) return false;
    y = cam->ScreenToWorld(in.GetTouch(0).position).y;
    return true;
}
}  // namespace

void ScrollText::OnActivate() {
    // Every opening starts at the top.
    if (text) text->ScrollBy(-text->scroll());
    if (list) list->ScrollBy(-list->scroll());
}

void ScrollText::OnPressBegin() { _held = FingerY(world(), _lastY); }

void ScrollText::OnPressEnd(bool) { _held = false; }

void ScrollText::OnFrame() {
    if (!_held || (!text && !list)) return;
    float y = 0;
    if (!FingerY(world(), y)) return;
    // The text follows the finger: dragging up shows what lies below. The box's scale turns world
    // units into its own.
    engine::GameObject& moved = text ? text->gameObject() : list->gameObject();
    float scale = moved.LossyScale().y;
    if (scale != 0) {
        if (text) text->ScrollBy((y - _lastY) / scale);
        if (list) list->ScrollBy((y - _lastY) / scale);
    }
    _lastY = y;
}
