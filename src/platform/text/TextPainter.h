#pragma once

// Platform-internal: draws a text engine with a QPainter. Include only from .cpp files.
#include <QPainter>
#include <QPointF>

#include "platform/text/TextEngine.h"

namespace qx {

// Draws laid-out text for the renderer.
class TextPainter {
public:
    // Draws the engine's text with the box's top-left corner at topLeft (in the painter's
    // coordinates), clipped to the box. The painter's state is restored afterwards.
    static void paint(const TextEngine& engine, QPainter& painter, const QPointF& topLeft = {});
};

}  // namespace qx
