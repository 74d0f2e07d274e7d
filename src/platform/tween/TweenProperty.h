#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace qx {

// One property of a tween and its value: any numeric property of the target ("x", "alpha",
// "frame", "redOffset", ...), or one of the kinds the tween expands itself:
// - "tint" (a colour 0xRRGGBB) with "tintAmount" (0 to 1, default 1): the colour-transform
//   multipliers and offsets of red, green and blue, interpolated per channel;
// - "autoAlpha": "alpha", with "visible" set to 0 at alpha 0 and to 1 above;
// - "scaleAroundCenter", "scaleXAroundCenter", "scaleYAroundCenter" and
//   "rotationAroundCenter": the scale or rotation, with x and y moved so that the centre of
//   the target's bounds stays where it was when the tween started;
// - "frameLabel" with a label: "frame", to the frame of that label (see resolveTweenLabel);
// - circle(...): x and y along a circle, to an angle;
// - bezier(...): a property along a Bezier curve through control values;
// - bezierThrough(...): a property along a smooth curve that passes through values.
struct TweenProperty {
    // The centre and radius of a motion along a circle.
    struct Circle {
        double centerX = 0;
        double centerY = 0;
        double radius = 0;
    };

    // A name and any number as its value.
    template <class T>
        requires std::is_arithmetic_v<T>
    TweenProperty(std::string name, T value) : name(std::move(name)), value(static_cast<double>(value)) {}
    // A name and a text that the target turns into the value ("frameLabel", "intro").
    TweenProperty(std::string name, std::string text) : name(std::move(name)), value(0), label(std::move(text)) {}
    TweenProperty(std::string name, const char* text) : TweenProperty(std::move(name), std::string(text ? text : "")) {}

    // A property that moves from its start through the control values to value, along one
    // Bezier curve of that degree (the controls pull the curve; it passes through neither).
    static TweenProperty bezier(std::string name, std::vector<double> controls, double value) {
        TweenProperty p(std::move(name), value);
        p.controls = std::move(controls);
        return p;
    }
    // A property that moves from its start through each of the values, in order, to value, along
    // a smooth curve of that curviness (see bezierThroughAt); tween it without an ease to keep an
    // even pace between the values.
    static TweenProperty bezierThrough(std::string name, std::vector<double> through, double value,
                                       double curviness = 1) {
        TweenProperty p(std::move(name), value);
        p.controls = std::move(through);
        p.curviness = curviness;
        return p;
    }
    // x and y along the circle of that centre and radius, from the target's angle at the start
    // to angle (degrees, clockwise from the right as y points down; beyond 360 turns further).
    static TweenProperty circle(double centerX, double centerY, double radius, double angle) {
        TweenProperty p("circle", angle);
        p.circlePath = Circle{centerX, centerY, radius};
        return p;
    }

    // The property name.
    std::string name;
    // The value to move to (or from).
    double value;
    // The text given instead of a number, if any.
    std::optional<std::string> label;
    // The Bezier control values between the start and the value.
    std::vector<double> controls;
    // With bezierThrough: the curviness, the controls being values the curve passes through.
    std::optional<double> curviness;
    // The circle of a "circle" property.
    std::optional<Circle> circlePath;
};

// The properties of one tween, e.g. {{"x", 100}, {"alpha", 0}}.
using TweenProperties = std::vector<TweenProperty>;

}  // namespace qx
