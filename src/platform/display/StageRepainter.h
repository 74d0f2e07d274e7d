#pragma once

#include <cstdint>
#include <functional>

#include "platform/Connection.h"

namespace qx {

class BitmapData;
class RenderContext;
class Stage;

// Shows a stage in a window only when it changes: on each frame of the loop where something on
// the stage changed since it was last painted, it asks the window to repaint; a frame without
// such a change asks for nothing, and no change off the stage ever asks. The window calls paint
// when it repaints, for whatever reason. Stops with its destruction.
class StageRepainter {
public:
    // repaint asks the window to repaint (soon, through paint).
    StageRepainter(const Stage& stage, std::function<void()> repaint);

    // Draws the stage through ctx and records what it showed.
    void paint(RenderContext& ctx);
    // Draws the stage into a picture at its design size and records what it showed.
    void paint(BitmapData& picture);
    // Whether something on the stage changed since it was last painted.
    bool changed() const;

private:
    void onFrame();

    const Stage& _stage;
    std::function<void()> _repaint;
    std::uint64_t _painted = 0;  // the stage's inner stamp when last painted
    ScopedConnection _frames;
};

}  // namespace qx
