/*
 * Holds a picture as one premultiplied 32-bit QImage and converts at its edges, so that callers of
 * the pixel methods deal in plain colours. The methods that write pixels finish in touch, which
 * takes a new stamp and then tells the listeners; paint compares that stamp to know whether its
 * recoloured copy still fits. Code that writes through pixels has to call pixelsChanged to get the
 * same effect. An empty or disposed picture is a null image, which the methods test for before
 * they work on pixels.
 */
#include "platform/display/BitmapData.h"

// The signal comes before Qt, whose keyword macros clash with its names.
#include "platform/Signal.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/GuiRuntime.h"
#include "platform/PlatformWarnings.h"
#include "platform/display/ChangeStamp.h"
#include "platform/display/DisplayRenderer.h"
#include "platform/display/QtComposition.h"
#include "platform/display/RenderContext.h"

namespace qx {

namespace {

void warn(const std::string& message) { PlatformWarnings::warn("BitmapData", message); }


bool validSize(long long width, long long height) {
    // The sides are tested first, which keeps the product small. Both limits matter: 4096 x 4096
    // is 16777216 pixels, one too many, though each side is allowed; 4096 x 4095 passes.
    return width > 0 && height > 0 && width <= BitmapData::MAX_SIDE && height <= BitmapData::MAX_SIDE &&
           width * height <= BitmapData::MAX_PIXELS;
}

// A premultiplied copy of image with every pixel recoloured by ct (its opacity multiplier left
// to the painter).
QImage recoloured(const QImage& image, const ColorTransform& ct) {
    QImage out = image.copy();
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        // The transform works on plain colours, so each pixel is unpremultiplied for it and
        // premultiplied again: half-transparent red is stored as 0x80800000 but reaches ct as
        // 0x80FF0000.
        for (int x = 0; x < out.width(); ++x) row[x] = qPremultiply(ct.apply(qUnpremultiply(row[x])));
    }
    return out;
}

}  // namespace

struct BitmapData::Impl {
    QImage image;  // Format_ARGB32_Premultiplied; null when empty
    bool transparent = true;
    std::uint64_t stamp = detail::nextChangeStamp();
    // The last recoloured copy, with the transform and the stamp it was made for; mutable because
    // paint is const. There is room for one, so drawing with two transforms in turn recolours the
    // picture each time.
    mutable QImage tinted;
    mutable ColorTransform tintedFor;
    mutable std::uint64_t tintedStamp = 0;
    Signal<> changed;

    void touch() {
        // The new stamp comes before the dispatch, so a listener that asks for changeStamp already
        // gets it.
        stamp = detail::nextChangeStamp();
        changed.dispatch();
    }
    // getPixel32 and setPixel32 index raw rows without further tests and rely on this one.
    bool inside(int x, int y) const { return !image.isNull() && x >= 0 && y >= 0 && x < image.width() && y < image.height(); }
};

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : _impl(std::make_unique<Impl>()) {
    // Set before the size is checked, so an empty picture still reports the transparency it was
    // asked for.
    _impl->transparent = transparent;
    if (!validSize(width, height)) {
        warn("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
             " pixels cannot be made; it is left empty");
        return;
    }
    _impl->image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    if (_impl->image.isNull()) {
        warn("not enough memory for a picture of " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    if (!transparent) fillColor |= 0xFF000000u;
    // Filling with a QColor lets Qt premultiply it; a bare number would be stored as it is.
    _impl->image.fill(QColor::fromRgba(fillColor));
}

// Defined here because unique_ptr needs the complete Impl to delete it.
BitmapData::~BitmapData() = default;

bool BitmapData::isValidSize(long long width, long long height) { return validSize(width, height); }

std::shared_ptr<BitmapData> BitmapData::fromEncoded(const std::vector<std::uint8_t>& bytes, std::string* failure) {
    GuiRuntime::ensure();
    const auto report = [failure](const std::string& message) {
        if (failure)
            *failure = message;
        else
            warn(message);
    };
    QImage img;
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        report("the image data (" + std::to_string(bytes.size()) + " bytes) cannot be decoded");
        return nullptr;
    }
    // The size its header declares is checked before any pixel is decoded.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    // The byte array borrows the vector's memory instead of copying it. That holds because the
    // buffer and the reader end with this call, before the vector can go.
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize declared = reader.size();
    // Some images do not declare a size; they pass here and are measured after decoding.
    if (declared.isValid() && !validSize(declared.width(), declared.height())) {
        report("an image of " + std::to_string(declared.width()) + " x " + std::to_string(declared.height()) +
               " pixels is too large to decode");
        return nullptr;
    }
    if (!reader.read(&img)) {
        report("the image data (" + std::to_string(bytes.size()) + " bytes) cannot be decoded");
        return nullptr;
    }
    if (!validSize(img.width(), img.height())) {
        report("a decoded image of " + std::to_string(img.width()) + " x " + std::to_string(img.height()) +
               " pixels is too large");
        return nullptr;
    }
    // The decoded image is this picture's alone: it converts in place, without a copy of its
    // pixels (a whole screen's, for the splash on the way to the first frame).
    const bool transparent = img.hasAlphaChannel();
    img = std::move(img).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    auto picture = BitmapData::fromImage(img);
    // fromImage saw the converted format, which has an alpha channel even when the file had none,
    // so the flag read before the conversion is put back.
    picture->_impl->transparent = transparent;
    return picture;
}

std::shared_ptr<BitmapData> BitmapData::fromImage(const QImage& image) {
    // The single pixel is a placeholder that gets an Impl made; the image replaces it two lines
    // on.
    auto data = std::make_shared<BitmapData>(1, 1);
    data->_impl->transparent = image.hasAlphaChannel();
    data->_impl->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    data->_impl->touch();
    return data;
}

std::shared_ptr<BitmapData> BitmapData::fromFile(const std::string& path) {
    GuiRuntime::ensure();
    QImage img(QString::fromStdString(path));
    if (img.isNull()) {
        warn("the image file \"" + path + "\" cannot be read");
        return nullptr;
    }
    if (!validSize(img.width(), img.height())) {
        warn("the image \"" + path + "\" is too large");
        return nullptr;
    }
    // The image goes over in the format it was decoded to, so fromImage can read its transparency
    // correctly.
    return BitmapData::fromImage(img);
}

int BitmapData::width() const { return _impl->image.width(); }
int BitmapData::height() const { return _impl->image.height(); }
bool BitmapData::transparent() const { return _impl->transparent; }

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (!_impl->inside(x, y)) return 0;
    // Premultiplied storage loses colour as alpha falls. At alpha 0 nothing is left: 0x00FF0000
    // written reads back as 0.
    return qUnpremultiply(reinterpret_cast<const QRgb*>(_impl->image.constScanLine(y))[x]);
}

// The colour is unpremultiplied before the alpha is cut off: 0x80FF0000 gives 0xFF0000, not the
// stored 0x800000.
std::uint32_t BitmapData::getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }

std::vector<std::uint32_t> BitmapData::getPixels32() const {
    std::vector<std::uint32_t> out;
    const QImage& image = _impl->image;
    if (image.isNull()) return out;
    out.reserve(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) out.push_back(qUnpremultiply(row[x]));
    }
    return out;
}

void BitmapData::setPixels32(const std::uint32_t* argb, std::size_t count) {
    QImage& image = _impl->image;
    if (image.isNull() || !argb ||
        count != static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()))
        return;
    // Or-ed into each colour: 0 changes nothing, 0xFF000000 forces full alpha in an opaque
    // picture.
    const std::uint32_t opaque = _impl->transparent ? 0 : 0xFF000000u;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const std::uint32_t* from = argb + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width());
        for (int x = 0; x < image.width(); ++x) row[x] = qPremultiply(from[x] | opaque);
    }
    // One change for the whole picture, after the last row; the same work through setPixel32 would
    // notify the listeners once per pixel.
    _impl->touch();
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (!_impl->inside(x, y)) return;
    if (!_impl->transparent) argb |= 0xFF000000u;
    reinterpret_cast<QRgb*>(_impl->image.scanLine(y))[x] = qPremultiply(argb);
    _impl->touch();
}

void BitmapData::setPixel(int x, int y, std::uint32_t rgb) {
    if (!_impl->inside(x, y)) return;
    // The old alpha is kept, so a fully transparent pixel stays transparent and does not take on
    // the colour.
    setPixel32(x, y, (getPixel32(x, y) & 0xFF000000u) | (rgb & 0xFFFFFF));
}

void BitmapData::fillRect(const Rectangle& rect, std::uint32_t argb) {
    if (_impl->image.isNull()) return;
    // Such values have no int equivalent, so they must be stopped before the casts below.
    if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.width) || !std::isfinite(rect.height))
        return warn("fillRect with a value that is not a number; ignored");
    if (!_impl->transparent) argb |= 0xFF000000u;
    // Position and size are rounded down separately: x 1.7 with width 2.5 fills columns 1 and 2. A
    // negative size becomes 0 and fills nothing.
    const QRect r = QRect(static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)),
                          static_cast<int>(std::floor(std::clamp(rect.width, 0.0, 1e6))),
                          static_cast<int>(std::floor(std::clamp(rect.height, 0.0, 1e6))))
                        .intersected(_impl->image.rect());
    if (r.isEmpty()) return;
    const QRgb p = qPremultiply(argb);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(_impl->image.scanLine(y));
        // QRect's right and bottom are the last column and row inside it, hence the + 1 here and
        // the <= in the loop.
        std::fill(row + r.left(), row + r.right() + 1, p);
    }
    _impl->touch();
}

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix, const ColorTransform* colorTransform,
                      BlendMode blendMode, const Rectangle* clipRect, bool smoothing) {
    if (_impl->image.isNull()) return;
    GuiRuntime::ensure();
    QImage layer;
    const bool direct = blendMode == BlendMode::Normal || blendMode == BlendMode::Layer;
    // Other modes need the source finished on a transparent layer first, so that it blends with
    // the picture once as a whole and not child by child.
    if (!direct) {
        layer = QImage(_impl->image.size(), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
    }
    {
        // The block ends this painter before another one opens on the same image; Qt allows one at
        // a time.
        QPainter p(direct ? &_impl->image : &layer);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::SmoothPixmapTransform, smoothing);
        if (clipRect) p.setClipRect(QRectF(clipRect->x, clipRect->y, clipRect->width, clipRect->height));
        RenderContext ctx(p, matrix, matrix.scaleFactor());
        if (colorTransform) ctx.setColorTransform(*colorTransform);
        DisplayRenderer::render(source, ctx);
    }
    if (!direct) {
        QPainter p(&_impl->image);
        p.setCompositionMode(qtComposition(blendMode));
        p.drawImage(0, 0, layer);
    }
    // Opaque pictures stay opaque whatever was drawn (only these modes can take opacity away).
    if (!_impl->transparent && (blendMode == BlendMode::Alpha || blendMode == BlendMode::Erase)) {
        // Black is slid under what is left: a half-transparent red pixel, 0x80800000 as stored,
        // becomes 0xFF800000, and an erased one plain black.
        QPainter p(&_impl->image);
        p.setCompositionMode(QPainter::CompositionMode_DestinationOver);
        p.fillRect(_impl->image.rect(), Qt::black);
    }
    _impl->touch();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    auto copy = std::make_shared<BitmapData>(1, 1, _impl->transparent);
    // A deep copy, so later writes to either picture leave the other alone. Listeners are not
    // carried over, and an empty picture gives an empty clone.
    copy->_impl->image = _impl->image.copy();
    copy->_impl->touch();
    return copy;
}

std::vector<std::uint8_t> BitmapData::encodePng() const {
    if (_impl->image.isNull()) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // PNG stores colours that are not premultiplied, hence the conversion first.
    if (!_impl->image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG")) return {};
    return {bytes.begin(), bytes.end()};
}

bool BitmapData::savePng(const std::string& path) const {
    GuiRuntime::ensure();
    if (_impl->image.isNull()) {
        warn("an empty picture cannot be saved to \"" + path + "\"");
        return false;
    }
    if (!_impl->image.convertToFormat(QImage::Format_ARGB32).save(QString::fromStdString(path), "PNG")) {
        warn("the picture cannot be written to \"" + path + "\"");
        return false;
    }
    return true;
}

void BitmapData::dispose() {
    _impl->image = QImage();
    // The recoloured copy is as large as the picture, so it has to go too for the memory to be
    // freed.
    _impl->tinted = QImage();
    _impl->touch();
}

PixelBuffer BitmapData::pixels() {
    // The buffer points into the image itself and must not be used after dispose. Its stride
    // counts pixels, not bytes: 400 bytes a line give 100. Opaque pictures get no alpha forced on
    // this way, so the writer has to keep it at 255.
    if (_impl->image.isNull()) return {};
    return {reinterpret_cast<std::uint32_t*>(_impl->image.bits()), _impl->image.width(), _impl->image.height(),
            static_cast<int>(_impl->image.bytesPerLine() / 4)};
}

// Without this call the bitmaps would not redraw and paint could go on using an outdated
// recoloured copy.
void BitmapData::pixelsChanged() { _impl->touch(); }

void BitmapData::paint(const RenderContext& ctx, bool smoothing) const {
    const QImage& source = _impl->image;
    if (source.isNull()) return;
    QPainter& p = ctx.painter();
    const ColorTransform& ct = ctx.colorTransform();
    const QImage* image = &source;
    double opacity = 1;
    // A mask is drawn without the colour transform, at full opacity.
    if (!ctx.maskMode()) {
        opacity = std::clamp(ct.alphaMultiplier, 0.0, 1.0);
        if (!ct.isAlphaOnly()) {
            // Opacity is left to the painter and kept out of the comparison, so a fade from 0.8 to
            // 0.5 reuses the same recoloured copy.
            const ColorTransform colour = ct.withoutAlphaMultiplier();
            if (_impl->tinted.isNull() || _impl->tintedFor != colour || _impl->tintedStamp != _impl->stamp) {
                _impl->tinted = recoloured(source, colour);
                _impl->tintedFor = colour;
                _impl->tintedStamp = _impl->stamp;
            }
            image = &_impl->tinted;
        }
    }
    if (opacity <= 0) return;
    // The painter belongs to the context, so its opacity and smoothing are put back at the end.
    // Opacities multiply: 0.5 within 0.5 draws at 0.25.
    const double oldOpacity = p.opacity();
    const bool oldSmooth = p.testRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(oldOpacity * opacity);
    p.setRenderHint(QPainter::SmoothPixmapTransform, smoothing);
    const RenderContext::NineSlice* nine = ctx.nineSlice();
    const Matrix& m = ctx.nineSliceMatrix();
    const double w = image->width(), h = image->height();
    if (!nine) {
        p.drawImage(QPointF(0, 0), *image);
    } else if (m.isAffine() && m.b == 0 && m.c == 0 && m.a != 0 && m.d != 0) {
        // Nine pieces, cut where the stretch's grid crosses the picture.
        auto cuts = [](double lo, double hi, double size, double offset, double scale) {
            // Takes the grid lines back to picture pixels by undoing the scale and offset. With
            // size 100, offset 10 and scale 2, lines at 30 and 190 cut at 10 and 90, giving 0, 10,
            // 90, 100. Sorting is needed because a negative scale reverses them.
            std::vector<double> c{0, size};
            for (double g : {lo, hi}) c.push_back(std::clamp((g - offset) / scale, 0.0, size));
            std::sort(c.begin(), c.end());
            return c;
        };
        const auto xs = cuts(nine->grid.left(), nine->grid.right(), w, m.tx, m.a);
        const auto ys = cuts(nine->grid.top(), nine->grid.bottom(), h, m.ty, m.d);
        for (std::size_t i = 0; i + 1 < xs.size(); ++i)
            for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
                // A grid line beyond the picture was clamped to its edge, which leaves a strip of
                // no width to skip.
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                const Point a = ctx.mapPoint({xs[i], ys[j]}), b = ctx.mapPoint({xs[i + 1], ys[j + 1]});
                const QRectF target = QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized();
                p.drawImage(target, *image, QRectF(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]));
            }
    } else {
        // With a turn, a skew or a zero scale the grid cannot be cut along pixel rows and columns,
        // so the picture is stretched whole between its two mapped corners.
        const Point a = ctx.mapPoint({0, 0}), b = ctx.mapPoint({w, h});
        p.drawImage(QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized(), *image);
    }
    p.setOpacity(oldOpacity);
    p.setRenderHint(QPainter::SmoothPixmapTransform, oldSmooth);
}

std::uint64_t BitmapData::changeStamp() const { return _impl->stamp; }

Signal<>& BitmapData::changed() { return _impl->changed; }

}  // namespace qx
