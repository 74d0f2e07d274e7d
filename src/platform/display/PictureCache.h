#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/display/Rectangle.h"

namespace qx {

class RenderContext;

// Keeps the picture of content that is slow to draw (curves, gradients, scaled pictures, text)
// for as long as only its position on the surface changes. Content shown the same way (scale,
// turn, colours, stamp) on two frames in a row is drawn once into a picture, which later frames
// copy; content whose look changes every frame is drawn directly, without a picture. Pictures
// count against the PictureBudget, which drops the least recently drawn.
class PictureCache {
public:
    PictureCache();
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Draws content of the given extent (in ctx's coordinates, reaching padding pixels further
    // on the surface) whose last change has the given stamp: copies the picture when it still
    // serves, otherwise calls draw with the context to draw through (the surface's, or a new
    // picture's).
    void paint(const RenderContext& ctx, const Rectangle& bounds, std::uint64_t stamp,
               const std::function<void(const RenderContext&)>& draw, int padding = 0);
    // Drops the picture (and forgets how the content showed last).
    void clear();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace qx
