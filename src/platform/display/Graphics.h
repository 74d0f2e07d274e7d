#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"

namespace qx {

class RenderContext;

// How a gradient's colours are laid out: along a line or in circles from a centre.
enum class GradientType { Linear, Radial };
// What a gradient does beyond its ends: keeps the end colours, mirrors, or repeats.
enum class SpreadMethod { Pad, Reflect, Repeat };
// The ends of open lines.
enum class CapsStyle { None, Round, Square };
// The corners where lines meet.
enum class JointStyle { Round, Bevel, Miter };
// Whether a line's thickness follows the object's scale (Normal) or stays the same (None).
enum class LineScaleMode { Normal, None };

// The vector drawing of a Shape or a Sprite: filled regions and lines, drawn in the order given.
// A fill covers the paths drawn between beginFill (or beginGradientFill) and the next endFill or
// beginFill, its open sub-paths closed, with the even-odd rule; lines follow the pen with the
// current line style. A region is hit wherever it is filled, whatever its opacity, so a fill of
// alpha 0 draws nothing but still takes touches.
class Graphics {
public:
    // An empty drawing; changed, when given, is called after every change of it (its owner
    // records that it draws anew).
    explicit Graphics(std::function<void()> changed = nullptr);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Removes every drawing and resets the pen, the fill and the line style.
    void clear();
    // Replaces this drawing with a copy of another.
    void copyFrom(const Graphics& other);

    // Starts a fill of one colour (0xRRGGBB) at an opacity of 0..1.
    void beginFill(std::uint32_t color, double alpha = 1);
    // Starts a gradient fill: colours (0xRRGGBB) with their opacities (0..1) at ratios (0..255)
    // along the gradient box that matrix maps (see Matrix::gradientBox); focalPointRatio (-1..1)
    // moves a radial gradient's focus along its axis.
    void beginGradientFill(GradientType type, const std::vector<std::uint32_t>& colors,
                           const std::vector<double>& alphas, const std::vector<double>& ratios,
                           const Matrix& matrix = Matrix(), SpreadMethod spread = SpreadMethod::Pad,
                           double focalPointRatio = 0);
    // Ends the current fill, closing its path.
    void endFill();
    // Sets the line drawn along later paths; a thickness that is not a number turns lines off,
    // 0 draws hairlines.
    void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(), std::uint32_t color = 0,
                   double alpha = 1, LineScaleMode scaleMode = LineScaleMode::Normal, CapsStyle caps = CapsStyle::Round,
                   JointStyle joints = JointStyle::Round, double miterLimit = 3);

    // Moves the pen without drawing.
    void moveTo(double x, double y);
    // Draws a straight line from the pen.
    void lineTo(double x, double y);
    // Draws a quadratic curve from the pen to (anchorX, anchorY), pulled towards the control point.
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);

    // Draws a rectangle.
    void drawRect(double x, double y, double width, double height);
    // Draws a rectangle with rounded corners, ellipseWidth by ellipseHeight (ellipseWidth when
    // not given).
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = std::numeric_limits<double>::quiet_NaN());
    // Draws a circle about (x, y).
    void drawCircle(double x, double y, double radius);
    // Draws the ellipse inside a box.
    void drawEllipse(double x, double y, double width, double height);
    // Draws a pie wedge about (x, y): from the centre out to the circle at startAngle degrees
    // (0 points right, 90 down), along the circle through sweep degrees (positive turns
    // clockwise on screen, at most one full turn) and back to the centre. The arc is made of
    // quadratic curves of at most 30 degrees each.
    void drawWedge(double x, double y, double radius, double startAngle, double sweep);

    // True when nothing is drawn.
    bool isEmpty() const;
    // The drawing's extent, with or without the thickness of its lines; an empty rectangle when
    // nothing is drawn.
    Rectangle bounds(bool includeLines) const;
    // Whether a point lies on a filled region or on a line.
    bool hitTest(const Point& p) const;
    // Where the drawing may draw or be hit: its bounds with room for line joints and caps.
    Rectangle extent() const;
    // How far, in units, lines that keep their thickness whatever the scale reach beyond it.
    double unscaledLineReach() const;
    // Drops the picture kept of the drawing.
    void releasePicture();
    // Draws through a render context (the renderer and content hooks call it).
    void paint(const RenderContext& ctx) const;
    // The stamp of the last change (see picture caches).
    std::uint64_t changeStamp() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace qx
