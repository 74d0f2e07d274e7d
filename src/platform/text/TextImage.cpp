/*
 * Renders a laid-out text off screen and keeps its pixels as tightly packed RGBA bytes. The
 * engine's box gives the size, the painter draws into a premultiplied image, and a converted copy
 * of that fills the buffer that pixel() reads.
 */
#include "platform/text/TextImage.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstring>

#include "platform/text/TextLog.h"
#include "platform/text/TextPainter.h"

namespace qx {

namespace {

// Largest side rendered, in pixels.
constexpr double MAX_SIDE = 16384;

}  // namespace

TextImage TextImage::render(const TextEngine& engine) {
    TextImage out;
    const double w = std::ceil(engine.width());
    const double h = std::ceil(engine.height());
    // Checked while the sizes are still doubles, before the conversion to int could overflow.
    if (w > MAX_SIDE || h > MAX_SIDE) {
        qCWarning(qxText) << "TextImage: a" << w << "by" << h << "box is too large to render";
        return out;
    }
    out._width = static_cast<int>(w);
    out._height = static_cast<int>(h);
    if (out._width <= 0 || out._height <= 0) return out;
    QImage image(out._width, out._height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so it must be cleared before drawing.
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is read.
        QPainter painter(&image);
        TextPainter::paint(engine, painter);
    }
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    out._rgba.resize(static_cast<std::size_t>(out._width) * static_cast<std::size_t>(out._height) * 4);
    for (int y = 0; y < out._height; ++y) {
        std::memcpy(out._rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(out._width) * 4,
                    rgba.constScanLine(y), static_cast<std::size_t>(out._width) * 4);
    }
    return out;
}

std::uint32_t TextImage::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    const std::uint8_t* p = _rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4;
    // The bytes are stored R, G, B, A: FF 00 00 FF, opaque red, gives 0xFFFF0000.
    return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | std::uint32_t(p[2]);
}

}  // namespace qx
