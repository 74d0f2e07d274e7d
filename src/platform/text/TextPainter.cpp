/*
 * Passes the drawing on to the engine, with the corner as two coordinates.
 */
#include "platform/text/TextPainter.h"

namespace qx {

void TextPainter::paint(const TextEngine& engine, QPainter& painter, const QPointF& topLeft) {
    engine.draw(painter, topLeft.x(), topLeft.y());
}

}  // namespace qx
