#pragma once

#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"
#include "platform/display/Rectangle.h"

// Qt's painter, for the platform's own drawing code (.cpp files); nothing outside the
// platform layer sees its definition.
class QPainter;

namespace qx {

class BitmapData;
class Graphics;

// What an object's content hook draws with: the painter of the surface, the transform from the
// object's coordinates to the surface's pixels, the colour transform collected down the tree
// and the drawing mode. The renderer makes one for each object it draws.
class RenderContext {
public:
    // The nine-slice stretch in force: the content inside bounds keeps its corners and stretches
    // its middle (grid) so that the whole takes bounds scaled by (scaleX, scaleY).
    struct NineSlice {
        Rectangle bounds;  // the unscaled content
        Rectangle grid;    // the stretching middle
        double scaleX = 1;
        double scaleY = 1;
        // Where a point of the unscaled content goes.
        Point map(const Point& p) const;
    };

    // Draws through painter; matrix maps the object's coordinates to the painter's pixels, which
    // are pixelScale pixels per design unit.
    RenderContext(QPainter& painter, const Matrix& matrix, double pixelScale);

    // The painter, its transform set to matrix().
    QPainter& painter() const;
    // The transform from the object's coordinates to the surface's pixels.
    const Matrix& matrix() const { return _matrix; }
    void setMatrix(const Matrix& m) { _matrix = m; }
    // The colour transform of the object and all its ancestors (opacity included).
    const ColorTransform& colorTransform() const { return _color; }
    void setColorTransform(const ColorTransform& ct) { _color = ct; }
    // Surface pixels per design unit (filters and unscaled lines use it).
    double pixelScale() const { return _pixelScale; }
    // True while a mask is drawn: every fill counts as opaque and colours do not matter.
    bool maskMode() const { return _maskMode; }
    void setMaskMode(bool on) { _maskMode = on; }
    // Whether edges are smoothed (off at the stage's "low" quality).
    bool antialias() const { return _antialias; }
    void setAntialias(bool on) { _antialias = on; }

    // The nine-slice stretch in force, or null. While one is, the painter's transform is that of
    // the stretched object and content points go through mapPoint first.
    const NineSlice* nineSlice() const { return _nine; }
    // The transform from the object's coordinates to those of the stretched object.
    const Matrix& nineSliceMatrix() const { return _nineMatrix; }
    void setNineSlice(const NineSlice* nine, const Matrix& toStretched) {
        _nine = nine;
        _nineMatrix = toStretched;
    }
    // Where a point of the object's coordinates is drawn, in the painter's coordinates: itself,
    // or its nine-slice place while a stretch is in force.
    Point mapPoint(const Point& local) const;

    // Draws vector content in the object's coordinates.
    void drawGraphics(const Graphics& graphics) const;
    // Draws a picture with its top-left corner at the object's origin.
    void drawBitmap(const BitmapData& bitmap, bool smoothing) const;

private:
    QPainter* _painter;
    Matrix _matrix;
    ColorTransform _color;
    double _pixelScale;
    bool _maskMode = false;
    bool _antialias = true;
    const NineSlice* _nine = nullptr;
    Matrix _nineMatrix;
};

}  // namespace qx
