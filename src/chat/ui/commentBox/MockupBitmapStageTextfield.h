#pragma once

#include <memory>

#include "chat/ui/commentBox/MockupStageTextfield.h"
#include "platform/display/BitmapData.h"

namespace qx {

// A mock-up field whose native input draws into one drawing surface shared by every instance
// (440 x 550, transparent, made at the first use), from which each conversion takes a bitmap of
// the drawn pixels.
class MockupBitmapStageTextfield : public MockupStageTextfield {
public:
    static constexpr int SURFACE_WIDTH = 440;
    static constexpr int SURFACE_HEIGHT = 550;

    explicit MockupBitmapStageTextfield(bool multiline = false);
    ~MockupBitmapStageTextfield() override;

    // The viewport is the surface's rectangle, wherever the field stands.
    void refreshViewport() override;
    // The input's drawing as a new bitmap cropped to its drawn pixels (a copy of the whole
    // surface when they fill it); null without an input or when nothing was drawn.
    BitmapDataPtr convertToBitmapData();

    // Frees the shared surface; the next conversion makes a new one.
    static void disposeDrawingSurface();
    // The shared surface; null while none is made.
    static const BitmapDataPtr& drawingSurface();

private:
    static BitmapDataPtr& surface();
};

}  // namespace qx
