#include "platform/display/DisplayRenderer.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/GuiRuntime.h"
#include "platform/PlatformWarnings.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/QtComposition.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Stage.h"

namespace qx {

namespace detail {
// The picture of a cached object, as last drawn.
struct RenderCache {
    QImage image;              // after its filters, before its mask
    QPoint origin;             // where its top-left pixel went on the surface
    Matrix matrix;             // the object's transform to the surface when drawn
    ColorTransform color;      // the colour transform it was drawn with (opacity aside)
    double pixelScale = 1;
    bool antialias = true;
    std::uint64_t stamp = 0;   // the newest change stamp in its tree when drawn
};
}  // namespace detail

namespace {

// Pictures beyond this size are drawn each time, clipped to what shows, instead of cached.
constexpr int kMaxCacheSide = 4096;
constexpr long kMaxCachePixels = 8L * 1024 * 1024;

struct Frame {
    explicit Frame(const RenderContext& c) : ctx(c) {}
    RenderContext ctx;
    QRect surface;                                // the surface's pixels
    bool inLayer = false;                         // drawing into a layer (not the window or a picture)
    Matrix rootToSurface;                         // the render root's coordinates to the surface's pixels
    const DisplayObject* root = nullptr;          // the object the drawing started from
    std::optional<RenderContext::NineSlice> nine;  // a stretch started at this object
};

BitmapFilter::Outset outsetOf(const DisplayObject& o, double ps) {
    BitmapFilter::Outset sum;
    for (const auto& f : o.appliedFilters()) {
        const BitmapFilter::Outset e = f->outset(ps);
        sum.left += e.left;
        sum.top += e.top;
        sum.right += e.right;
        sum.bottom += e.bottom;
    }
    return sum;
}

// The newest change in o's tree (o's own place and look aside: its picture does not hold them).
std::uint64_t subtreeStamp(const DisplayObject& o, bool top) {
    std::uint64_t s = o.contentStamp();
    if (!top) {
        s = std::max(s, o.placementStamp());
        if (o.mask()) s = std::max(s, subtreeStamp(*o.mask(), false));
    }
    if (const auto* c = o.asContainer())
        for (const auto& child : c->children()) s = std::max(s, subtreeStamp(*child, false));
    return s;
}

// Adds the surface extent of what o's tree draws under m (visible parts, filters included).
void addDrawnBounds(const DisplayObject& o, const Matrix& m, double ps, bool withOwnFilters, QRectF& acc, bool& any) {
    QRectF mine;
    bool has = false;
    auto add = [&](const Rectangle& r) {
        if (!(r.width > 0 || r.height > 0)) return;
        const QRectF q(r.x, r.y, r.width, r.height);
        mine = has ? mine.united(q) : q;
        has = true;
    };
    if (o.scrollRect()) {
        add(m.transformRect(*o.scrollRect()));
    } else {
        const Rectangle own = o.contentBounds(true);
        if (own.width > 0 || own.height > 0) add(m.transformRect(own));
        if (const auto* c = o.asContainer())
            for (const auto& child : c->children())
                if (child->visible() && !child->isMask())
                    addDrawnBounds(*child, child->localMatrix().concat(m), ps, true, mine, has);
    }
    if (!has) return;
    if (withOwnFilters) {
        const BitmapFilter::Outset e = outsetOf(o, ps);
        mine.adjust(-e.left, -e.top, e.right, e.bottom);
    }
    acc = any ? acc.united(mine) : mine;
    any = true;
}

bool sameShape(const Matrix& a, const Matrix& b) {
    const bool linear = a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.u == b.u && a.v == b.v && a.w == b.w;
    return linear && (a.isAffine() || (a.tx == b.tx && a.ty == b.ty));
}

bool needsLayer(const DisplayObject& o, const Frame& f) {
    if (f.ctx.maskMode()) return false;
    return !o.appliedFilters().empty() || o.mask() || o.cacheAsBitmap() || o.blendMode() != BlendMode::Normal;
}

void renderNode(const DisplayObject& o, const Frame& parent);

// Draws o's content, then its children, inside its scroll window.
void renderBody(const DisplayObject& o, Frame& f, bool clip) {
    const bool clipped = clip && o.scrollRect() && !f.ctx.nineSlice();
    QPainter* p = nullptr;
    if (clipped) {
        p = &f.ctx.painter();
        p->save();
        const Rectangle& r = *o.scrollRect();
        p->setClipRect(QRectF(r.x, r.y, r.width, r.height), Qt::IntersectClip);
    }
    o.renderContent(f.ctx);
    if (const auto* c = o.asContainer()) {
        // Indexes, not iterators: a content hook may change the list.
        for (std::size_t i = 0; i < c->children().size(); ++i) {
            const DisplayObjectPtr child = c->children()[i];
            renderNode(*child, f);
        }
    }
    if (p) p->restore();
}

// Limits a picture to the shape of o's mask.
void applyMask(const DisplayObject& o, const Frame& f, QImage& picture, const QPoint& origin) {
    const DisplayObject& m = *o.mask();
    Matrix toSurface;
    if (m.parent()) {
        auto inv = f.root->concatenatedMatrix().inverted();
        if (!inv) {
            picture.fill(Qt::transparent);
            return;
        }
        toSurface = m.concatenatedMatrix().concat(*inv).concat(f.rootToSurface);
    } else {
        toSurface = m.localMatrix().concat(f.ctx.matrix());
    }
    const Matrix shift = Matrix::translation(-origin.x(), -origin.y());
    QImage coverage(picture.size(), QImage::Format_ARGB32_Premultiplied);
    coverage.fill(Qt::transparent);
    {
        QPainter mp(&coverage);
        mp.setRenderHint(QPainter::Antialiasing, f.ctx.antialias());
        Frame mf(RenderContext(mp, toSurface.concat(shift), f.ctx.pixelScale()));
        mf.ctx.setMaskMode(true);
        mf.ctx.setAntialias(f.ctx.antialias());
        mf.surface = coverage.rect();
        mf.inLayer = true;
        mf.rootToSurface = f.rootToSurface.concat(shift);
        mf.root = f.root;
        renderBody(m, mf, true);
    }
    QPainter pp(&picture);
    pp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    pp.drawImage(0, 0, coverage);
}

// Draws o into a layer of its own (cached when it may be), applies its filters and mask, and
// composes the layer with its opacity and blend mode. placed: o's transform to the surface.
void renderLayered(const DisplayObject& o, Frame& f, const Matrix& placed) {
    const double ps = f.ctx.pixelScale();
    const bool aa = f.ctx.antialias();
    const ColorTransform ct = f.ctx.colorTransform();
    const double opacity = std::clamp(ct.alphaMultiplier, 0.0, 1.0);
    const ColorTransform inner = ct.withoutAlphaMultiplier();
    const BitmapFilter::Outset out = outsetOf(o, ps);
    // Every layer is kept: it is drawn again only when something in it changes.
    bool cacheable = true;
    auto& slot = o.renderCache();
    const std::uint64_t stamp = subtreeStamp(o, true);

    QImage picture;
    QPoint origin;
    bool reused = false;
    if (cacheable && slot) {
        const detail::RenderCache& c = *slot;
        if (c.stamp == stamp && c.color == inner && c.pixelScale == ps && c.antialias == aa && sameShape(c.matrix, placed)) {
            const double dx = placed.tx - c.matrix.tx, dy = placed.ty - c.matrix.ty;
            origin = c.origin + QPoint(static_cast<int>(std::lround(dx)), static_cast<int>(std::lround(dy)));
            picture = c.image;
            reused = true;
        }
    }
    if (!reused) {
        QRectF b;
        bool any = false;
        addDrawnBounds(o, placed, ps, false, b, any);
        if (!any) {
            slot.reset();
            return;
        }
        QRect r = b.toAlignedRect().adjusted(-out.left - 1, -out.top - 1, out.right + 1, out.bottom + 1);
        const int reach = std::max({out.left, out.top, out.right, out.bottom}) + 1;
        const QRect visible = f.surface.adjusted(-reach, -reach, reach, reach);
        if (r.width() > kMaxCacheSide || r.height() > kMaxCacheSide ||
            static_cast<long>(r.width()) * r.height() > kMaxCachePixels)
            cacheable = false;
        if (!cacheable) r = r.intersected(visible);
        if (r.isEmpty()) {
            slot.reset();
            return;
        }
        picture = QImage(r.size(), QImage::Format_ARGB32_Premultiplied);
        if (picture.isNull()) {
            PlatformWarnings::warn("DisplayRenderer", "not enough memory for a layer; an object is not drawn");
            slot.reset();
            return;
        }
        picture.fill(Qt::transparent);
        {
            QPainter lp(&picture);
            lp.setRenderHint(QPainter::Antialiasing, aa);
            const Matrix shift = Matrix::translation(-r.x(), -r.y());
            Frame lf(RenderContext(lp, f.ctx.matrix().concat(shift), ps));
            lf.ctx.setColorTransform(inner);
            lf.ctx.setAntialias(aa);
            if (f.ctx.nineSlice()) lf.ctx.setNineSlice(f.ctx.nineSlice(), f.ctx.nineSliceMatrix());
            lf.surface = QRect(QPoint(0, 0), r.size());
            lf.inLayer = true;
            lf.rootToSurface = f.rootToSurface.concat(shift);
            lf.root = f.root;
            renderBody(o, lf, true);
        }
        for (const auto& filter : o.appliedFilters()) {
            PixelBuffer pixels{reinterpret_cast<std::uint32_t*>(picture.bits()), picture.width(), picture.height(),
                               static_cast<int>(picture.bytesPerLine() / 4)};
            filter->apply(pixels, ps);
        }
        origin = r.topLeft();
        if (cacheable) {
            auto cache = std::make_shared<detail::RenderCache>();
            cache->image = picture;
            cache->origin = origin;
            cache->matrix = placed;
            cache->color = inner;
            cache->pixelScale = ps;
            cache->antialias = aa;
            cache->stamp = stamp;
            slot = std::move(cache);
        } else {
            slot.reset();
        }
    }
    // Writing to a picture shared with the cache copies it first.
    if (o.mask()) applyMask(o, f, picture, origin);
    QPainter& p = f.ctx.painter();
    p.save();
    p.resetTransform();
    p.setOpacity(p.opacity() * opacity);
    p.setCompositionMode(qtComposition(o.blendMode(), f.inLayer));
    p.drawImage(origin, picture);
    p.restore();
}

void renderNode(const DisplayObject& o, const Frame& parent) {
    if (!o.visible() || o.isMask()) return;
    Frame f = parent;
    ColorTransform own = o.colorTransform();
    own.alphaMultiplier *= o.alpha();
    f.ctx.setColorTransform(parent.ctx.colorTransform().concat(own));
    if (!f.ctx.maskMode()) {
        const ColorTransform& ct = f.ctx.colorTransform();
        if (ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0) return;
    }
    if (parent.ctx.nineSlice()) {
        // Inside a stretched object every point goes through the stretch.
        f.ctx.setNineSlice(parent.ctx.nineSlice(), o.localMatrix().concat(parent.ctx.nineSliceMatrix()));
        renderBody(o, f, false);
        return;
    }
    const Matrix placed = o.localMatrix().concat(parent.ctx.matrix());
    f.ctx.setMatrix(placed);
    const auto& grid = o.scale9Grid();
    if (grid && !o.is3D() && !o.scrollRect() && (o.scaleX() != 1 || o.scaleY() != 1) && grid->width > 0 &&
        grid->height > 0) {
        const Rectangle bounds = o.getBounds(&o);
        if (!bounds.isEmpty()) {
            f.nine = RenderContext::NineSlice{bounds, *grid, o.scaleX(), o.scaleY()};
            const Matrix turn = Matrix::rotation(o.rotation() * 3.14159265358979323846 / 180.0);
            f.ctx.setMatrix(turn.concat(Matrix::translation(o.x(), o.y())).concat(parent.ctx.matrix()));
            f.ctx.setNineSlice(&*f.nine, Matrix());
        }
    }
    if (needsLayer(o, f)) renderLayered(o, f, placed);
    else renderBody(o, f, true);
}

}  // namespace

void DisplayRenderer::render(const DisplayObject& root, RenderContext& ctx) {
    const Stage* stage = root.asStage();
    if (stage && stage->quality() == "low") ctx.setAntialias(false);
    QPainter& p = ctx.painter();
    p.setRenderHint(QPainter::Antialiasing, ctx.antialias());
    Frame f(ctx);
    const QPaintDevice* device = p.device();
    f.surface = device ? QRect(0, 0, device->width(), device->height()) : QRect(0, 0, 1 << 15, 1 << 15);
    f.rootToSurface = ctx.matrix();
    f.root = &root;
    renderBody(root, f, false);
    p.resetTransform();
}

BitmapDataPtr DisplayRenderer::renderToBitmap(const DisplayObject& root, int width, int height, double scale) {
    if (width <= 0 || height <= 0 || !std::isfinite(scale) || scale <= 0) {
        PlatformWarnings::warn("DisplayRenderer", "a picture needs a size of at least 1 x 1 and a scale above 0");
        return nullptr;
    }
    GuiRuntime::ensure();
    auto data = std::make_shared<BitmapData>(width, height, true, 0);
    if (data->width() == 0) return nullptr;
    data->draw(root, Matrix::scaling(scale, scale), nullptr, BlendMode::Normal, nullptr, true);
    return data;
}

bool DisplayRenderer::renderToPng(const DisplayObject& root, int width, int height, const std::string& path,
                                  double scale) {
    auto data = renderToBitmap(root, width, height, scale);
    return data && data->savePng(path);
}

}  // namespace qx
