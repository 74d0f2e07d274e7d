#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Connection.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/Rectangle.h"

// Qt's painter and picture, for the window's own code (.cpp files).
class QImage;
class QPainter;

namespace qx {

class BitmapData;
class Stage;

// Shows a stage on a window's surface, which keeps its pixels from one paint to the next. At
// the end of each frame of the loop (after the frame's tweens, timelines and handlers) on which
// something on the stage changed since it was last painted, it asks the window to repaint the
// part of the surface that the change touched, or all of it when that part is large or cannot
// be told; a frame without such a change asks for nothing, and no change off the stage ever
// asks. The window calls paint when it repaints, for whatever reason. Stops with its
// destruction.
class StageRepainter {
public:
    // Where the stage shows on the surface: surface pixels per stage unit, the stage's top-left
    // corner in the surface's pixels, and the surface's size in pixels.
    struct Placement {
        double scale = 1;
        double x = 0;
        double y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Placement&) const = default;
    };

    // A share of the surface above which a change repaints all of it.
    static constexpr double MAX_PART_SHARE = 0.5;

    // repaint asks the window to repaint an area of its surface, in the surface's pixels (soon,
    // through paint). The stage starts at scale 1 on a surface of its own size.
    StageRepainter(const Stage& stage, std::function<void(const Rectangle& area)> repaint);
    ~StageRepainter();
    StageRepainter(const StageRepainter&) = delete;
    StageRepainter& operator=(const StageRepainter&) = delete;

    const Placement& placement() const { return _placement; }
    // Moves the stage on the surface (or resizes the surface); the next paint is whole.
    void setPlacement(const Placement& placement);

    // Paints an area of the surface through painter, whose pixels are the surface's: the stage
    // where it shows, black around it. Each pixel is painted once, from the stage's colour up.
    void paint(QPainter& painter, const Rectangle& area);
    // The same on a picture that stands for the surface (tests, benchmarks).
    void paint(BitmapData& surface, const Rectangle& area);
    // Paints the whole surface.
    void paint(BitmapData& surface);
    // Paints an area of the surface (in its pixels) onto a window whose painter works in units of
    // ratio pixels (the screen's density): at 1 straight through it, else into a kept picture of
    // the surface whose painted part is then shown pixel for pixel.
    void paintWindow(QPainter& window, const Rectangle& area, double ratio);
    // The same on a picture that stands for such a window (its pixels the surface's).
    void paintWindow(BitmapData& window, const Rectangle& area, double ratio);

    // Whether something on the stage changed since it was last painted (or the surface does
    // not show it whole).
    bool changed() const;
    // The part of the surface, in whole pixels, that the changes since the last paint touch:
    // empty when nothing changed, the whole surface when the part is large or cannot be told.
    Rectangle changedArea() const;

private:
    void onFrameEnd();
    Rectangle surfaceRect() const;

    const Stage& _stage;
    std::function<void(const Rectangle&)> _repaint;
    Placement _placement;
    DrawnPlaces _places;          // where the stage's objects went on the surface
    std::uint64_t _painted = 0;   // the stage's inner stamp when last painted
    bool _whole = false;          // whether the surface shows the stage as of that stamp throughout
    std::unique_ptr<QImage> _picture;  // the surface, when the window's units are not its pixels
    ScopedConnection _frames;
};

}  // namespace qx
