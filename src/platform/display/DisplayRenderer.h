#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/BitmapData.h"

namespace qx {

class DisplayObject;
class RenderContext;

// Where the objects of a tree went when it was drawn onto a surface that keeps its pixels from
// one drawing to the next (a window): what tells which pixels a later change touches.
class DrawnPlaces {
public:
    DrawnPlaces();
    ~DrawnPlaces();
    DrawnPlaces(const DrawnPlaces&) = delete;
    DrawnPlaces& operator=(const DrawnPlaces&) = delete;

    // Forgets every place (before the whole surface is drawn anew).
    void clear();

private:
    friend class DisplayRenderer;
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// Paints a display tree with Qt's painter, into the window or into pictures. A tree is drawn
// from its root's own coordinates: the root's place, opacity, colour transform, effects and
// visibility are left out, its content and children drawn with theirs. What lies outside what
// can show (the surface, the scroll windows and masks above it) is not drawn. Objects with
// filters, masks, blend modes or caching are drawn into layers of their own and composed; a
// layer keeps its picture while nothing in it changes, and when something does, only the part
// the change touches is drawn and filtered again where that can be told.
class DisplayRenderer {
public:
    // Draws root's tree through ctx (its painter, transform, colour transform and pixel scale).
    static void render(const DisplayObject& root, RenderContext& ctx);
    // The same, recording in places where the objects it reaches went on the surface.
    static void render(const DisplayObject& root, RenderContext& ctx, DrawnPlaces& places);
    // The pixels of a surface that the changes to root's tree since the stamp touch: where the
    // changed objects were, by the places recorded when the surface was drawn as of that stamp
    // through matrix at pixelScale, and where they are now. Empty when nothing changed; nullopt
    // when that cannot be told (everything may have changed).
    static std::optional<Rectangle> changedArea(const DisplayObject& root, std::uint64_t since, const Matrix& matrix,
                                                double pixelScale, const DrawnPlaces& places);
    // A transparent picture of width x height pixels showing root's tree at scale (pixels per
    // unit); null (and a warning) for a bad size.
    static BitmapDataPtr renderToBitmap(const DisplayObject& root, int width, int height, double scale = 1);
    // Writes a PNG of root's tree (see renderToBitmap); false and a warning on failure.
    static bool renderToPng(const DisplayObject& root, int width, int height, const std::string& path,
                            double scale = 1);
};

}  // namespace qx
