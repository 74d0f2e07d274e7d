/*
 * Records vector drawing commands as painter paths and later paints, measures and hit-tests them.
 * Drawing calls add to an open fill and an open line at once; closing a fill moves its region and
 * then its lines into the finished items, so outlines lie over their fill. forEach() visits
 * finished and open parts alike, so a drawing can be painted before endFill(). Visible changes go
 * through touch(), which renews the stamp that the cached bounds and the choice of painting by
 * picture depend on. Brushes and line outlines are cached in the items instead and dropped by
 * changed().
 */
#include "platform/display/Graphics.h"

#include <QBrush>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "platform/PlatformWarnings.h"
#include "platform/display/ChangeStamp.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/PictureCache.h"
#include "platform/display/RenderContext.h"

namespace qx {

namespace {

constexpr double kGradientHalf = 819.2;  // half the side of the gradient box

// A plain fill uses color and alpha; a gradient uses the three lists, read by the same index, so
// they must have equal lengths. beginGradientFill() cuts them to the shortest.
struct FillStyle {
    bool gradient = false;
    std::uint32_t color = 0;
    double alpha = 1;
    GradientType type = GradientType::Linear;
    std::vector<std::uint32_t> colors;
    std::vector<double> alphas;
    std::vector<double> ratios;
    Matrix matrix;
    SpreadMethod spread = SpreadMethod::Pad;
    double focal = 0;
};

struct LineStyle {
    double thickness = 0;
    std::uint32_t color = 0;
    double alpha = 1;
    LineScaleMode scaleMode = LineScaleMode::Normal;
    CapsStyle caps = CapsStyle::Round;
    JointStyle joints = JointStyle::Round;
    double miterLimit = 3;
};

// One filled region or one line, as drawn.
struct Item {
    bool isLine = false;
    FillStyle fill;
    LineStyle line;
    QPainterPath path;
    // A fill made of exactly one rectangle is drawn with the painter's fast rectangle fill.
    int rectCount = 0;
    // True for an item without shapes as well, so the fast rectangle path also asks for rectCount
    // == 1.
    bool onlyRects = true;
    QRectF rect;
    // Caches: the brush for one colour transform, the outline of a line for hit tests.
    mutable std::optional<QBrush> brush;
    // Together with brushMask this is the key of the cached brush; drawItems() rebuilds the brush
    // when either differs from the context.
    mutable ColorTransform brushColor;
    mutable bool brushMask = false;
    mutable std::optional<QPainterPath> outline;

    // With the odd-even rule, a second shape inside the first within one fill cuts a hole.
    Item() { path.setFillRule(Qt::OddEvenFill); }
    bool isEmpty() const { return path.isEmpty(); }
    // Has to follow each edit of the path, or hitTest() would go on using the old line outline.
    void changed() {
        brush.reset();
        outline.reset();
    }
};

bool finite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Values go in row by row: u, v and w form the projective column, and tx, ty stand in the last
// row.
QTransform toQt(const Matrix& m) { return QTransform(m.a, m.b, m.u, m.c, m.d, m.v, m.tx, m.ty, m.w); }

// A mask ignores both alpha and the colour transform, so a half-transparent fill still masks at
// full opacity. Otherwise alpha 0.5 becomes 128, goes into the top byte, and the transform is
// applied to the whole ARGB value.
QColor colorOf(std::uint32_t rgb, double alpha, const ColorTransform& ct, bool mask) {
    if (mask) return QColor::fromRgba(0xFF000000u | rgb);
    const auto a = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    return QColor::fromRgba(ct.apply((a << 24) | (rgb & 0xFFFFFF)));
}

// A thickness of 0 gives Qt's one-pixel pen. With scale mode None the pen is cosmetic, so its
// width is in device pixels and ignores the painter's transform: thickness 2 at pixel scale 2 is 4
// pixels wide however the object is scaled.
QPen penOf(const LineStyle& s, const QBrush& brush, const RenderContext& ctx, double extraScale) {
    QPen pen(brush, s.thickness * extraScale);
    if (s.thickness <= 0) {
        pen.setWidthF(0);  // a hairline: one pixel whatever the scale
    } else if (s.scaleMode == LineScaleMode::None) {
        pen.setWidthF(s.thickness * ctx.pixelScale());
        pen.setCosmetic(true);
    }
    switch (s.caps) {
        case CapsStyle::None: pen.setCapStyle(Qt::FlatCap); break;
        case CapsStyle::Round: pen.setCapStyle(Qt::RoundCap); break;
        case CapsStyle::Square: pen.setCapStyle(Qt::SquareCap); break;
    }
    switch (s.joints) {
        case JointStyle::Round: pen.setJoinStyle(Qt::RoundJoin); break;
        case JointStyle::Bevel: pen.setJoinStyle(Qt::BevelJoin); break;
        case JointStyle::Miter:
            pen.setJoinStyle(Qt::MiterJoin);
            pen.setMiterLimit(std::max(1.0, s.miterLimit));
            break;
    }
    return pen;
}

QBrush makeBrush(const FillStyle& f, const ColorTransform& ct, bool mask) {
    if (!f.gradient) return QBrush(colorOf(f.color, f.alpha, ct, mask));
    QGradientStops stops;
    for (std::size_t i = 0; i < f.colors.size(); ++i)
        stops.push_back({std::clamp(f.ratios[i], 0.0, 255.0) / 255.0, colorOf(f.colors[i], f.alphas[i], ct, mask)});
    // Ratios may come in any order, while gradient stops must ascend; the stable sort keeps equal
    // ratios in the order given.
    std::stable_sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const QGradient::Spread spread = f.spread == SpreadMethod::Reflect  ? QGradient::ReflectSpread
                                     : f.spread == SpreadMethod::Repeat ? QGradient::RepeatSpread
                                                                        : QGradient::PadSpread;
    QBrush brush;
    if (f.type == GradientType::Linear) {
        QLinearGradient g(-kGradientHalf, 0, kGradientHalf, 0);
        g.setStops(stops);
        g.setSpread(spread);
        brush = QBrush(g);
    } else {
        // The focal point slides along the x axis of the box: 0.5 puts it at 409.6, and 1 or -1 on
        // the circle's edge.
        QRadialGradient g(QPointF(0, 0), kGradientHalf, QPointF(std::clamp(f.focal, -1.0, 1.0) * kGradientHalf, 0));
        g.setStops(stops);
        g.setSpread(spread);
        brush = QBrush(g);
    }
    brush.setTransform(toQt(f.matrix));
    return brush;
}

// The path with every point moved by the context's nine-slice stretch.
QPainterPath stretched(const QPainterPath& path, const RenderContext& ctx) {
    // End points and control points are moved one by one and nothing is split, so a straight
    // segment crossing a slice border stays straight. The fill rule is copied to keep holes open.
    QPainterPath out;
    out.setFillRule(path.fillRule());
    const int n = path.elementCount();
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const Point p = ctx.mapPoint({e.x, e.y});
        if (e.isMoveTo()) {
            out.moveTo(p.x, p.y);
        } else if (e.isLineTo()) {
            out.lineTo(p.x, p.y);
        } else if (e.isCurveTo() && i + 2 < n) {
            // Qt stores a cubic as three elements, the first control point and two data elements,
            // so the three are read together and the loop skips the extra two.
            const QPainterPath::Element e1 = path.elementAt(i + 1), e2 = path.elementAt(i + 2);
            const Point p1 = ctx.mapPoint({e1.x, e1.y}), p2 = ctx.mapPoint({e2.x, e2.y});
            out.cubicTo(p.x, p.y, p1.x, p1.y, p2.x, p2.y);
            i += 2;
        }
    }
    return out;
}

void warn(const std::string& message) { PlatformWarnings::warn("Graphics", message); }

}  // namespace

// The recorded drawing and its caches. A shape goes to fill and line separately, each with its own
// path, because the two are painted with different styles and closed at different moments.
struct Graphics::Impl {
    std::vector<Item> items;         // finished regions and lines, in drawing order
    std::optional<Item> fill;        // the open fill
    std::vector<Item> pendingLines;  // lines finished while the fill is open
    std::optional<LineStyle> lineStyle;
    Item line;                       // the open line
    QPointF pen{0, 0};
    // Where the current outline of the fill began; endFill() draws the closing line to this point.
    QPointF subpathStart{0, 0};
    // Names the current state of the drawing. Caches store the stamp they were computed for and
    // are stale once it differs.
    std::uint64_t stamp = detail::nextChangeStamp();
    std::function<void()> changed;

    mutable std::uint64_t boundsStamp = 0;
    mutable QRectF fillBounds, lineBounds;
    mutable double scaledOverhang = 0;  // beyond lineBounds, in local units
    mutable double unscaledReach = 0;   // lines that keep their thickness, in units

    // The drawing kept as a picture when it is slow to fill.
    mutable PictureCache picture;
    mutable std::uint64_t worthStamp = 0;
    mutable bool worth = false;

    void drawItems(QPainter& painter, const RenderContext& ctx) const;
    bool worthPicture() const;
    Rectangle bounds(bool includeLines) const {
        updateBounds();
        // A rectangle with neither width nor height becomes a default Rectangle, so the position
        // of a single point is lost.
        const QRectF& r = includeLines ? lineBounds : fillBounds;
        return r.isNull() ? Rectangle{} : Rectangle{r.x(), r.y(), r.width(), r.height()};
    }

    // The stamp is renewed before the callback, so a listener that asks for bounds at once gets
    // fresh ones.
    void touch() {
        stamp = detail::nextChangeStamp();
        if (changed) changed();
    }

    // Visits in painting order: finished items, the open fill, the lines finished over it, then
    // the open line. Empty items are left out here and when items are stored, which isEmpty()
    // relies on.
    template <class Fn>
    void forEach(Fn&& fn) const {
        for (const Item& i : items) fn(i);
        if (fill && !fill->isEmpty()) fn(*fill);
        for (const Item& i : pendingLines) fn(i);
        if (!line.isEmpty()) fn(line);
    }

    // While a fill is open the line waits in pendingLines, since the fill's region has not been
    // stored yet and must come before it. The new line takes over the current style, so drawing
    // can go on.
    void finishLine() {
        if (line.isEmpty()) return;
        (fill ? pendingLines : items).push_back(std::move(line));
        line = Item();
        line.isLine = true;
        if (lineStyle) line.line = *lineStyle;
    }

    // Closes the open fill: its region, then the lines drawn while it was open.
    void finishFill() {
        if (!fill) {
            finishLine();
            return;
        }
        if (!fill->isEmpty()) items.push_back(std::move(*fill));
        // The fill must be reset before finishLine() runs, otherwise the open line would go to
        // pendingLines and not into items. Waiting lines are stored first because they were drawn
        // earlier than the open one.
        fill.reset();
        for (Item& l : pendingLines) items.push_back(std::move(l));
        pendingLines.clear();
        finishLine();
    }

    // Starts a sub-path at the pen in path unless it already ends there.
    void follow(QPainterPath& path) {
        // Going on without a moveTo keeps consecutive segments in one sub-path, so they meet in
        // joints and not in two caps.
        if (path.elementCount() == 0 || path.currentPosition() != pen) path.moveTo(pen);
    }

    // Adds a segment to the open fill and line through add(path).
    template <class Fn>
    void segment(Fn&& add) {
        if (fill) {
            // Must come before follow(), which moves the path to the pen and would make this test
            // false. It covers a fill begun without a moveTo().
            if (fill->path.elementCount() == 0 || fill->path.currentPosition() != pen) subpathStart = pen;
            follow(fill->path);
            add(fill->path);
            fill->onlyRects = false;
            fill->changed();
        }
        if (lineStyle) {
            follow(line.path);
            add(line.path);
            line.changed();
        }
        touch();
    }

    // Adds a closed shape to the open fill and line.
    template <class Fn>
    void shape(Fn&& add, std::optional<QRectF> rect = std::nullopt) {
        if (fill) {
            add(fill->path);
            // Only the latest rectangle is kept, which is enough because rect is read just when
            // rectCount is 1. A segment or another shape turns onlyRects off for the rest of this
            // fill.
            if (rect && fill->onlyRects) {
                ++fill->rectCount;
                fill->rect = *rect;
            } else {
                fill->onlyRects = false;
            }
            fill->changed();
        }
        if (lineStyle) {
            add(line.path);
            line.changed();
        }
        touch();
    }

    // Recomputes both boxes and the two line margins in one pass, unless they already belong to
    // the current stamp.
    void updateBounds() const {
        if (boundsStamp == stamp) return;
        fillBounds = lineBounds = QRectF();
        scaledOverhang = unscaledReach = 0;
        bool anyFill = false, anyLine = false;
        forEach([&](const Item& i) {
            // The tight box of the curves themselves, not of their control points.
            const QRectF r = i.path.boundingRect();
            if (i.isLine) {
                // Miter joints reach miterLimit half-widths out, square caps and hit outlines
                // (at least one unit wide) a little more than one.
                const double corner = std::max(1.5, i.line.joints == JointStyle::Miter ? i.line.miterLimit : 0.0);
                const double width = std::max(i.line.thickness, 1.0);
                if (i.line.scaleMode == LineScaleMode::None)
                    unscaledReach = std::max(unscaledReach, width / 2 * corner);
                // Holds what lies beyond the half thickness already added to lineBounds. For a
                // miter line of thickness 4 and limit 3, corners reach 4 / 2 * 3 = 6; lineBounds
                // takes 2 of that and 4 remain here. A round hairline gets 0.75, as it counts as
                // one unit wide.
                scaledOverhang = std::max(scaledOverhang, width / 2 * corner - i.line.thickness / 2);
                const double half = std::max(i.line.thickness, 0.0) / 2;
                const QRectF g = r.adjusted(-half, -half, half, half);
                lineBounds = anyLine ? lineBounds.united(g) : g;
                anyLine = true;
            }
            // Lines count in the extent without their thickness too.
            fillBounds = anyFill ? fillBounds.united(r) : r;
            anyFill = true;
        });
        // Joining the fills in makes lineBounds the box of the entire drawing, not of the lines
        // alone.
        if (anyLine) lineBounds = lineBounds.united(fillBounds);
        else lineBounds = fillBounds;
        boundsStamp = stamp;
    }
};

// A default Item is a fill, so the open line has to be marked; the same goes for each place that
// replaces it with a new Item.
Graphics::Graphics(std::function<void()> changed) : _impl(std::make_unique<Impl>()) {
    _impl->line.isLine = true;
    _impl->changed = std::move(changed);
}

Graphics::~Graphics() = default;

// Starting from a new Impl also drops the line style, the pen position and the cached picture.
// Only the callback is carried over, and it is told of the change through the new state.
void Graphics::clear() {
    auto changed = std::move(_impl->changed);
    _impl = std::make_unique<Impl>();
    _impl->line.isLine = true;
    _impl->changed = std::move(changed);
    _impl->touch();
}

// Open fill, open line and pen are copied too, so drawing can continue in the copy. This object
// keeps its own callback and takes a new stamp; bounds and picture are not copied and get computed
// again when needed.
void Graphics::copyFrom(const Graphics& other) {
    if (&other == this) return;
    auto copy = std::make_unique<Impl>();
    const Impl& o = *other._impl;
    copy->items = o.items;
    copy->fill = o.fill;
    copy->pendingLines = o.pendingLines;
    copy->lineStyle = o.lineStyle;
    copy->line = o.line;
    copy->pen = o.pen;
    copy->subpathStart = o.subpathStart;
    copy->changed = std::move(_impl->changed);
    _impl = std::move(copy);
    _impl->touch();
}

// An earlier fill still open is closed first. Bits above the 24 colour bits are dropped, and an
// alpha that is not finite counts as 1. The pen stays where it was, so a following lineTo() starts
// there.
void Graphics::beginFill(std::uint32_t color, double alpha) {
    _impl->finishFill();
    Item item;
    item.fill.color = color & 0xFFFFFF;
    item.fill.alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0;
    _impl->fill = std::move(item);
    _impl->touch();
}

void Graphics::beginGradientFill(GradientType type, const std::vector<std::uint32_t>& colors,
                                 const std::vector<double>& alphas, const std::vector<double>& ratios,
                                 const Matrix& matrix, SpreadMethod spread, double focalPointRatio) {
    // Runs before the lists are checked: after an ignored call no fill is open, and shapes drawn
    // next get lines only.
    _impl->finishFill();
    // With 3 colours, 2 alphas and 3 ratios, the first 2 of each are used and a warning is given.
    const std::size_t n = std::min({colors.size(), alphas.size(), ratios.size()});
    if (n == 0) {
        warn("beginGradientFill needs at least one colour with its alpha and ratio; the fill is ignored");
        return;
    }
    if (colors.size() != alphas.size() || colors.size() != ratios.size())
        warn("beginGradientFill: " + std::to_string(colors.size()) + " colours, " + std::to_string(alphas.size()) +
             " alphas and " + std::to_string(ratios.size()) + " ratios; using the first " + std::to_string(n));
    Item item;
    FillStyle& f = item.fill;
    f.gradient = true;
    f.type = type;
    f.colors.assign(colors.begin(), colors.begin() + static_cast<long>(n));
    for (std::size_t i = 0; i < n; ++i) {
        f.alphas.push_back(std::isfinite(alphas[i]) ? std::clamp(alphas[i], 0.0, 1.0) : 1.0);
        f.ratios.push_back(std::isfinite(ratios[i]) ? std::clamp(ratios[i], 0.0, 255.0) : 0.0);
    }
    f.matrix = matrix;
    f.spread = spread;
    f.focal = std::isfinite(focalPointRatio) ? std::clamp(focalPointRatio, -1.0, 1.0) : 0.0;
    _impl->fill = std::move(item);
    _impl->touch();
}

// Painting closes a filled region by itself, but a line stays open. After (0, 0), (10, 0), (10,
// 10) the line gets a last segment back to (0, 0). Shapes such as circles leave the pen at
// subpathStart and need none.
void Graphics::endFill() {
    Impl& s = *_impl;
    // A line that was drawing the fill's outline closes it too.
    if (s.fill && s.lineStyle && !s.fill->path.isEmpty() && !s.fill->onlyRects && s.pen != s.subpathStart &&
        !s.line.isEmpty() && s.line.path.currentPosition() == s.pen) {
        s.line.path.lineTo(s.subpathStart);
        s.line.changed();
        s.pen = s.subpathStart;
    }
    s.finishFill();
    s.touch();
}

void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha, LineScaleMode scaleMode, CapsStyle caps,
                         JointStyle joints, double miterLimit) {
    Impl& s = *_impl;
    // Stores the previous line while its own style is still in force, so a new style affects later
    // segments only.
    s.finishLine();
    // NaN switches lines off, while 0 asks for a hairline; an infinite thickness is taken as 0
    // too.
    if (std::isnan(thickness)) {
        s.lineStyle.reset();
    } else {
        LineStyle l;
        l.thickness = std::isfinite(thickness) ? std::clamp(thickness, 0.0, 255.0) : 0.0;
        l.color = color & 0xFFFFFF;
        l.alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0;
        l.scaleMode = scaleMode;
        l.caps = caps;
        l.joints = joints;
        l.miterLimit = std::isfinite(miterLimit) ? miterLimit : 3;
        s.lineStyle = l;
    }
    // Needed although finishLine() renews the line, because that call returns early on an empty
    // line and would leave the old style in it.
    s.line = Item();
    s.line.isLine = true;
    if (s.lineStyle) s.line.line = *s.lineStyle;
    s.touch();
}

// Adds nothing to the paths and renews no stamp; the sub-path is started by follow() once a
// segment is drawn.
void Graphics::moveTo(double x, double y) {
    if (!finite({x, y})) return warn("moveTo with a coordinate that is not a number; ignored");
    _impl->pen = QPointF(x, y);
    _impl->subpathStart = _impl->pen;
}

void Graphics::lineTo(double x, double y) {
    if (!finite({x, y})) return warn("lineTo with a coordinate that is not a number; ignored");
    _impl->segment([&](QPainterPath& p) { p.lineTo(x, y); });
    // The pen moves after segment(), which takes the old pen position as the start of the segment.
    _impl->pen = QPointF(x, y);
}

void Graphics::curveTo(double cx, double cy, double ax, double ay) {
    if (!finite({cx, cy, ax, ay})) return warn("curveTo with a coordinate that is not a number; ignored");
    // QPainterPath turns the quadratic curve into a cubic, so stretched() has just one kind of
    // curve to handle.
    _impl->segment([&](QPainterPath& p) { p.quadTo(cx, cy, ax, ay); });
    _impl->pen = QPointF(ax, ay);
}

void Graphics::drawRect(double x, double y, double width, double height) {
    if (!finite({x, y, width, height})) return warn("drawRect with a value that is not a number; ignored");
    const QRectF r(x, y, width, height);
    // Normalised for the fast fill and the hit test: x 20 with width -10 covers 10 to 20. The path
    // keeps the rectangle as given.
    _impl->shape([&](QPainterPath& p) { p.addRect(r); }, r.normalized());
    _impl->pen = _impl->subpathStart = QPointF(x, y);
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight) {
    // Must precede the finite check, as NaN here means "same as the width" and is not an error.
    if (std::isnan(ellipseHeight)) ellipseHeight = ellipseWidth;
    if (!finite({x, y, width, height, ellipseWidth, ellipseHeight}))
        return warn("drawRoundRect with a value that is not a number; ignored");
    const QRectF r = QRectF(x, y, width, height).normalized();
    // The ellipse sizes are diameters, so 10 gives a radius of 5, cut to half the rectangle's
    // side: 3 when it is 6 wide. A zero radius falls back to drawRect(), which can use the fast
    // fill.
    const double rx = std::min(std::abs(ellipseWidth) / 2, r.width() / 2);
    const double ry = std::min(std::abs(ellipseHeight) / 2, r.height() / 2);
    if (rx <= 0 || ry <= 0) return drawRect(x, y, width, height);
    _impl->shape([&](QPainterPath& p) { p.addRoundedRect(r, rx, ry); });
    _impl->pen = _impl->subpathStart = QPointF(x, y);
}

void Graphics::drawCircle(double x, double y, double radius) {
    if (!finite({x, y, radius})) return warn("drawCircle with a value that is not a number; ignored");
    // Rejected here because drawEllipse() normalises its rectangle and would draw radius -5 as a
    // circle of radius 5.
    if (radius < 0) return warn("drawCircle with a negative radius; ignored");
    drawEllipse(x - radius, y - radius, 2 * radius, 2 * radius);
}

void Graphics::drawEllipse(double x, double y, double width, double height) {
    if (!finite({x, y, width, height})) return warn("drawEllipse with a value that is not a number; ignored");
    const QRectF r = QRectF(x, y, width, height).normalized();
    _impl->shape([&](QPainterPath& p) { p.addEllipse(r); });
    // The rightmost point is where Qt starts and ends an ellipse, so the pen agrees with the path.
    _impl->pen = _impl->subpathStart = QPointF(r.right(), r.center().y());
}

void Graphics::drawWedge(double x, double y, double radius, double startAngle, double sweep) {
    if (!finite({x, y, radius, startAngle, sweep})) return warn("drawWedge with a value that is not a number; ignored");
    if (radius < 0) return warn("drawWedge with a negative radius; ignored");
    sweep = std::clamp(sweep, -360.0, 360.0);
    if (radius == 0 || sweep == 0) return;
    const double deg = std::numbers::pi / 180.0;
    // Pieces span at most about 30 degrees: a sweep of 90 makes 3, a sweep of 100 makes 4 of 25.
    // The small subtraction keeps a rounding error from adding one more.
    const int segments = static_cast<int>(std::ceil(std::abs(sweep) / 30.0 - 1e-9));
    const double step = sweep / segments;
    moveTo(x, y);
    double a = startAngle;
    lineTo(x + radius * std::cos(a * deg), y + radius * std::sin(a * deg));
    for (int i = 0; i < segments; ++i) {
        // The last piece ends exactly at startAngle + sweep, so errors from adding step do not
        // pile up. A negative sweep makes step negative and runs the arc the other way.
        const double end = (i == segments - 1) ? startAngle + sweep : a + step;
        const double half = (end - a) / 2 * deg;
        const double mid = (a + end) / 2 * deg;
        // The control point where the tangents at both ends meet.
        const double cr = radius / std::cos(half);
        curveTo(x + cr * std::cos(mid), y + cr * std::sin(mid), x + radius * std::cos(end * deg),
                y + radius * std::sin(end * deg));
        a = end;
    }
    // Returning to the centre closes the outline for the line as well as the fill, and leaves the
    // pen at the centre.
    lineTo(x, y);
}

bool Graphics::isEmpty() const {
    bool empty = true;
    _impl->forEach([&](const Item&) { empty = false; });
    return empty;
}

Rectangle Graphics::bounds(bool includeLines) const { return _impl->bounds(includeLines); }

// Tests geometry alone, so a fill with alpha 0 is hit too, while a hole in a fill is not. Lines
// are tested against a stroked outline at least one unit wide, which makes hairlines hittable.
bool Graphics::hitTest(const Point& p) const {
    const QPointF q(p.x, p.y);
    bool hit = false;
    _impl->forEach([&](const Item& i) {
        if (hit) return;
        if (!i.isLine) {
            hit = (i.onlyRects && i.rectCount == 1) ? i.rect.contains(q) : i.path.contains(q);
            return;
        }
        if (!i.outline) {
            QPainterPathStroker stroker;
            stroker.setWidth(std::max(i.line.thickness, 1.0));
            stroker.setCapStyle(i.line.caps == CapsStyle::None     ? Qt::FlatCap
                                : i.line.caps == CapsStyle::Square ? Qt::SquareCap
                                                                   : Qt::RoundCap);
            stroker.setJoinStyle(i.line.joints == JointStyle::Miter   ? Qt::MiterJoin
                                 : i.line.joints == JointStyle::Bevel ? Qt::BevelJoin
                                                                      : Qt::RoundJoin);
            QPainterPath o = stroker.createStroke(i.path);
            // A stroke outline may overlap itself at joints and crossings; with the winding rule
            // those places still count as inside.
            o.setFillRule(Qt::WindingFill);
            i.outline = o;
        }
        hit = i.outline->contains(q);
    });
    return hit;
}

// Adds the corner and cap margin to the bounds with lines. For the miter line of thickness 4 and
// limit 3, that is 4 beyond the 2 already included. Lines of constant thickness need
// unscaledLineReach() as well once the drawing is scaled.
Rectangle Graphics::extent() const {
    if (isEmpty()) return {};
    const Rectangle b = _impl->bounds(true);
    const double m = _impl->scaledOverhang;
    return b.inflated(m, m);
}

double Graphics::unscaledLineReach() const {
    // The reach is a cached value, so it has to be brought up to the current stamp before it is
    // read.
    _impl->updateBounds();
    return _impl->unscaledReach;
}

// Drops the cached picture only; the recorded items stay and can be painted again.
void Graphics::releasePicture() { _impl->picture.clear(); }

// Paints the items straight from their paths. Under a nine-slice stretch the points are mapped
// first and the pen is applied afterwards, so line thickness is not stretched along with the
// shape.
void Graphics::Impl::drawItems(QPainter& painter, const RenderContext& ctx) const {
    const ColorTransform& ct = ctx.colorTransform();
    const bool mask = ctx.maskMode();
    const RenderContext::NineSlice* nine = ctx.nineSlice();
    forEach([&](const Item& i) {
        if (!i.brush || i.brushColor != ct || i.brushMask != mask) {
            i.brush = i.isLine ? QBrush(colorOf(i.line.color, i.line.alpha, ct, mask)) : makeBrush(i.fill, ct, mask);
            i.brushColor = ct;
            i.brushMask = mask;
        }
        if (nine) {
            // A copy, so the cached brush stays unstretched for later paints. Solid colours need
            // no transform; a gradient gets one matrix for the whole shape, unlike the path, whose
            // points are mapped one by one.
            QBrush b = *i.brush;
            if (b.style() != Qt::SolidPattern) {
                const Matrix s = Matrix::scaling(nine->scaleX, nine->scaleY);
                b.setTransform(b.transform() * toQt(ctx.nineSliceMatrix().concat(s)));
            }
            const QPainterPath p = stretched(i.path, ctx);
            if (i.isLine) painter.strokePath(p, penOf(i.line, b, ctx, 1));
            else painter.fillPath(p, b);
            return;
        }
        if (i.isLine) painter.strokePath(i.path, penOf(i.line, *i.brush, ctx, 1));
        else if (i.onlyRects && i.rectCount == 1) painter.fillRect(i.rect, *i.brush);
        else painter.fillPath(i.path, *i.brush);
    });
}

// False only when the visited items are all single plain rectangles. Two rectangles in one fill
// already count as slow, because their overlap must be cut out through the path.
bool Graphics::Impl::worthPicture() const {
    if (worthStamp != stamp) {
        worth = false;
        forEach([&](const Item& i) { worth = worth || i.isLine || i.fill.gradient || !(i.onlyRects && i.rectCount == 1); });
        worthStamp = stamp;
    }
    return worth;
}

void Graphics::paint(const RenderContext& ctx) const {
    const Impl& s = *_impl;
    if (isEmpty()) return;
    // Curves, gradients and lines are slow to fill; plain rectangles are not.
    if (!s.worthPicture()) return s.drawItems(ctx.painter(), ctx);
    // Lines that keep their thickness whatever the scale reach beyond the scaled extent.
    double unscaled = 0;
    s.forEach([&](const Item& i) {
        if (i.isLine && i.line.scaleMode == LineScaleMode::None) unscaled = std::max(unscaled, i.line.thickness);
    });
    // Pixels to leave around the picture for half the thickest line of constant width: thickness
    // 10 at pixel scale 2 gives 10 on each side.
    const int padding = static_cast<int>(std::ceil(unscaled * ctx.pixelScale() / 2));
    s.picture.paint(
        ctx, s.bounds(true), s.stamp, [&](const RenderContext& c) { s.drawItems(c.painter(), c); }, padding);
}

// Renewed by clear() and copyFrom() as well as by drawing, but not by moveTo(), which changes
// nothing visible.
std::uint64_t Graphics::changeStamp() const { return _impl->stamp; }

}  // namespace qx
