/*
 * Turns the JSON text of a clip file into ClipDefinition values, keeping what can be read and
 * reporting the rest as warnings. File::read() finds the clip names and holds the raw data,
 * File::take() turns one clip into a definition through clipOf(), and parse() does both for a
 * whole text. Below clipOf() sit readers for children, shapes, fills, texts, keyframes and
 * actions; they return an empty optional for a part that must be dropped, and the caller then
 * leaves it out and carries on. A Reporter passed down through them puts the file, the clip and
 * the place into the warnings. Within a clip the frame count is read first, then the labels,
 * because later parts are checked against them.
 */
#include "platform/clips/ClipParser.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "platform/PlatformWarnings.h"
#include "platform/clips/JsonMembers.h"

namespace qx {

using Def = ClipDefinition;

// Gives the box of the geometry from its numbers alone; the width of a line is not added.
Rectangle ClipDefinition::Shape::extent() const {
    // Arguments that are not there count as 0, so a shape with a short list gives a smaller box
    // instead of reading past the end.
    const auto at = [&](std::size_t i) { return i < args.size() ? args[i] : 0.0; };
    switch (kind) {
        case Kind::Rect:
        case Kind::RoundRect:
        case Kind::Ellipse: return {at(0), at(1), at(2), at(3)};
        // A circle is stored as centre and radius, so its box starts one radius up and to the
        // left: [50, 40, 10] gives x 40, y 30, width 20, height 20.
        case Kind::Circle: return {at(0) - at(2), at(1) - at(2), 2 * at(2), 2 * at(2)};
        case Kind::Path: {
            bool any = false;
            double l = 0, t = 0, r = 0, b = 0;
            auto add = [&](double x, double y) {
                // The first point sets all four edges. Without this the box would start at 0,0 and
                // stretch to the origin for a path that lies far from it.
                if (!any) l = r = x, t = b = y, any = true;
                l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
            };
            for (const auto& s : path) {
                // Closing a path adds no point, so its step has no coordinates to count.
                if (s.op == 'Z') continue;
                add(s.v[0], s.v[1]);
                // For a curve, v holds the control point and then the end point. Counting both
                // gives a box that surely holds the curve but may be larger: "M 0 0 Q 5 10 10 0"
                // gives a height of 10, while the curve itself goes down to 5.
                if (s.op == 'Q') add(s.v[2], s.v[3]);
            }
            // A path with no steps leaves all edges at 0 and gives an empty rectangle.
            return Rectangle::fromEdges(l, t, r, b);
        }
    }
    return {};
}

namespace {

// Reports the problems of one clip: "<file>: clip \"name\": <where>: message".
class Reporter {
public:
    // The file name is kept by reference, so the string must outlive the reporter; the clip name
    // is held by the reporter itself.
    Reporter(const std::string& file, std::string clip) : _file(file), _clip(std::move(clip)) {}

    // Empty parts are left out of the line, so the same call serves problems of a whole file (no
    // clip name) and of a whole clip (no place).
    void warn(const std::string& where, const std::string& message) const {
        std::string line = _file;
        if (!_clip.empty()) line += ": clip \"" + _clip + "\"";
        if (!where.empty()) line += ": " + where;
        line += ": " + message;
        PlatformWarnings::warn("ClipLibrary", line);
    }

    // Warns about every key of o that is not in known ("comment" is always allowed).
    void unknownKeys(const QJsonObject& o, std::initializer_list<const char*> known, const std::string& where) const {
        // An unknown key costs a warning and nothing else; the object is still read. A reader that
        // learns a new key must add it to its list here too, or files that use it will warn.
        for (const QString& key : o.keys()) {
            if (key == "comment") continue;
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == QLatin1String(k); }))
                warn(where, "unknown key \"" + key.toStdString() + "\" is ignored");
        }
    }

private:
    const std::string& _file;
    std::string _clip;
};

std::string str(const QString& s) { return s.toStdString(); }

// A colour "#RRGGBB" or "0xRRGGBB".
std::optional<std::uint32_t> colorOf(const QJsonValue& v) {
    // Colours are texts; a JSON number is refused even if its value would fit.
    if (!v.isString()) return std::nullopt;
    QString s = v.toString().trimmed();
    if (s.startsWith('#')) s = s.mid(1);
    else if (s.startsWith("0x", Qt::CaseInsensitive)) s = s.mid(2);
    // Exactly six digits must remain after the prefix, so the short form "#FFF" is refused. The
    // prefix itself may be missing: "FF8000" reads the same as "#FF8000".
    if (s.size() != 6) return std::nullopt;
    bool ok = false;
    const auto rgb = s.toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    return rgb;
}

// A list of exactly n (or m) numbers.
std::optional<std::vector<double>> numbers(const QJsonValue& v, std::size_t n, std::size_t m = 0) {
    // An empty result means "not a list of that form" and is left to the caller to report, as the
    // caller knows what the numbers are for.
    if (!v.isArray()) return std::nullopt;
    const QJsonArray a = v.toArray();
    const auto size = static_cast<std::size_t>(a.size());
    // With m left at 0 the length must be n. A rounded rectangle passes 5 and 6, so it takes one
    // radius or two.
    if (size != n && (m == 0 || size != m)) return std::nullopt;
    std::vector<double> out;
    for (const auto& e : a) {
        // One bad entry refuses the whole list, so callers can index the result up to the length
        // they asked for.
        if (!e.isDouble() || !std::isfinite(e.toDouble())) return std::nullopt;
        out.push_back(e.toDouble());
    }
    return out;
}

// Reads an optional number field; warns when it is there but not a number.
bool readNumber(const QJsonObject& o, const char* key, std::optional<double>& out, const Reporter& r,
                const std::string& where) {
    const QJsonValue v = o.value(key);
    // A missing field counts as success and leaves out as it was. A true result therefore does not
    // prove that there is a value; callers that need one test out as well.
    if (v.isUndefined()) return true;
    if (!v.isDouble() || !std::isfinite(v.toDouble())) {
        r.warn(where, std::string("\"") + key + "\" must be a number; ignored");
        return false;
    }
    out = v.toDouble();
    return true;
}

// Works like readNumber(): a missing or wrong field leaves out untouched, so the value it held
// before the call is the default.
bool readBool(const QJsonObject& o, const char* key, bool& out, const Reporter& r, const std::string& where) {
    const QJsonValue v = o.value(key);
    if (v.isUndefined()) return true;
    if (!v.isBool()) {
        r.warn(where, std::string("\"") + key + "\" must be true or false; ignored");
        return false;
    }
    out = v.toBool();
    return true;
}

// A path text: "M x y L x y Q cx cy x y Z ...".
std::optional<std::vector<Def::PathStep>> pathOf(const QString& text) {
    std::vector<Def::PathStep> out;
    // Commas count as spaces, but letters and numbers must stand apart: "M 0,0 L 10 0 Z" gives the
    // three steps M, L and Z, while "M10 20" fails because "M10" is taken as one token.
    const QStringList tokens = QString(text).replace(',', ' ').split(' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < tokens.size();) {
        // Small letters mean the same as capitals here; there are no relative steps.
        const QString op = tokens[i++].toUpper();
        if (op.size() != 1) return std::nullopt;
        Def::PathStep step;
        step.op = static_cast<char>(op[0].toLatin1());
        // The number of values that follow the letter; -1 marks a letter that is not a step. The
        // letter cannot be left out for a repeated step: in "L 1 2 3 4" the "3" is taken as the
        // next letter and the text is refused.
        const int count = step.op == 'Q' ? 4 : (step.op == 'M' || step.op == 'L') ? 2 : step.op == 'Z' ? 0 : -1;
        // Checks that enough tokens are left before the loop reads them, so a text cut off in the
        // middle of a step is refused as a whole.
        if (count < 0 || i + count > tokens.size()) return std::nullopt;
        for (int k = 0; k < count; ++k) {
            bool ok = false;
            step.v[k] = tokens[i++].toDouble(&ok);
            if (!ok) return std::nullopt;
        }
        out.push_back(step);
    }
    // A path needs a starting point, so it must begin with M; an empty text fails here too.
    if (out.empty() || out.front().op != 'M') return std::nullopt;
    return out;
}

// Reads a fill in its short form, a colour text, or as an object with a plain colour or a
// gradient. An empty result makes shapeOf() drop the shape, so problems that have a sensible
// default are only warned about.
std::optional<Def::Fill> fillOf(const QJsonValue& v, const Reporter& r, const std::string& where) {
    Def::Fill f;
    if (auto c = colorOf(v)) {
        f.kind = Def::Fill::Kind::Solid;
        f.colors = {*c};
        // There is one alpha per colour in every kind of fill made here, so the two lists can be
        // walked together.
        f.alphas = {1};
        return f;
    }
    if (!v.isObject()) {
        r.warn(where, "a fill is a colour \"#RRGGBB\" or an object");
        return std::nullopt;
    }
    const QJsonObject o = v.toObject();
    r.unknownKeys(o, {"color", "alpha", "gradient", "colors", "alphas", "ratios", "angle", "box"}, where);
    // A gradient takes precedence: when it is there, "color" and "alpha" of the same object are
    // not read.
    if (o.contains("gradient")) {
        const QString type = o.value("gradient").toString();
        if (type != "linear" && type != "radial") {
            r.warn(where, "\"gradient\" is \"linear\" or \"radial\"");
            return std::nullopt;
        }
        f.kind = type == "linear" ? Def::Fill::Kind::Linear : Def::Fill::Kind::Radial;
        // Anything but a list becomes an empty one here and then fails the check for two colours.
        const QJsonArray colors = o.value("colors").toArray();
        for (const auto& c : colors) {
            auto rgb = colorOf(c);
            if (!rgb) {
                r.warn(where, "gradient colours are \"#RRGGBB\" texts");
                return std::nullopt;
            }
            f.colors.push_back(*rgb);
        }
        const std::size_t n = f.colors.size();
        // This must come before the even ratios are worked out, as they divide by n - 1.
        if (n < 2) {
            r.warn(where, "a gradient needs at least two colours");
            return std::nullopt;
        }
        auto alphas = o.contains("alphas") ? numbers(o.value("alphas"), n) : std::vector<double>(n, 1.0);
        std::vector<double> even;
        // Ratios run from 0 to 255. Without a list of their own the colours are spread evenly:
        // three colours get 0, 127.5 and 255.
        for (std::size_t i = 0; i < n; ++i) even.push_back(255.0 * static_cast<double>(i) / static_cast<double>(n - 1));
        auto ratios = o.contains("ratios") ? numbers(o.value("ratios"), n) : even;
        // numbers() was asked for exactly n entries, so past this point colours, alphas and ratios
        // have the same length.
        if (!alphas || !ratios) {
            r.warn(where, "a gradient's \"alphas\" and \"ratios\" need one number per colour");
            return std::nullopt;
        }
        f.alphas = *alphas;
        f.ratios = *ratios;
        std::optional<double> angle;
        readNumber(o, "angle", angle, r, where);
        // Without an angle the gradient gets 90. A wrong one is reported by readNumber() and ends
        // up with the same default.
        f.angle = angle.value_or(90);
        if (o.contains("box")) {
            auto b = numbers(o.value("box"), 4);
            // A wrong box does not cost the gradient: box stays unset, the same as if it had not
            // been given.
            if (!b) r.warn(where, "a gradient's \"box\" is [x, y, width, height]; the shape's extent is used");
            else f.box = Rectangle{(*b)[0], (*b)[1], (*b)[2], (*b)[3]};
        }
        return f;
    }
    auto c = colorOf(o.value("color"));
    if (!c) {
        r.warn(where, "a fill needs a \"color\" \"#RRGGBB\" or a \"gradient\"");
        return std::nullopt;
    }
    std::optional<double> alpha;
    readNumber(o, "alpha", alpha, r, where);
    f.kind = Def::Fill::Kind::Solid;
    f.colors = {*c};
    f.alphas = {std::clamp(alpha.value_or(1.0), 0.0, 1.0)};
    return f;
}

// Reads one shape: exactly one geometry, and a fill, a line or both. A geometry, fill or line that
// is there but cannot be read drops the whole shape, so no half-drawn shape gets through.
std::optional<Def::Shape> shapeOf(const QJsonValue& v, const Reporter& r, const std::string& where) {
    if (!v.isObject()) {
        r.warn(where, "a shape is an object; skipped");
        return std::nullopt;
    }
    const QJsonObject o = v.toObject();
    r.unknownKeys(o, {"rect", "roundRect", "circle", "ellipse", "path", "fill", "line"}, where);
    Def::Shape s;
    int kinds = 0;
    struct Geometry {
        const char* key;
        Def::Shape::Kind kind;
        std::size_t n, m;
        const char* form;
    };
    // The table pairs each key with its kind, the list lengths it accepts (m of 0 for a single
    // length) and the form shown in the warning. A new geometry made of plain numbers needs a row
    // here, its key in the known keys above and a case in extent().
    const Geometry geometries[] = {
        {"rect", Def::Shape::Kind::Rect, 4, 0, "[x, y, width, height]"},
        {"roundRect", Def::Shape::Kind::RoundRect, 5, 6, "[x, y, width, height, radius] or [..., radiusX, radiusY]"},
        {"circle", Def::Shape::Kind::Circle, 3, 0, "[centreX, centreY, radius]"},
        {"ellipse", Def::Shape::Kind::Ellipse, 4, 0, "[x, y, width, height]"},
    };
    for (const auto& g : geometries) {
        if (!o.contains(g.key)) continue;
        // Counting goes on after a match, so that a shape with both a "rect" and a "circle" is
        // found out below and refused, instead of the last one winning.
        ++kinds;
        auto args = numbers(o.value(g.key), g.n, g.m);
        if (!args) {
            r.warn(where, std::string("\"") + g.key + "\" is " + g.form + "; shape skipped");
            return std::nullopt;
        }
        s.kind = g.kind;
        s.args = *args;
    }
    if (o.contains("path")) {
        ++kinds;
        // A value that is not a text takes the same way out as a path that cannot be read.
        auto path = o.value("path").isString() ? pathOf(o.value("path").toString()) : std::nullopt;
        if (!path) {
            r.warn(where, "\"path\" is a text of steps \"M x y\", \"L x y\", \"Q cx cy x y\", \"Z\", starting with M; "
                          "shape skipped");
            return std::nullopt;
        }
        s.kind = Def::Shape::Kind::Path;
        s.path = *path;
    }
    if (kinds != 1) {
        r.warn(where, "a shape has exactly one of \"rect\", \"roundRect\", \"circle\", \"ellipse\", \"path\"; skipped");
        return std::nullopt;
    }
    if (o.contains("fill")) {
        auto f = fillOf(o.value("fill"), r, where);
        if (!f) return std::nullopt;
        s.fill = *f;
    }
    if (o.contains("line")) {
        // A "line" that is not an object turns into an empty one, lacks its colour and so drops
        // the shape.
        const QJsonObject l = o.value("line").toObject();
        r.unknownKeys(l, {"width", "color", "alpha"}, where);
        Def::Line line;
        std::optional<double> width, alpha;
        readNumber(l, "width", width, r, where);
        readNumber(l, "alpha", alpha, r, where);
        auto color = colorOf(l.value("color"));
        if (!color) {
            r.warn(where, "a line needs a \"color\" \"#RRGGBB\"; shape skipped");
            return std::nullopt;
        }
        // Without a width the line gets 1, and a negative width becomes 0.
        line.width = std::max(0.0, width.value_or(1));
        line.color = *color;
        line.alpha = std::clamp(alpha.value_or(1.0), 0.0, 1.0);
        s.line = line;
    }
    // Such a shape is kept all the same, since its geometry is valid.
    if (s.fill.kind == Def::Fill::Kind::None && !s.line) r.warn(where, "a shape without \"fill\" or \"line\" draws nothing");
    return s;
}

// Takes a list of shapes or a single shape. Shapes that cannot be read are left out and the others
// keep their order, so the result may be empty.
std::vector<Def::Shape> shapesOf(const QJsonValue& v, const Reporter& r, const std::string& where) {
    std::vector<Def::Shape> out;
    const QJsonArray list = v.isArray() ? v.toArray() : QJsonArray{v};
    int i = 0;
    for (const auto& e : list) {
        if (auto s = shapeOf(e, r, where + " shape " + std::to_string(i))) out.push_back(*s);
        // Skipped entries are counted too, so the number in a warning is the position in the
        // file's list, from 0.
        ++i;
    }
    return out;
}

// The names must match exactly, in small letters.
std::optional<TextAlign> alignOf(const QString& s) {
    if (s == "left") return TextAlign::Left;
    if (s == "center") return TextAlign::Center;
    if (s == "right") return TextAlign::Right;
    if (s == "justify") return TextAlign::Justify;
    return std::nullopt;
}

// Reads a text field. A wrong property is reported and keeps its default; only a "text" that is
// not an object gives no result.
std::optional<Def::Text> textOf(const QJsonValue& v, const Reporter& r, const std::string& where) {
    if (!v.isObject()) {
        r.warn(where, "\"text\" is an object; child skipped");
        return std::nullopt;
    }
    const QJsonObject o = v.toObject();
    r.unknownKeys(o,
                  {"text", "html", "width", "height", "font", "size", "color", "bold", "italic", "underline", "align",
                   "leading", "letterSpacing", "leftMargin", "rightMargin", "indent", "embedFonts", "wordWrap",
                   "multiline", "selectable", "autoSize"},
                  where);
    Def::Text t;
    if (o.contains("text") && !o.value("text").isString()) r.warn(where, "\"text\" must be a text; left empty");
    t.text = str(o.value("text").toString());
    readBool(o, "html", t.html, r, where);
    std::optional<double> width, height, size, leading, spacing, left, right, indent;
    readNumber(o, "width", width, r, where);
    readNumber(o, "height", height, r, where);
    // The defaults of Def::Text stand in for a missing size, and negative sizes become 0.
    t.width = std::max(0.0, width.value_or(t.width));
    t.height = std::max(0.0, height.value_or(t.height));
    TextFormat& f = t.format;
    if (o.contains("font")) {
        if (o.value("font").isString()) f.font = str(o.value("font").toString());
        else r.warn(where, "\"font\" must be a font name");
    }
    // Format fields are set when the file gives a value and are otherwise left as TextFormat has
    // them. Sizes are whole numbers, so 12.5 becomes 13.
    if (readNumber(o, "size", size, r, where) && size) f.size = static_cast<int>(std::lround(*size));
    if (o.contains("color")) {
        if (auto c = colorOf(o.value("color"))) f.color = *c;
        else r.warn(where, "\"color\" must be \"#RRGGBB\"");
    }
    // One flag serves the three styles below. Each must check contains() first, as readBool() also
    // returns true for a missing key; without it "italic" would take over the value read for
    // "bold".
    bool flag = false;
    if (o.contains("bold") && readBool(o, "bold", flag, r, where)) f.bold = flag;
    if (o.contains("italic") && readBool(o, "italic", flag, r, where)) f.italic = flag;
    if (o.contains("underline") && readBool(o, "underline", flag, r, where)) f.underline = flag;
    if (o.contains("align")) {
        if (auto a = alignOf(o.value("align").toString())) f.align = *a;
        else r.warn(where, "\"align\" is \"left\", \"center\", \"right\" or \"justify\"");
    }
    if (readNumber(o, "leading", leading, r, where) && leading) f.leading = *leading;
    if (readNumber(o, "letterSpacing", spacing, r, where) && spacing) f.letterSpacing = *spacing;
    if (readNumber(o, "leftMargin", left, r, where) && left) f.leftMargin = *left;
    if (readNumber(o, "rightMargin", right, r, where) && right) f.rightMargin = *right;
    if (readNumber(o, "indent", indent, r, where) && indent) f.indent = *indent;
    readBool(o, "embedFonts", t.embedFonts, r, where);
    readBool(o, "wordWrap", t.wordWrap, r, where);
    readBool(o, "multiline", t.multiline, r, where);
    readBool(o, "selectable", t.selectable, r, where);
    if (o.contains("autoSize")) {
        const QString a = o.value("autoSize").toString();
        if (a == "none") t.autoSize = TextAutoSize::None;
        else if (a == "left") t.autoSize = TextAutoSize::Left;
        else if (a == "center") t.autoSize = TextAutoSize::Center;
        else if (a == "right") t.autoSize = TextAutoSize::Right;
        else r.warn(where, "\"autoSize\" is \"none\", \"left\", \"center\" or \"right\"");
    }
    return t;
}

// The keyframe properties of o (a child or a keyframe entry).
Def::Key keyOf(const QJsonObject& o, const Reporter& r, const std::string& where) {
    // Properties the file does not give stay unset in the key, which keeps "not given" apart from
    // 0. The frame is not read here; childOf() sets it.
    Def::Key k;
    readNumber(o, "x", k.x, r, where);
    readNumber(o, "y", k.y, r, where);
    std::optional<double> scale;
    readNumber(o, "scale", scale, r, where);
    // The common scale goes in first so that the single ones can override it: {"scale": 2,
    // "scaleY": 1} gives scaleX 2 and scaleY 1.
    if (scale) k.scaleX = k.scaleY = scale;
    readNumber(o, "scaleX", k.scaleX, r, where);
    readNumber(o, "scaleY", k.scaleY, r, where);
    readNumber(o, "rotation", k.rotation, r, where);
    readNumber(o, "alpha", k.alpha, r, where);
    readNumber(o, "width", k.width, r, where);
    readNumber(o, "height", k.height, r, where);
    readNumber(o, "tintAmount", k.tintAmount, r, where);
    if (o.contains("visible")) {
        bool v = true;
        if (readBool(o, "visible", v, r, where)) k.visible = v;
    }
    if (o.contains("tint")) {
        if (auto c = colorOf(o.value("tint"))) k.tint = *c;
        else r.warn(where, "\"tint\" must be \"#RRGGBB\"");
    }
    readBool(o, "tween", k.tween, r, where);
    if (k.alpha) k.alpha = std::clamp(*k.alpha, 0.0, 1.0);
    if (k.tintAmount) k.tintAmount = std::clamp(*k.tintAmount, 0.0, 1.0);
    if ((k.width && *k.width < 0) || (k.height && *k.height < 0)) {
        r.warn(where, "\"width\" and \"height\" cannot be negative; ignored");
        // Each side is dropped on its own, so a valid height survives a negative width.
        if (k.width && *k.width < 0) k.width.reset();
        if (k.height && *k.height < 0) k.height.reset();
    }
    return k;
}

// Reads one child of a clip with the given number of frames. On success the child has one kind of
// content, a span within 1 to frames, and at least one key, sorted by frame with no frame twice.
std::optional<Def::Child> childOf(const QJsonValue& v, int frames, const Reporter& r, int index) {
    std::string where = "child " + std::to_string(index);
    if (!v.isObject()) {
        r.warn(where, "a child is an object; skipped");
        return std::nullopt;
    }
    const QJsonObject o = v.toObject();
    Def::Child c;
    if (o.contains("name")) {
        // Dots are refused because code finds nested children by dotted paths; a name with a dot
        // could not be told from a path. A child without any name is allowed.
        if (!o.value("name").isString() || o.value("name").toString().isEmpty() || o.value("name").toString().contains('.')) {
            r.warn(where, "\"name\" must be a non-empty text without dots; skipped");
            return std::nullopt;
        }
        c.name = str(o.value("name").toString());
        where += " \"" + c.name + "\"";
    }
    r.unknownKeys(o,
                  {"name", "shape", "shapes", "text", "bitmap", "smoothing", "clip", "frames", "keyframes", "x", "y",
                   "scale", "scaleX", "scaleY", "rotation", "alpha", "width", "height", "visible", "tint", "tintAmount",
                   "tween"},
                  where);
    // "shape" and "shapes" count as one kind. If both are there, "shapes" is read.
    const int kinds = int(o.contains("shape") || o.contains("shapes")) + int(o.contains("text")) +
                      int(o.contains("bitmap")) + int(o.contains("clip"));
    if (kinds != 1) {
        r.warn(where, "a child is exactly one of \"shapes\", \"text\", \"bitmap\" or \"clip\"; skipped");
        return std::nullopt;
    }
    if (o.contains("shape") || o.contains("shapes")) {
        c.kind = Def::Child::Kind::Shape;
        c.shapes = shapesOf(o.contains("shapes") ? o.value("shapes") : o.value("shape"), r, where);
        if (c.shapes.empty()) {
            r.warn(where, "no shape could be read; skipped");
            return std::nullopt;
        }
    } else if (o.contains("text")) {
        c.kind = Def::Child::Kind::Text;
        auto t = textOf(o.value("text"), r, where);
        if (!t) return std::nullopt;
        c.text = *t;
    } else if (o.contains("bitmap")) {
        c.kind = Def::Child::Kind::Bitmap;
        if (!o.value("bitmap").isString() || o.value("bitmap").toString().isEmpty()) {
            r.warn(where, "\"bitmap\" is a path below the assets folder; skipped");
            return std::nullopt;
        }
        c.bitmap = str(o.value("bitmap").toString());
        readBool(o, "smoothing", c.smoothing, r, where);
    } else {
        c.kind = Def::Child::Kind::Clip;
        if (!o.value("clip").isString() || o.value("clip").toString().isEmpty()) {
            r.warn(where, "\"clip\" is a linkage name; skipped");
            return std::nullopt;
        }
        c.clip = str(o.value("clip").toString());
    }
    c.firstFrame = 1;
    // Without "frames" the child is there for the whole clip.
    c.lastFrame = frames;
    if (o.contains("frames")) {
        const QJsonValue f = o.value("frames");
        // A single number is a span of one frame: 4 becomes [4, 4].
        auto span = f.isDouble() ? std::optional<std::vector<double>>({f.toDouble(), f.toDouble()}) : numbers(f, 2);
        // The empty span is tested first, as the other checks look into it. Whole numbers within 1
        // to frames also make the casts to int below exact.
        if (!span || (*span)[0] != std::floor((*span)[0]) || (*span)[1] != std::floor((*span)[1]) ||
            (*span)[0] < 1 || (*span)[1] < (*span)[0] || (*span)[1] > frames) {
            r.warn(where, "\"frames\" must be a frame or [first, last] within 1.." + std::to_string(frames) +
                              "; skipped");
            return std::nullopt;
        }
        c.firstFrame = static_cast<int>((*span)[0]);
        c.lastFrame = static_cast<int>((*span)[1]);
    }
    Def::Key base = keyOf(o, r, where);
    // The child's own properties form the key of its first frame, so keys is never empty and there
    // is always a key to start from.
    base.frame = c.firstFrame;
    c.keys.push_back(base);
    for (const auto& e : o.value("keyframes").toArray()) {
        const QJsonObject k = e.toObject();
        const std::string at = where + " keyframe";
        r.unknownKeys(k,
                      {"frame", "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha", "width", "height",
                       "visible", "tint", "tintAmount", "tween"},
                      at);
        const QJsonValue fv = k.value("frame");
        // A missing or wrong frame becomes 0, which the range check below refuses.
        const double frame = fv.isDouble() ? fv.toDouble() : 0;
        // The first frame itself is refused, because the base key already holds it: for a child on
        // [5, 10], keyframes may lie on 6 to 10.
        if (frame != std::floor(frame) || frame <= c.firstFrame || frame > c.lastFrame) {
            r.warn(at, "\"frame\" must be a frame after " + std::to_string(c.firstFrame) + " and at most " +
                           std::to_string(c.lastFrame) + "; keyframe skipped");
            continue;
        }
        Def::Key key = keyOf(k, r, at);
        key.frame = static_cast<int>(frame);
        // Of two keyframes on one frame, the one that stands first in the file is kept.
        if (std::any_of(c.keys.begin(), c.keys.end(), [&](const Def::Key& other) { return other.frame == key.frame; })) {
            r.warn(at, "two keyframes on frame " + std::to_string(key.frame) + "; the later one is skipped");
            continue;
        }
        c.keys.push_back(key);
    }
    // toArray() gave an empty list for a wrong kind of value, so the loop above did nothing; this
    // is where it gets reported.
    if (!o.value("keyframes").isUndefined() && !o.value("keyframes").isArray())
        r.warn(where, "\"keyframes\" is a list; ignored");
    // Keyframes may stand in any order in the file. The base key stays in front, as all the others
    // lie on later frames.
    std::stable_sort(c.keys.begin(), c.keys.end(), [](const Def::Key& a, const Def::Key& b) { return a.frame < b.frame; });
    return c;
}

// Reads one frame action. It looks at the frames and labels of def, so clipOf() must have filled
// both in before; otherwise valid go-tos would be skipped.
std::optional<Def::Action> actionOf(const QJsonValue& v, const Def& def, const Reporter& r, const std::string& where) {
    Def::Action a;
    if (v.isString()) {
        if (v.toString() == "stop") a.kind = Def::Action::Kind::Stop;
        else if (v.toString() == "play") a.kind = Def::Action::Kind::Play;
        else {
            r.warn(where, "an action is \"stop\", \"play\", {\"gotoAndPlay\": frame or label}, "
                          "{\"gotoAndStop\": frame or label} or {\"dispatch\": event}; skipped");
            return std::nullopt;
        }
        return a;
    }
    const QJsonObject o = v.toObject();
    if (o.size() == 1 && o.contains("dispatch")) {
        if (!o.value("dispatch").isString() || o.value("dispatch").toString().isEmpty()) {
            r.warn(where, "\"dispatch\" names an event; skipped");
            return std::nullopt;
        }
        a.kind = Def::Action::Kind::Dispatch;
        a.label = str(o.value("dispatch").toString());
        return a;
    }
    // A go-to may name a child clip: {"gotoAndPlay": label, "child": name}.
    const bool onChild = o.contains("child");
    // The exact size refuses extra keys and an object with both go-tos. Past this check exactly
    // one of "gotoAndPlay" and "gotoAndStop" is there.
    if (o.size() != (onChild ? 2u : 1u) || (!o.contains("gotoAndPlay") && !o.contains("gotoAndStop"))) {
        r.warn(where, "an action is \"stop\", \"play\", {\"gotoAndPlay\": frame or label}, "
                      "{\"gotoAndStop\": frame or label} (with a \"child\" clip's name or not) or "
                      "{\"dispatch\": event}; skipped");
        return std::nullopt;
    }
    a.kind = o.contains("gotoAndPlay") ? Def::Action::Kind::GotoAndPlay : Def::Action::Kind::GotoAndStop;
    const QJsonValue target = o.value(o.contains("gotoAndPlay") ? "gotoAndPlay" : "gotoAndStop");
    if (onChild) {
        // The child's frames and labels are checked when the clip is built.
        if (!o.value("child").isString() || o.value("child").toString().isEmpty() ||
            !(target.isString() || (target.isDouble() && target.toDouble() >= 1 && target.toDouble() == std::floor(target.toDouble())))) {
            r.warn(where, "a child's go-to names the child and a frame or label; skipped");
            return std::nullopt;
        }
        a.child = str(o.value("child").toString());
        // A number goes into frame and a text into label, so the label "3" is not the same as
        // frame 3.
        if (target.isDouble()) a.frame = static_cast<int>(target.toDouble());
        else a.label = str(target.toString());
        return a;
    }
    if (target.isDouble()) {
        const double f = target.toDouble();
        if (f != std::floor(f) || f < 1 || f > def.frames) {
            r.warn(where, "an action's frame must lie within 1.." + std::to_string(def.frames) + "; skipped");
            return std::nullopt;
        }
        a.frame = static_cast<int>(f);
    } else {
        a.label = str(target.toString());
        // An unknown label is refused at load time, so a go-to kept here without a child names a
        // label the clip has.
        if (std::none_of(def.labels.begin(), def.labels.end(), [&](const FrameLabel& l) { return l.name == a.label; })) {
            r.warn(where, "an action goes to the unknown label \"" + a.label + "\"; skipped");
            return std::nullopt;
        }
    }
    return a;
}

// Reads one clip in a fixed order: frames, labels, actions, graphics, children. Only a value that
// is not an object or a wrong frame count loses the clip; other problems lose just the part they
// are in.
std::optional<Def> clipOf(const QString& name, const QJsonValue& v, const std::string& file) {
    const Reporter r(file, str(name));
    if (!v.isObject()) {
        r.warn("", "a clip is an object; left out");
        return std::nullopt;
    }
    const QJsonObject o = v.toObject();
    r.unknownKeys(o, {"frames", "labels", "actions", "graphics", "children"}, "");
    Def def;
    def.name = str(name);
    def.file = file;
    if (o.contains("frames")) {
        const QJsonValue f = o.value("frames");
        // The upper bound keeps the cast to int in range. A wrong count drops the clip because
        // labels, actions and spans are all checked against it.
        if (!f.isDouble() || f.toDouble() != std::floor(f.toDouble()) || f.toDouble() < 1 || f.toDouble() > 100000) {
            r.warn("", "\"frames\" must be a whole number of at least 1; left out");
            return std::nullopt;
        }
        def.frames = static_cast<int>(f.toDouble());
    }
    const QJsonObject labels = o.value("labels").toObject();
    for (auto it = labels.begin(); it != labels.end(); ++it) {
        // A label whose value is not a number gets frame 0 and is skipped by the range check.
        const double f = it.value().isDouble() ? it.value().toDouble() : 0;
        if (f != std::floor(f) || f < 1 || f > def.frames) {
            r.warn("label \"" + str(it.key()) + "\"", "its frame must lie within 1.." + std::to_string(def.frames) +
                                                           "; skipped");
            continue;
        }
        def.labels.push_back({str(it.key()), static_cast<int>(f)});
    }
    // Labels end up in frame order; labels on the same frame keep the order they were read in.
    std::stable_sort(def.labels.begin(), def.labels.end(),
                     [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
    const QJsonObject actions = o.value("actions").toObject();
    for (auto it = actions.begin(); it != actions.end(); ++it) {
        const std::string where = "actions of frame " + str(it.key());
        bool ok = false;
        // JSON keys are texts, so the frame number has to be read from the key: {"5": "stop"} puts
        // a stop on frame 5.
        const int frame = it.key().toInt(&ok);
        if (!ok || frame < 1 || frame > def.frames) {
            r.warn(where, "the frame must be a number within 1.." + std::to_string(def.frames) + "; skipped");
            continue;
        }
        // One action may stand without a list around it. Actions of a frame are stored in the
        // order of the list.
        const QJsonArray list = it.value().isArray() ? it.value().toArray() : QJsonArray{it.value()};
        for (const auto& a : list)
            if (auto action = actionOf(a, def, r, where)) def.actions[frame].push_back(*action);
    }
    if (o.contains("graphics")) def.graphics = shapesOf(o.value("graphics"), r, "graphics");
    if (!o.value("children").isUndefined() && !o.value("children").isArray()) r.warn("", "\"children\" is a list; ignored");
    int index = 0;
    for (const auto& e : o.value("children").toArray()) {
        // The index also grows for children that are skipped, so warnings give the position in the
        // file, from 0.
        auto child = childOf(e, def.frames, r, index++);
        if (!child) continue;
        // Names are unique on every frame: code finds children by them.
        const auto clash = std::find_if(def.children.begin(), def.children.end(), [&](const Def::Child& other) {
            return !child->name.empty() && other.name == child->name && other.firstFrame <= child->lastFrame &&
                   child->firstFrame <= other.lastFrame;
        });
        // Two spans clash when they share a frame: 1 to 5 and 5 to 10 clash on frame 5, 1 to 5 and
        // 6 to 10 do not. So a name may be used again later in the clip. The earlier child stays,
        // and the warning names the first shared frame, the larger of the two starts.
        if (clash != def.children.end()) {
            r.warn("child " + std::to_string(index - 1) + " \"" + child->name + "\"",
                   "another child of that name is on frame " +
                       std::to_string(std::max(clash->firstFrame, child->firstFrame)) + "; skipped");
            continue;
        }
        def.children.push_back(std::move(*child));
    }
    return def;
}

}  // namespace

// Holds the clips not yet taken. They lie in either clips or unread, depending on how read() got
// through the text; the other one stays empty.
struct ClipParser::File::Impl {
    std::string file;
    // Read in full: the clips' values. Else the text, and where each clip's value lies in it,
    // read when the clip is taken.
    QJsonObject clips;
    // The views in unread point into this text, so it must not change while any of them is left.
    std::string text;
    std::map<std::string, std::string_view, std::less<>> unread;
    // Filled once by read() and not shortened by take(), so it goes on naming clips that are
    // already taken.
    std::vector<std::string> names;
};

ClipParser::File::File() : _impl(std::make_unique<Impl>()) {}

// Defined here, where Impl is complete, because the unique_ptr needs the full type to delete it.
ClipParser::File::~File() = default;

// The result is never null. A text that cannot be read gives a file without names, and the reason
// goes out as a warning.
std::shared_ptr<ClipParser::File> ClipParser::File::read(std::string_view json, const std::string& file) {
    auto out = std::shared_ptr<File>(new File());
    out->_impl->file = file;
    const Reporter r(file, "");
    // Most files: one pass finds the clips, and each is read when it is taken. Anything else
    // (a text that is not JSON, a case the pass leaves out) is read in full, as before.
    Impl& d = *out->_impl;
    // The text is copied first and the outline made from the copy, so that the views stay valid
    // after the caller's json is gone.
    d.text.assign(json);
    if (const auto outline = JsonMembers::outline(d.text, "clips"); outline && outline->split) {
        std::vector<std::string> unknown;
        for (const auto& m : outline->members)
            if (m.key != "clips" && m.key != "root" && m.key != "comment") unknown.push_back(m.key);
        // Sorted so that the warnings come in a fixed order, whatever the order in the file.
        std::sort(unknown.begin(), unknown.end());
        for (const auto& key : unknown) r.warn("", "unknown key \"" + key + "\" is ignored");
        for (const auto& m : *outline->split) {
            d.unread.emplace(m.key, m.value);
            d.names.push_back(m.key);
        }
        std::sort(d.names.begin(), d.names.end());
        return out;
    }
    // The full read keeps parsed values, so the copy of the text is no longer needed; no view
    // points into it, as unread is still empty.
    d.text.clear();
    QJsonParseError error;
    const QByteArray bytes(json.data(), static_cast<qsizetype>(json.size()));
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (doc.isNull()) {
        const int line = 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + std::min<qsizetype>(error.offset, bytes.size()), '\n'));
        r.warn("line " + std::to_string(line), "not JSON (" + str(error.errorString()) + "); no clip of the file is read");
        return out;
    }
    const QJsonObject root = doc.object();
    // A list at the top is valid JSON but has no clips, so it is refused here along with a missing
    // "clips".
    if (!doc.isObject() || !root.value("clips").isObject()) {
        r.warn("", "a clip file is an object with a \"clips\" object; no clip of the file is read");
        return out;
    }
    r.unknownKeys(root, {"clips", "root"}, "");
    out->_impl->clips = root.value("clips").toObject();
    for (auto it = out->_impl->clips.begin(); it != out->_impl->clips.end(); ++it) out->_impl->names.push_back(str(it.key()));
    return out;
}

const std::string& ClipParser::File::file() const { return _impl->file; }

const std::vector<std::string>& ClipParser::File::names() const { return _impl->names; }

// Hands out a clip once: its data is dropped, and a second call with the same name gives nothing.
// An empty result also stands for an unknown name and for a clip that clipOf() refused.
std::optional<ClipDefinition> ClipParser::File::take(const std::string& name) {
    const QString key = QString::fromStdString(name);
    if (auto it = _impl->unread.find(name); it != _impl->unread.end()) {
        // The value alone, in a list: whatever its kind, the reader reads it as in the file.
        const std::string_view value = it->second;
        // Erasing the entry drops just the view; value is a copy of it and still points into text.
        _impl->unread.erase(it);
        QByteArray wrapped;
        wrapped.reserve(static_cast<qsizetype>(value.size()) + 2);
        wrapped.append('[').append(value.data(), static_cast<qsizetype>(value.size())).append(']');
        const QJsonDocument doc = QJsonDocument::fromJson(wrapped);
        // If the value does not parse, the document's list is empty and at(0) is undefined, so
        // clipOf() warns that the clip is not an object and gives nothing.
        return clipOf(key, doc.array().at(0), _impl->file);
    }
    const auto it = _impl->clips.find(key);
    if (it == _impl->clips.end()) return std::nullopt;
    std::optional<Def> def = clipOf(key, it.value(), _impl->file);
    // Comes after clipOf(), which reads the value through this iterator.
    _impl->clips.erase(it);
    return def;
}

// Reads all clips of a text at once, in the order of names(); clips that cannot be read are
// missing from the result.
std::vector<ClipDefinition> ClipParser::parse(std::string_view json, const std::string& file) {
    std::vector<ClipDefinition> out;
    // The shared pointer keeps the file alive for the loop, and since take() leaves names() alone,
    // the loop can take clips while it walks the names.
    const auto read = File::read(json, file);
    for (const auto& name : read->names())
        if (auto def = read->take(name)) out.push_back(std::move(*def));
    return out;
}

}  // namespace qx
