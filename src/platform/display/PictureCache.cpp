/*
 * Draws content directly the first time a look appears, renders it into an image the second time,
 * and copies that image afterwards, shifted to the current position. The image is counted in the
 * shared PictureBudget, which may evict it between paints through dropPicture. A stored look means
 * a usable image, so the two are set and reset together.
 */
#include "platform/display/PictureCache.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"
#include "platform/display/PictureBudget.h"
#include "platform/display/RenderContext.h"

namespace qx {

namespace {

// Content beyond this size is always drawn anew.
constexpr int kMaxSide = 2048;
constexpr long kMaxPixels = 1024L * 1024;

// How content is shown; a picture serves while everything but the position is the same.
struct Look {
    Matrix matrix;
    ColorTransform color;
    double pixelScale = 1;
    bool antialias = true;
    // Callers must change it with the content, or the old picture keeps showing.
    std::uint64_t stamp = 0;

    bool same(const Look& o) const {
        return matrix.a == o.matrix.a && matrix.b == o.matrix.b && matrix.c == o.matrix.c && matrix.d == o.matrix.d &&
               color == o.color && pixelScale == o.pixelScale && antialias == o.antialias && stamp == o.stamp;
    }
};

}  // namespace

struct PictureCache::Impl : PictureBudget::Entry {
    QImage image;
    QPoint origin;  // where the picture's top-left pixel goes for look.matrix
    std::optional<Look> look;
    std::optional<Look> lastShown;  // shown without a picture last time

    // Leaves lastShown alone, so after an eviction the next paint with the same look rebuilds the
    // picture at once.
    void dropPicture() override {
        image = QImage();
        look.reset();
    }
    void drop() {
        PictureBudget::instance().forget(*this);
        dropPicture();
    }
};

PictureCache::PictureCache() : _impl(std::make_unique<Impl>()) {}

PictureCache::~PictureCache() = default;

void PictureCache::clear() {
    _impl->drop();
    _impl->lastShown.reset();
}

void PictureCache::paint(const RenderContext& ctx, const Rectangle& bounds, std::uint64_t stamp,
                         const std::function<void(const RenderContext&)>& draw, int padding) {
    Impl& s = *_impl;
    const Matrix& m = ctx.matrix();
    if (ctx.nineSlice() || ctx.maskMode() || !m.isAffine()) {
        draw(ctx);
        return;
    }
    const Look look{m, ctx.colorTransform(), ctx.pixelScale(), ctx.antialias(), stamp};
    PictureBudget& budget = PictureBudget::instance();
    if (!s.look || !s.look->same(look)) {
        s.drop();
        if (!s.lastShown || !s.lastShown->same(look)) {
            s.lastShown = look;
            draw(ctx);
            return;
        }
        // Shown the same way twice: make the picture.
        const Rectangle b = m.transformRect(bounds);
        // With no padding, bounds from x 10.3 to 30.7 align to 10..31, and the margin of 2 makes
        // that 8..33, 25 pixels wide.
        const int margin = 2 + std::clamp(padding, 0, 256);
        const QRect r = QRectF(b.x, b.y, b.width, b.height).toAlignedRect().adjusted(-margin, -margin, margin, margin);
        // 2048 x 512 just passes; 2048 x 600 is drawn directly on each paint.
        if (r.width() > kMaxSide || r.height() > kMaxSide || static_cast<long>(r.width()) * r.height() > kMaxPixels ||
            r.isEmpty()) {
            draw(ctx);
            return;
        }
        QImage image(r.size(), QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) {
            draw(ctx);
            return;
        }
        // A new QImage starts with uninitialised pixels.
        image.fill(Qt::transparent);
        {
            // Scoped so that the painter ends before the image is drawn or moved.
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing, ctx.antialias());
            // Shifts r's top left to the image's pixel 0,0.
            RenderContext pc(p, m.concat(Matrix::translation(-r.x(), -r.y())), ctx.pixelScale());
            pc.setColorTransform(ctx.colorTransform());
            pc.setAntialias(ctx.antialias());
            draw(pc);
        }
        // Counted before it is stored; s was dropped above, so eviction hits only other pictures.
        if (!budget.keep(s, static_cast<std::size_t>(image.sizeInBytes()))) {
            // Too large to keep: put it down this once.
            QPainter& p = ctx.painter();
            p.resetTransform();
            p.drawImage(r.topLeft(), image);
            return;
        }
        s.image = std::move(image);
        s.origin = r.topLeft();
        s.look = look;
    } else {
        budget.touch(s);
    }
    QPainter& p = ctx.painter();
    // The picture already includes the matrix, so it is placed in surface pixels.
    p.resetTransform();
    // Measured from the matrix the picture was made with, so rounding doesn't add up over frames:
    // tx 10.25 then 13 shifts by 3 pixels.
    const QPoint shift(static_cast<int>(std::lround(m.tx - s.look->matrix.tx)),
                       static_cast<int>(std::lround(m.ty - s.look->matrix.ty)));
    p.drawImage(s.origin + shift, s.image);
}

}  // namespace qx
