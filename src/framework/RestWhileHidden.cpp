/*
 * Start records the hiding spot; each frame compares x and y with it, ignoring depth.
 */
#include "framework/RestWhileHidden.h"

void RestWhileHidden::OnStart() {
    _hidingSpot = gameObject().localPosition;
    OnFrame();
}

void RestWhileHidden::OnFrame() {
    if (!Life) return;
    const engine::Vec3 p = gameObject().localPosition;
    Life->enabled = p.x != _hidingSpot.x || p.y != _hidingSpot.y;
}
