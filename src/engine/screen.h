// What the engine knows of the screen beyond its size in pixels: how many pixels make one point
// (a point is about 1/160 inch on a phone and one pixel of an ordinary monitor), and the edges
// that a notch or rounded corners cover, in pixels. Controls that must always be found are laid
// out from these, so they keep their size on the glass whatever the camera does.
#pragma once

namespace engine {

struct SafeInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

struct ScreenMetrics {
    float pixelsPerPoint = 1;
    SafeInsets safe{};
};

}  // namespace engine
