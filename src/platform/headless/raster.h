// The software rasterizer behind --screenshot: a frame's draw list to pixels, without any GPU.
#pragma once

#include "engine/render.h"
#include "platform/images.h"
#include "platform/text/fonts.h"

namespace platform {

// Draws every item back to front over the draw list's background: each sprite's unit square goes
// through its world transform and the camera to screen pixels, samples its picture (bilinear,
// within the sprite's rectangle of the picture), is tinted by the item's colour and alpha-blended.
// A picture that is missing is drawn as a light magenta box. Lines of text are drawn with `fonts`
// (none: no text).
Image Rasterize(const engine::DrawList& list, int width, int height, ImageCache& images, FontBook* fonts = nullptr);

}  // namespace platform
