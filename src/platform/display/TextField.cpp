/*
 * Passes text, format and box changes to a layout engine and draws the result in the field's box.
 * The setters that can alter the picture change the engine first, then run changed(), which marks
 * the content and shifts the field if auto-size moved the box's left edge. Drawing goes from
 * renderContent through the kept picture to paintText, which paints straight onto the target or,
 * for a colour change beyond opacity, through a temporary image. Bounds, hit testing and drawing
 * all read the same engine box.
 */
#include "platform/display/TextField.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/display/RenderContext.h"
#include "platform/text/TextPainter.h"

namespace qx {

namespace {

// Recoloured text beyond this size is drawn without its colour change.
constexpr int kMaxRecolourSide = 4096;

}  // namespace

TextField::TextField(const FontRegistry& fonts) : _engine(fonts) {}

TextField::~TextField() = default;

void TextField::changed() {
    contentChanged();
    const double left = _engine.boxLeft();
    if (left == _boxLeft) return;
    // Auto-size moved the box inside the field: move the field instead, along its own x axis.
    const double d = left - _boxLeft;
    // Remembers the offset already moved into x, so the next change moves only by the difference:
    // offsets of -20 and then -30 move the field by 20 and then 10.
    _boxLeft = left;
    const Matrix m = matrix();
    // The offset is in the field's own units, so the matrix's x axis turns it into the parent's.
    // At scale 2 unrotated (a 2, b 0), an offset of -10 moves x by -20 and leaves y alone.
    setX(x() + m.a * d);
    setY(y() + m.b * d);
}

void TextField::setText(std::string_view text) {
    _engine.setText(text);
    changed();
}

void TextField::setHtmlText(std::string_view html) {
    _engine.setHtmlText(html);
    changed();
}

void TextField::setDefaultTextFormat(const TextFormat& format) {
    _engine.setDefaultTextFormat(format);
    changed();
}

void TextField::setTextFormat(const TextFormat& format, int begin, int end) {
    _engine.setTextFormat(format, begin, end);
    changed();
}

TextFormat TextField::getTextFormat(int begin, int end) const { return _engine.getTextFormat(begin, end); }

std::uint32_t TextField::textColor() const {
    // A first character whose format carries no colour falls back to the default format's colour,
    // and then to 0, black.
    const TextFormat f = _engine.length() > 0 ? _engine.getTextFormat(0) : _engine.defaultTextFormat();
    return f.color.value_or(_engine.defaultTextFormat().color.value_or(0));
}

void TextField::setTextColor(std::uint32_t rgb) {
    TextFormat f;
    // Drops any alpha byte: 0xFF112233 is kept as 0x112233.
    f.color = rgb & 0xFFFFFF;
    _engine.setDefaultTextFormat(f);
    _engine.setTextFormat(f);
    changed();
}

void TextField::setEmbedFonts(bool embed) {
    _engine.setEmbedFonts(embed);
    changed();
}

void TextField::setAutoSize(TextAutoSize mode) {
    _engine.setAutoSize(mode);
    changed();
}

void TextField::setWordWrap(bool wrap) {
    _engine.setWordWrap(wrap);
    changed();
}

// Needs no changed(): the flag only affects HTML set afterwards, so the present layout stays.
void TextField::setMultiline(bool multiline) { _engine.setMultiline(multiline); }

void TextField::setWidth(double w) {
    if (!std::isfinite(w) || w < 0) return DisplayObject::setWidth(w);  // warns
    // The engine's box is unscaled, so the scale is divided out: 100 asked at scale 2 or -2 makes
    // a box of 50. At scale 0 the value is taken as the box width, which avoids a division by
    // zero.
    const double s = std::abs(scaleX());
    _engine.setWidth(s > 0 ? w / s : w);
    changed();
}

void TextField::setHeight(double h) {
    if (!std::isfinite(h) || h < 0) return DisplayObject::setHeight(h);
    const double s = std::abs(scaleY());
    _engine.setHeight(s > 0 ? h / s : h);
    changed();
}

std::optional<Rectangle> TextField::getCharBoundaries(int index) const {
    const auto r = _engine.getCharBoundaries(index);
    if (!r) return std::nullopt;
    return Rectangle{r->x, r->y, r->width, r->height};
}

Rectangle TextField::contentBounds(bool) const { return {0, 0, _engine.width(), _engine.height()}; }

bool TextField::hitTestContent(const Point& local) const {
    // The edges count as inside, so without the size checks an empty box would still be hit at (0,
    // 0).
    return local.x >= 0 && local.y >= 0 && local.x <= _engine.width() && local.y <= _engine.height() &&
           _engine.width() > 0 && _engine.height() > 0;
}

void TextField::renderContent(RenderContext& ctx) const {
    if (_engine.length() == 0 || _engine.width() <= 0 || _engine.height() <= 0) return;
    _picture.paint(ctx, contentBounds(true), contentStamp(), [this](const RenderContext& c) { paintText(c); });
}

void TextField::paintText(const RenderContext& ctx) const {
    const ColorTransform& ct = ctx.colorTransform();
    // A mask counts by its shape, so the colour transform's alpha is ignored there and the text is
    // painted in full.
    const double opacity = ctx.maskMode() ? 1 : std::clamp(ct.alphaMultiplier, 0.0, 1.0);
    if (opacity <= 0) return;
    QPainter& p = ctx.painter();
    const Point origin = ctx.mapPoint({0, 0});
    const Matrix& m = ctx.matrix();
    const Rectangle device = m.transformRect(contentBounds(true));
    const bool recolour = !ctx.maskMode() && !ct.isAlphaOnly();
    if (!recolour || device.width > kMaxRecolourSide || device.height > kMaxRecolourSide) {
        p.save();
        p.setOpacity(p.opacity() * opacity);
        p.setRenderHint(QPainter::TextAntialiasing, ctx.antialias());
        TextPainter::paint(_engine, p, QPointF(origin.x, origin.y));
        p.restore();
        return;
    }
    // A colour change other than opacity: draw the text into a picture, recolour its pixels
    // and put the picture down.
    const QRect r = QRectF(device.x, device.y, device.width, device.height).toAlignedRect().adjusted(-1, -1, 1, 1);
    if (r.isEmpty()) return;
    // The picture covers the text's device rectangle rounded out to whole pixels plus one on each
    // side: 10.2 to 20.7 becomes 9 to 22.
    QImage image(r.size(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return;
    // A new QImage holds undefined pixels, so it must be cleared before text is blended onto it.
    image.fill(Qt::transparent);
    {
        // The block ends this painter before the pixels are edited directly below.
        QPainter ip(&image);
        ip.setRenderHint(QPainter::Antialiasing, ctx.antialias());
        ip.setRenderHint(QPainter::TextAntialiasing, ctx.antialias());
        RenderContext ic(ip, m.concat(Matrix::translation(-r.x(), -r.y())), ctx.pixelScale());
        TextPainter::paint(_engine, ic.painter(), QPointF(origin.x, origin.y));
    }
    // Opacity is left out here because the painter applies it when the picture is put down;
    // applied twice, 0.5 would show as 0.25.
    const ColorTransform colour = ct.withoutAlphaMultiplier();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Fully transparent pixels are skipped, so a colour offset can't tint the empty area. The
        // others are recoloured as straight colours: premultiplied 0x80800000 goes in as
        // 0x80FF0000.
        for (int x = 0; x < image.width(); ++x)
            if (row[x] != 0) row[x] = qPremultiply(colour.apply(qUnpremultiply(row[x])));
    }
    p.save();
    // The picture is already in device pixels, so the painter's transform must not apply to it
    // again.
    p.resetTransform();
    p.setOpacity(p.opacity() * opacity);
    p.drawImage(r.topLeft(), image);
    p.restore();
}

}  // namespace qx
