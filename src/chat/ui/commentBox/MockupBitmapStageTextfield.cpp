/*
 * Turns the text of a native input into a bitmap trimmed to its visible pixels. An input must
 * first come from the base class's draw, whose call to the overridden refreshViewport gives it the
 * surface's rectangle. A conversion then wipes the shared surface, has the input paint into it and
 * scans the alpha values for the bounds. The surface's content lasts only until the next
 * conversion, so the result is a separate bitmap.
 */
#include "chat/ui/commentBox/MockupBitmapStageTextfield.h"

#include <cstdint>
#include <vector>

#include "ui/IStageText.h"

namespace qx {

MockupBitmapStageTextfield::MockupBitmapStageTextfield(bool multiline) : MockupStageTextfield(multiline) {}

MockupBitmapStageTextfield::~MockupBitmapStageTextfield() = default;

// Returns the pointer itself by reference, so that callers can fill or reset the one shared
// surface.
BitmapDataPtr& MockupBitmapStageTextfield::surface() {
    static BitmapDataPtr shared;
    return shared;
}

const BitmapDataPtr& MockupBitmapStageTextfield::drawingSurface() { return surface(); }

void MockupBitmapStageTextfield::disposeDrawingSurface() {
    if (surface()) surface()->dispose();
    surface().reset();
}

void MockupBitmapStageTextfield::refreshViewport() {
    if (_stageText) _stageText->setViewPort({0, 0, SURFACE_WIDTH, SURFACE_HEIGHT});
}

BitmapDataPtr MockupBitmapStageTextfield::convertToBitmapData() {
    if (!_stageText) return nullptr;
    // 1.
    if (!surface()) surface() = std::make_shared<BitmapData>(SURFACE_WIDTH, SURFACE_HEIGHT, true, 0);
    BitmapData& drawing = *surface();
    // Clears what the last conversion left, perhaps from another field; old pixels would otherwise
    // widen the bounds found below.
    drawing.fillRect(drawing.rect(), 0);
    // 2.
    if (!_stageText->drawViewPortToBitmapData(drawing)) return nullptr;
    // 3.
    const std::vector<std::uint32_t> pixels = drawing.getPixels32();
    const int width = drawing.width();
    const int height = drawing.height();
    // The edges start inverted, so the first drawn pixel sets all four; right stays -1 when no
    // pixel has any alpha.
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[static_cast<std::size_t>(y) * width + x] >> 24) {
                if (x < left) left = x;
                if (x > right) right = x;
                if (y < top) top = y;
                if (y > bottom) bottom = y;
            }
    // Nothing drawn: no bitmap of that size can be made.
    if (right < 0) return nullptr;
    // 4.
    const int cropWidth = right - left + 1;
    // Both edges are inclusive, hence the + 1: rows 10 to 49 give a height of 40.
    const int cropHeight = bottom - top + 1;
    if (cropWidth == width && cropHeight == height) return drawing.clone();
    std::vector<std::uint32_t> crop;
    crop.reserve(static_cast<std::size_t>(cropWidth) * cropHeight);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) crop.push_back(pixels[static_cast<std::size_t>(y) * width + x]);
    auto out = std::make_shared<BitmapData>(cropWidth, cropHeight, true, 0);
    out->setPixels32(crop.data(), crop.size());
    return out;
}

}  // namespace qx
