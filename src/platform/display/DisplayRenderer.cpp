#include "platform/display/DisplayRenderer.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "platform/GuiRuntime.h"
#include "platform/PlatformWarnings.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/InlineDrawing.h"
#include "platform/display/PictureBudget.h"
#include "platform/display/QtComposition.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Stage.h"

namespace qx {

namespace {
// Where each object inside a layer was last drawn, in the layer's pixels: what a change of one
// of them can have touched.
using Places = std::unordered_map<const DisplayObject*, QRect>;
}  // namespace

namespace detail {
// The picture of a layer, as last drawn.
struct RenderCache : PictureBudget::Entry {
    QImage image;              // after its filters, before its mask; null once dropped
    QImage source;             // before its filters (kept with filters, to redraw parts)
    QPoint origin;             // where its top-left pixel went on the surface
    QRect full;                // the whole layer on the surface (image may hold only part)
    Matrix matrix;             // the object's transform to the surface when drawn
    ColorTransform color;      // the colour transform it was drawn with (opacity aside)
    double pixelScale = 1;
    bool antialias = true;
    std::uint64_t stamp = 0;   // the object's inner stamp when drawn
    Places places;

    void dropPicture() override {
        image = QImage();
        source = QImage();
        places.clear();
    }
    std::size_t bytes() const { return static_cast<std::size_t>(image.sizeInBytes() + source.sizeInBytes()); }
};
}  // namespace detail

struct DrawnPlaces::Impl {
    Places places;
};

DrawnPlaces::DrawnPlaces() : _impl(std::make_unique<Impl>()) {}
DrawnPlaces::~DrawnPlaces() = default;
void DrawnPlaces::clear() { _impl->places.clear(); }

namespace {

// Pictures beyond this size are drawn each time, clipped to what shows, instead of cached.
constexpr int kMaxCacheSide = 4096;
constexpr long kMaxCachePixels = 8L * 1024 * 1024;
// A changed part of a layer larger than this share of it is drawn with the rest.
constexpr double kMaxPartShare = 0.5;
// Past this many recorded places (objects come and go), a layer is drawn whole and recorded anew.
constexpr std::size_t kMaxPlaces = 4096;

struct Frame {
    explicit Frame(const RenderContext& c) : ctx(c) {}
    RenderContext ctx;
    QRect clip;                                   // the surface's pixels that can show: nothing outside is drawn
    bool inLayer = false;                         // drawing into a layer (not the window or a picture)
    Matrix rootToSurface;                         // the render root's coordinates to the surface's pixels
    const DisplayObject* root = nullptr;          // the object the drawing started from
    std::optional<RenderContext::NineSlice> nine;  // a stretch started at this object
    Places* places = nullptr;                     // where objects go, while drawing a kept layer
};

// Whole pixels holding r, kept within what pixel rectangles can hold.
QRect pixelsOf(const Rectangle& r, double pad = 0) {
    constexpr double kFar = 1 << 28;
    const double l = std::clamp(r.left() - pad, -kFar, kFar), t = std::clamp(r.top() - pad, -kFar, kFar);
    const double rt = std::clamp(r.right() + pad, -kFar, kFar), b = std::clamp(r.bottom() + pad, -kFar, kFar);
    if (!(rt >= l && b >= t)) return {};
    return QRectF(QPointF(l, t), QPointF(rt, b)).toAlignedRect();
}

// The pixels that o's tree may touch under placed, filters and line ends included; unknown
// (nullopt) when it is seen in perspective. Empty when nothing in it draws.
std::optional<QRect> surfaceExtent(const DisplayObject& o, const Matrix& placed, double ps) {
    const DisplayObject::Extent& e = o.extent();
    if (!e.any) return QRect();
    if (!placed.isAffine()) return std::nullopt;
    const double reach = std::min((e.reach + o.filterReach()) * ps, 1e6);
    // Two pixels of smoothing, and one of rounding for each effect.
    const double pad = std::ceil(reach) + 2 + e.rounding + static_cast<double>(o.appliedFilters().size());
    return pixelsOf(placed.transformRect(e.rect), pad);
}

// How far, in pixels, a pixel of o's filtered picture depends on the pixels around it.
int filterDependence(const DisplayObject& o, double ps) {
    double d = 0;
    for (const auto& f : o.appliedFilters()) d += std::ceil(std::max(0.0, f->reach()) * ps) + 1;
    return static_cast<int>(std::min(d, 1e6));
}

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
        if (f.ctx.matrix().isAffine()) f.clip &= pixelsOf(f.ctx.matrix().transformRect(r), 1);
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

// The transform from o's mask's coordinates to the surface; none when it cannot be placed.
std::optional<Matrix> maskToSurface(const DisplayObject& o, const Frame& f) {
    const DisplayObject& m = *o.mask();
    if (!m.parent()) return m.localMatrix().concat(f.ctx.matrix());
    auto inv = f.root->concatenatedMatrix().inverted();
    if (!inv) return std::nullopt;
    return m.concatenatedMatrix().concat(*inv).concat(f.rootToSurface);
}

// Limits a picture to the shape of o's mask.
void applyMask(const DisplayObject& o, const Frame& f, QImage& picture, const QPoint& origin) {
    const DisplayObject& m = *o.mask();
    const auto toSurface = maskToSurface(o, f);
    if (!toSurface) {
        picture.fill(Qt::transparent);
        return;
    }
    const Matrix shift = Matrix::translation(-origin.x(), -origin.y());
    QImage coverage(picture.size(), QImage::Format_ARGB32_Premultiplied);
    coverage.fill(Qt::transparent);
    {
        QPainter mp(&coverage);
        mp.setRenderHint(QPainter::Antialiasing, f.ctx.antialias());
        Frame mf(RenderContext(mp, toSurface->concat(shift), f.ctx.pixelScale()));
        mf.ctx.setMaskMode(true);
        mf.ctx.setAntialias(f.ctx.antialias());
        mf.clip = coverage.rect();
        mf.inLayer = true;
        mf.rootToSurface = f.rootToSurface.concat(shift);
        mf.root = f.root;
        renderBody(m, mf, true);
    }
    QPainter pp(&picture);
    pp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    pp.drawImage(0, 0, coverage);
}

// Draws o's content and children into a layer picture whose top-left pixel is at origin on
// f's surface, within clip (in the picture's pixels); records where objects go in places.
void drawLayerBody(const DisplayObject& o, const Frame& f, QImage& picture, const QPoint& origin, const QRect& clip,
                   Places* places) {
    QPainter lp(&picture);
    lp.setRenderHint(QPainter::Antialiasing, f.ctx.antialias());
    if (clip != picture.rect()) {
        // A part drawn anew: cleared, then drawn with everything that reaches into it.
        lp.setCompositionMode(QPainter::CompositionMode_Source);
        lp.fillRect(clip, Qt::transparent);
        lp.setCompositionMode(QPainter::CompositionMode_SourceOver);
        lp.setClipRect(clip);
    }
    const Matrix shift = Matrix::translation(-origin.x(), -origin.y());
    Frame lf(RenderContext(lp, f.ctx.matrix().concat(shift), f.ctx.pixelScale()));
    lf.ctx.setColorTransform(f.ctx.colorTransform().withoutAlphaMultiplier());
    lf.ctx.setAntialias(f.ctx.antialias());
    if (f.ctx.nineSlice()) lf.ctx.setNineSlice(f.ctx.nineSlice(), f.ctx.nineSliceMatrix());
    lf.clip = clip;
    lf.inLayer = true;
    lf.rootToSurface = f.rootToSurface.concat(shift);
    lf.root = f.root;
    lf.places = places;
    renderBody(o, lf, true);
}

// Runs o's filters over the part of filtered that a change of area (in the pictures' pixels)
// reaches, from the unfiltered source.
void filterPart(const DisplayObject& o, const QImage& source, QImage& filtered, const QRect& area, double ps) {
    const int d = filterDependence(o, ps);
    const QRect out = area.adjusted(-d, -d, d, d) & source.rect();
    const QRect in = out.adjusted(-d, -d, d, d) & source.rect();
    QImage part = source.copy(in);
    for (const auto& filter : o.appliedFilters()) {
        PixelBuffer pixels{reinterpret_cast<std::uint32_t*>(part.bits()), part.width(), part.height(),
                           static_cast<int>(part.bytesPerLine() / 4)};
        filter->apply(pixels, ps);
    }
    const QPoint at = out.topLeft() - in.topLeft();
    for (int y = 0; y < out.height(); ++y)
        std::memcpy(filtered.scanLine(out.y() + y) + out.x() * 4, part.constScanLine(at.y() + y) + at.x() * 4,
                    static_cast<std::size_t>(out.width()) * 4);
}

// Where only colour changed in a part of a layer whose filters only add colour under it, the
// filtered part is the new colour plus what the filters added before: filtered = source -
// before + filtered, channel by channel. False (nothing done) when the opacity changed or a
// filter works otherwise.
bool passColourThrough(const DisplayObject& o, const QImage& before, const QImage& source, QImage& filtered,
                       const QRect& area) {
    for (const auto& filter : o.appliedFilters())
        if (!filter->addsUnderOnly()) return false;
    for (int y = 0; y < area.height(); ++y) {
        const auto* was = reinterpret_cast<const std::uint32_t*>(before.constScanLine(y));
        const auto* now = reinterpret_cast<const std::uint32_t*>(source.constScanLine(area.y() + y)) + area.x();
        for (int x = 0; x < area.width(); ++x)
            if ((was[x] ^ now[x]) >> 24) return false;
    }
    for (int y = 0; y < area.height(); ++y) {
        const auto* was = reinterpret_cast<const std::uint32_t*>(before.constScanLine(y));
        const auto* now = reinterpret_cast<const std::uint32_t*>(source.constScanLine(area.y() + y)) + area.x();
        auto* out = reinterpret_cast<std::uint32_t*>(filtered.scanLine(area.y() + y)) + area.x();
        // What the filters added never carries from one channel into the next.
        for (int x = 0; x < area.width(); ++x) out[x] = now[x] + (out[x] - was[x]);
    }
    return true;
}

// Adds to dirty what changed in o's tree since the stamp, in the layer's pixels (toLayer: o's
// transform to them): for each changed object, where it was and where it is. False when that
// cannot be told from where objects were drawn.
bool collectChanges(const DisplayObject& o, std::uint64_t since, const Matrix& toLayer, double ps,
                    const Places& places, QRect& dirty) {
    const DisplayObjectContainer* c = o.asContainer();
    if (!c) return true;
    for (const auto& child : c->children()) {
        const DisplayObject& k = *child;
        if (k.shownStamp() <= since || k.isMask()) continue;
        if (!k.visible() && k.placementStamp() <= since) continue;  // hidden then and now
        if (k.scale9Grid()) return false;                            // stretched: no telling
        const Matrix m = k.localMatrix().concat(toLayer);
        bool whole = k.placementStamp() > since || k.contentStamp() > since || !k.appliedFilters().empty() ||
                     k.mask() || k.cacheAsBitmap() || k.blendMode() != BlendMode::Normal;
        if (!whole) {
            // Only something inside it changed: look there.
            const DisplayObjectContainer* kc = k.asContainer();
            const bool inside = kc && std::any_of(kc->children().begin(), kc->children().end(), [&](const auto& g) {
                                    return g->shownStamp() > since && !g->isMask();
                                });
            if (!inside) whole = true;
            else if (!collectChanges(k, since, m, ps, places, dirty)) return false;
        }
        if (whole) {
            const auto was = places.find(&k);
            const auto now = surfaceExtent(k, m, ps);
            if (was == places.end() || !now) return false;
            dirty |= was->second | *now;
        }
    }
    return true;
}

bool sameLook(const detail::RenderCache& c, const ColorTransform& color, double ps, bool aa, const Matrix& placed) {
    return c.color == color && c.pixelScale == ps && c.antialias == aa && sameShape(c.matrix, placed);
}

// Draws anew only what changed in o's kept layer, when that is a small part of it and o has not
// moved; false when it cannot.
bool redrawPart(const DisplayObject& o, const Frame& f, detail::RenderCache& c, const Matrix& placed,
                const QRect& full) {
    const double ps = f.ctx.pixelScale();
    if (c.image.isNull() || o.mask() || f.ctx.nineSlice() || placed != c.matrix || full != c.full ||
        c.origin != full.topLeft() || o.contentStamp() > c.stamp || c.places.size() > kMaxPlaces)
        return false;
    QRect dirty;
    const Matrix toLayer = placed.concat(Matrix::translation(-c.origin.x(), -c.origin.y()));
    if (!collectChanges(o, c.stamp, toLayer, ps, c.places, dirty)) return false;
    dirty &= c.image.rect();
    const bool filtered = !o.appliedFilters().empty();
    if (static_cast<double>(dirty.width()) * dirty.height() >
        kMaxPartShare * static_cast<double>(c.image.width()) * c.image.height())
        return false;
    PictureBudget& budget = PictureBudget::instance();
    // Not dropped while it is drawn into.
    budget.forget(c);
    if (!dirty.isEmpty()) {
        const QImage before = filtered ? c.source.copy(dirty) : QImage();
        drawLayerBody(o, f, filtered ? c.source : c.image, c.origin, dirty, &c.places);
        if (filtered && !passColourThrough(o, before, c.source, c.image, dirty))
            filterPart(o, c.source, c.image, dirty, ps);
    }
    c.stamp = o.innerStamp();
    return true;
}

// Draws o into a layer of its own (kept while nothing in it changes), applies its filters and
// mask, and composes the layer with its opacity and blend mode. placed: o's transform to the
// surface.
void renderLayered(const DisplayObject& o, Frame& f, const Matrix& placed) {
    const double ps = f.ctx.pixelScale();
    const bool aa = f.ctx.antialias();
    const ColorTransform ct = f.ctx.colorTransform();
    const double opacity = std::clamp(ct.alphaMultiplier, 0.0, 1.0);
    const ColorTransform inner = ct.withoutAlphaMultiplier();
    const BitmapFilter::Outset out = outsetOf(o, ps);
    const int dependence = filterDependence(o, ps);
    auto& slot = o.renderCache();
    const std::uint64_t stamp = o.innerStamp();
    PictureBudget& budget = PictureBudget::instance();

    // Under a mask only what the mask covers shows, and what the filters carry into it.
    std::optional<QRect> shown;
    if (o.mask()) {
        const auto toSurface = maskToSurface(o, f);
        const auto area = toSurface ? surfaceExtent(*o.mask(), *toSurface, ps) : std::optional<QRect>(QRect());
        if (area) {
            if (area->isEmpty()) return;
            shown = area->adjusted(-dependence, -dependence, dependence, dependence);
        }
    }

    QImage picture;
    QPoint origin;
    bool ready = false;
    if (slot && !slot->image.isNull() && sameLook(*slot, inner, ps, aa, placed)) {
        detail::RenderCache& c = *slot;
        const QPoint shift(static_cast<int>(std::lround(placed.tx - c.matrix.tx)),
                           static_cast<int>(std::lround(placed.ty - c.matrix.ty)));
        const QRect held(c.origin + shift, c.image.size());
        const QRect needed = shown ? (c.full.translated(shift) & *shown) : c.full.translated(shift);
        if (needed.isEmpty()) return;
        if (c.stamp == stamp && held.contains(needed)) {
            budget.touch(c);
            picture = c.image;
            origin = held.topLeft();
            ready = true;
        }
    }
    if (!ready) {
        QRectF b;
        bool any = false;
        addDrawnBounds(o, placed, ps, false, b, any);
        if (!any) {
            slot.reset();
            return;
        }
        const QRect full = b.toAlignedRect().adjusted(-out.left - 1, -out.top - 1, out.right + 1, out.bottom + 1);
        if (slot && sameLook(*slot, inner, ps, aa, placed) && redrawPart(o, f, *slot, placed, full)) {
            detail::RenderCache& c = *slot;
            picture = c.image;
            origin = c.origin;
            if (!budget.keep(c, c.bytes())) slot.reset();
        } else {
            QRect r = full;
            const bool cacheable = r.width() <= kMaxCacheSide && r.height() <= kMaxCacheSide &&
                                   static_cast<long>(r.width()) * r.height() <= kMaxCachePixels;
            if (!cacheable) r &= f.clip.adjusted(-dependence, -dependence, dependence, dependence);
            if (shown) r &= *shown;
            if (r.isEmpty()) return;
            picture = QImage(r.size(), QImage::Format_ARGB32_Premultiplied);
            if (picture.isNull()) {
                PlatformWarnings::warn("DisplayRenderer", "not enough memory for a layer; an object is not drawn");
                slot.reset();
                return;
            }
            picture.fill(Qt::transparent);
            auto cache = cacheable ? std::make_shared<detail::RenderCache>() : nullptr;
            drawLayerBody(o, f, picture, r.topLeft(), picture.rect(), cache ? &cache->places : nullptr);
            if (cache && !o.appliedFilters().empty()) cache->source = picture.copy();
            for (const auto& filter : o.appliedFilters()) {
                PixelBuffer pixels{reinterpret_cast<std::uint32_t*>(picture.bits()), picture.width(), picture.height(),
                                   static_cast<int>(picture.bytesPerLine() / 4)};
                filter->apply(pixels, ps);
            }
            origin = r.topLeft();
            if (cache) {
                cache->image = picture;
                cache->origin = origin;
                cache->full = full;
                cache->matrix = placed;
                cache->color = inner;
                cache->pixelScale = ps;
                cache->antialias = aa;
                cache->stamp = stamp;
                if (budget.keep(*cache, cache->bytes())) slot = std::move(cache);
                else slot.reset();
            } else {
                slot.reset();
            }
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

// Gives f the object's colour and alpha over its parent's; false when nothing of it can show.
bool applyColour(const DisplayObject& o, const Frame& parent, Frame& f) {
    ColorTransform own = o.colorTransform();
    own.alphaMultiplier *= o.alpha();
    f.ctx.setColorTransform(parent.ctx.colorTransform().concat(own));
    if (f.ctx.maskMode()) return true;
    const ColorTransform& ct = f.ctx.colorTransform();
    return ct.alphaMultiplier > 0 || ct.alphaOffset > 0;
}

void renderNode(const DisplayObject& o, const Frame& parent) {
    if (!o.visible() || o.isMask()) return;
    Frame f = parent;
    if (parent.ctx.nineSlice()) {
        if (!applyColour(o, parent, f)) return;
        // Inside a stretched object every point goes through the stretch.
        f.ctx.setNineSlice(parent.ctx.nineSlice(), o.localMatrix().concat(parent.ctx.nineSliceMatrix()));
        renderBody(o, f, false);
        return;
    }
    const Matrix placed = o.localMatrix().concat(parent.ctx.matrix());
    const auto& grid = o.scale9Grid();
    const bool stretch = grid && !o.is3D() && !o.scrollRect() && (o.scaleX() != 1 || o.scaleY() != 1) &&
                         grid->width > 0 && grid->height > 0;
    const auto reach = stretch ? std::nullopt : surfaceExtent(o, placed, parent.ctx.pixelScale());
    if (parent.places) {
        if (reach) (*parent.places)[&o] = *reach;
        else parent.places->erase(&o);  // no telling where it goes
    }
    // Nothing outside what can show is drawn.
    if (reach && !reach->intersects(parent.clip)) return;
    if (!applyColour(o, parent, f)) return;
    f.ctx.setMatrix(placed);
    if (stretch) {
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

namespace {

void renderRoot(const DisplayObject& root, RenderContext& ctx, Places* places) {
    const InlineDrawing inlineDrawing;
    const Stage* stage = root.asStage();
    if (stage && stage->quality() == "low") ctx.setAntialias(false);
    QPainter& p = ctx.painter();
    p.setRenderHint(QPainter::Antialiasing, ctx.antialias());
    Frame f(ctx);
    const QPaintDevice* device = p.device();
    f.clip = device ? QRect(0, 0, device->width(), device->height()) : QRect(0, 0, 1 << 15, 1 << 15);
    if (p.hasClipping()) f.clip &= p.transform().mapRect(p.clipBoundingRect()).toAlignedRect();
    f.rootToSurface = ctx.matrix();
    f.root = &root;
    f.places = places;
    renderBody(root, f, false);
    p.resetTransform();
}

}  // namespace

void DisplayRenderer::render(const DisplayObject& root, RenderContext& ctx) { renderRoot(root, ctx, nullptr); }

void DisplayRenderer::render(const DisplayObject& root, RenderContext& ctx, DrawnPlaces& places) {
    renderRoot(root, ctx, &places._impl->places);
}

std::optional<Rectangle> DisplayRenderer::changedArea(const DisplayObject& root, std::uint64_t since,
                                                      const Matrix& matrix, double pixelScale,
                                                      const DrawnPlaces& places) {
    if (root.innerStamp() <= since) return Rectangle();
    // A change of the root's own content (its children, a stage's colour) shows everywhere.
    const Places& drawn = places._impl->places;
    if (root.contentStamp() > since || drawn.size() > kMaxPlaces || !matrix.isAffine()) return std::nullopt;
    QRect dirty;
    if (!collectChanges(root, since, matrix, pixelScale, drawn, dirty)) return std::nullopt;
    if (dirty.isEmpty()) return Rectangle();
    return Rectangle{static_cast<double>(dirty.x()), static_cast<double>(dirty.y()), static_cast<double>(dirty.width()),
                     static_cast<double>(dirty.height())};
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
