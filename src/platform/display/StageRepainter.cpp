/*
 * Keeps a surface in step with a stage by repainting only what changed. At each frame's end
 * onFrameEnd compares the stage's stamp with _painted and asks the owner to repaint changedArea;
 * the owner then calls paint or paintWindow, which draws and records the stamp. _whole tells
 * whether the surface shows the full stage as of _painted; while it is false, the next request
 * covers everything.
 */
#include "platform/display/StageRepainter.h"

#include "platform/Loop.h"
#include "platform/display/BitmapData.h"
#include "platform/display/InlineDrawing.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Stage.h"

#include <QImage>
#include <QPainter>
#include <cmath>

namespace qx {

namespace {

QRect pixelsOf(const Rectangle& r) {
    if (!(r.width > 0 && r.height > 0)) return {};
    // Rounds outwards so that no touched pixel is missed: x 10.4 with width 5.2 becomes pixels 10
    // to 15.
    return QRectF(r.x, r.y, r.width, r.height).toAlignedRect();
}

Rectangle rectangleOf(const QRect& r) {
    if (r.isEmpty()) return {};
    return {static_cast<double>(r.x()), static_cast<double>(r.y()), static_cast<double>(r.width()),
            static_cast<double>(r.height())};
}

}  // namespace

StageRepainter::StageRepainter(const Stage& stage, std::function<void(const Rectangle& area)> repaint)
    : _stage(stage),
      _repaint(std::move(repaint)),
      _placement{1, 0, 0, stage.stageWidth(), stage.stageHeight()},
      _frames(Loop::current().exitFrame().add([this] { onFrameEnd(); })) {}

StageRepainter::~StageRepainter() = default;

void StageRepainter::setPlacement(const Placement& placement) {
    if (placement == _placement) return;
    _placement = placement;
    // A new scale or position moves every pixel, so a partial repaint would leave old ones behind.
    _whole = false;
}

Rectangle StageRepainter::surfaceRect() const {
    return {0, 0, static_cast<double>(std::max(0, _placement.width)), static_cast<double>(std::max(0, _placement.height))};
}

bool StageRepainter::changed() const { return !_whole || _stage.innerStamp() != _painted; }

Rectangle StageRepainter::changedArea() const {
    if (!changed()) return {};
    const Rectangle all = surfaceRect();
    if (!_whole) return all;
    const Placement& p = _placement;
    const auto area = DisplayRenderer::changedArea(_stage, _painted, Matrix(p.scale, 0, 0, p.scale, p.x, p.y), p.scale,
                                                   _places);
    if (!area) return all;
    const QRect part = pixelsOf(*area) & pixelsOf(all);
    // Past this share of the surface, one full repaint is asked for instead. The product is taken
    // as double because int could overflow on large surfaces.
    if (static_cast<double>(part.width()) * part.height() > MAX_PART_SHARE * all.width * all.height) return all;
    return rectangleOf(part);
}

void StageRepainter::paint(QPainter& painter, const Rectangle& area) {
    const Placement& pl = _placement;
    const QRect surface(0, 0, std::max(0, pl.width), std::max(0, pl.height));
    const QRect drawn = pixelsOf(area) & surface;
    if (drawn.isEmpty()) return;
    // The surface shows the stage whole once what changed lies inside what is painted.
    const QRect changes = pixelsOf(changedArea());
    // A part is enough if it holds all the changes: with changes at 10 to 30 on both axes,
    // painting 0 to 50 brings the surface up to date.
    const bool whole = drawn == surface || drawn.contains(changes) || changes.isEmpty();
    if (drawn == surface) _places.clear();
    // What changes while it is drawn shows on a later frame.
    const std::uint64_t stamp = _stage.innerStamp();

    const InlineDrawing inlineDrawing;
    painter.save();
    painter.setClipRect(drawn);
    // Black only beside the stage: where it covers whole pixels, its colour is the first fill.
    const QRectF shown(pl.x, pl.y, _stage.stageWidth() * pl.scale, _stage.stageHeight() * pl.scale);
    // QRect includes its second corner, hence the -1. A stage from 0.5 to 10.5 fully covers
    // columns 1 to 9; columns 0 and 10 get black first, so the stage's edge blends with it.
    const QRect covered = QRect(QPoint(static_cast<int>(std::ceil(shown.left())), static_cast<int>(std::ceil(shown.top()))),
                                QPoint(static_cast<int>(std::floor(shown.right())) - 1,
                                       static_cast<int>(std::floor(shown.bottom())) - 1)) &
                          drawn;
    if (covered != drawn) {
        for (const QRect& r : (QRegion(drawn) - QRegion(covered))) painter.fillRect(r, Qt::black);
    }
    // Objects may reach beyond the stage; this clip keeps them off the black border.
    painter.setClipRect(shown, Qt::IntersectClip);
    RenderContext ctx(painter, Matrix(pl.scale, 0, 0, pl.scale, pl.x, pl.y), pl.scale);
    DisplayRenderer::render(_stage, ctx, _places);
    painter.restore();

    // If changes were left out, _painted keeps its old stamp and _whole turns false, so the next
    // frame asks for the full surface.
    if (whole) _painted = stamp;
    _whole = whole;
}

void StageRepainter::paint(BitmapData& surface, const Rectangle& area) {
    const PixelBuffer pixels = surface.pixels();
    if (!pixels.data) return;
    {
        // The image draws straight into the bitmap's memory. The stride counts pixels and QImage
        // wants bytes, hence the 4. The painter must end before pixelsChanged is called.
        QImage image(reinterpret_cast<uchar*>(pixels.data), pixels.width, pixels.height, pixels.stride * 4,
                     QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        paint(painter, area);
    }
    surface.pixelsChanged();
}

void StageRepainter::paint(BitmapData& surface) { paint(surface, surfaceRect()); }

void StageRepainter::paintWindow(QPainter& window, const Rectangle& area, double ratio) {
    // At other densities the stage is drawn into _picture first, then scaled onto the window.
    if (ratio == 1) return paint(window, area);
    const QSize size(std::max(0, _placement.width), std::max(0, _placement.height));
    if (size.isEmpty() || !(ratio > 0)) return;
    if (!_picture || _picture->size() != size) {
        _picture = std::make_unique<QImage>(size, QImage::Format_ARGB32_Premultiplied);
        _whole = false;  // it holds nothing yet
    }
    const QRect shown = pixelsOf(area) & _picture->rect();
    if (shown.isEmpty()) return;
    {
        // The picture stays at one pixel per unit: at the window's density its painter would
        // scale everything once more.
        QPainter p(_picture.get());
        paint(p, rectangleOf(shown));
    }
    const InlineDrawing inlineDrawing;
    // The window painter works in units of ratio pixels: at ratio 2, pixels 100 to 300 land on 50
    // to 150.
    window.drawImage(QRectF(shown.x() / ratio, shown.y() / ratio, shown.width() / ratio, shown.height() / ratio),
                     *_picture, QRectF(shown));
}

void StageRepainter::paintWindow(BitmapData& window, const Rectangle& area, double ratio) {
    const PixelBuffer pixels = window.pixels();
    if (!pixels.data) return;
    {
        QImage image(reinterpret_cast<uchar*>(pixels.data), pixels.width, pixels.height, pixels.stride * 4,
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        QPainter painter(&image);
        paintWindow(painter, area, ratio);
    }
    window.pixelsChanged();
}

// This only asks. Until a paint records the new stamp, each frame's end asks again, so a dropped
// request is not lost.
void StageRepainter::onFrameEnd() {
    if (!changed() || !_repaint) return;
    const Rectangle area = changedArea();
    if (area.width > 0 && area.height > 0) {
        _repaint(area);
    } else {
        // Nothing that shows changed (a change inside a hidden object, say).
        _painted = _stage.innerStamp();
    }
}

}  // namespace qx
