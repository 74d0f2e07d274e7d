#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/MovieClip.h"
#include "platform/display/Rectangle.h"
#include "platform/text/TextEngine.h"
#include "platform/text/TextFormat.h"

namespace qx {

// The parsed art of one clip, as a clip file describes it (see assets/clips/README.md): what
// ClipLibrary builds every instance from.
struct ClipDefinition {
    // How a shape is filled.
    struct Fill {
        enum class Kind { None, Solid, Linear, Radial };
        Kind kind = Kind::None;
        std::vector<std::uint32_t> colors;  // 0xRRGGBB, one for a solid fill
        std::vector<double> alphas;         // 0..1, one per colour
        std::vector<double> ratios;         // 0..255, one per colour (gradients)
        double angle = 90;                  // degrees; 90 runs top to bottom
        std::optional<Rectangle> box;       // the gradient's box; the shape's extent when none
    };
    // The line drawn along a shape.
    struct Line {
        double width = 1;
        std::uint32_t color = 0;
        double alpha = 1;
    };
    // One step of a path: M (move), L (line), Q (quadratic curve: control, anchor), Z (close).
    struct PathStep {
        char op = 'M';
        double v[4] = {0, 0, 0, 0};
    };
    // One filled and/or outlined figure.
    struct Shape {
        enum class Kind { Rect, RoundRect, Circle, Ellipse, Path };
        Kind kind = Kind::Rect;
        std::vector<double> args;  // rect x y w h; roundRect x y w h r [r2]; circle cx cy r; ellipse x y w h
        std::vector<PathStep> path;
        Fill fill;
        std::optional<Line> line;
        // The extent of the geometry (lines aside).
        Rectangle extent() const;
    };
    // A text field child.
    struct Text {
        TextFormat format;  // its default format
        std::string text;
        bool html = false;
        double width = 100;
        double height = 40;
        bool embedFonts = true;
        bool wordWrap = false;
        bool multiline = false;
        bool selectable = false;
        TextAutoSize autoSize = TextAutoSize::None;
    };
    // The properties a keyframe sets; unset ones carry over from the keyframe before.
    struct Key {
        int frame = 1;
        std::optional<double> x, y, scaleX, scaleY, rotation, alpha, width, height;
        std::optional<bool> visible;
        std::optional<std::uint32_t> tint;
        std::optional<double> tintAmount;
        bool tween = false;
    };
    // A child of the clip.
    struct Child {
        enum class Kind { Shape, Text, Bitmap, Clip };
        std::string name;  // its instance name; empty for plain decoration
        Kind kind = Kind::Shape;
        std::vector<Shape> shapes;
        Text text;
        std::string bitmap;  // path below the assets folder
        bool smoothing = true;
        std::string clip;    // linkage name of a nested clip
        int firstFrame = 1;
        int lastFrame = 1;
        std::vector<Key> keys;  // the first at firstFrame
    };
    // What the art does when the playhead enters a frame.
    struct Action {
        enum class Kind { Stop, Play, GotoAndPlay, GotoAndStop, Dispatch };
        Kind kind = Kind::Stop;
        int frame = 0;      // target frame, or 0 for a label
        std::string label;  // target label, or the event's type for Dispatch
        std::string child;  // a go-to aimed at the named child clip instead; empty for the clip itself
    };

    std::string name;  // linkage name
    std::string file;  // the file it came from
    int frames = 1;
    std::vector<FrameLabel> labels;
    std::map<int, std::vector<Action>> actions;  // by frame number
    std::vector<Shape> graphics;                 // drawn in the clip itself, below its children
    std::vector<Child> children;                 // bottom first
};

}  // namespace qx
