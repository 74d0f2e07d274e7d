#pragma once

namespace qx {

// Keeps Qt's raster drawing on this thread while it lives. Qt 6.4 hands each large batch of
// spans (fills, picture blends, smooth scaling) to its global thread pool and waits for it to
// finish; at the sizes of the stage's pictures the hand-overs cost several times what they save.
// Scopes nest; other threads keep Qt's behaviour.
class InlineDrawing {
public:
    InlineDrawing();
    ~InlineDrawing();
    InlineDrawing(const InlineDrawing&) = delete;
    InlineDrawing& operator=(const InlineDrawing&) = delete;

    // Whether this thread draws inline now.
    static bool active();
};

}  // namespace qx
