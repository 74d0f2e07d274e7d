#include "support/TextLayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/DeviceProfile.h"
#include "platform/display/Matrix.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/TextFieldFaces.h"
#include "platform/text/TextEngine.h"
#include "platform/text/Utf8.h"

namespace qx::test {

namespace {

// Below this opacity an object counts as not drawn.
constexpr double MIN_ALPHA = 0.01;
// A pixel differs when a channel moves by more than this.
constexpr int PIXEL_TOLERANCE = 16;
// A drawing at least this many times wider than high is a rule.
constexpr double RULE_RATIO = 10;
// Two neighbouring pixels stand on the two sides of an edge when a channel moves by more than
// this from one to the other: a gradient moves far less from a pixel to the next.
constexpr int EDGE_CONTRAST = 40;
// A drawing over a dimming whose pixels are no more opaque than this (of 255) is a veil that
// lights what lies under it, as a tip's spotlight does.
constexpr int VEIL_OPACITY = 160;
// A shade laid over a text this opaque (of 255) or more shows where it ends: a band's edge
// across the letters (a shade of 14 moves a blue of 252 to 238).
constexpr int SHADE_OPACITY = 8;
// How near a text's ink may come to an edge or to another drawing, in points of the device,
// and at most this share of its letters' size (a small text keeps a margin to its scale: a
// level's figure in a small badge).
constexpr double INK_MARGIN_POINTS = 2;
constexpr double INK_MARGIN_SHARE = 0.15;
// A text cut with "..." shows more of itself where the room beside it holds this many times
// its letters' size: a letter or two more in place of the dots.
constexpr double CUT_ROOM_LETTERS = 1.5;

bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
}

// The part of the root's plane that the object's mask leaves.
Rectangle maskWindow(const DisplayObject& owner) {
    const DisplayObject& mask = *owner.mask();
    if (mask.parent() || mask.asStage()) return mask.getBounds(nullptr);
    // A mask outside the tree is placed in its owner's coordinates.
    return mask.localMatrix().concat(owner.concatenatedMatrix()).transformRect(mask.getBounds(&mask));
}

std::string childPath(const std::string& parent, const DisplayObject& child, int index) {
    const std::string name = child.name().empty() ? "[" + std::to_string(index) + "]" : child.name();
    return parent.empty() ? name : parent + "." + name;
}

// Something that draws content of its own (a shape, a picture, a sprite's graphics) where it shows.
struct ShownDrawing {
    const DisplayObject* object = nullptr;
    std::string path;
    Rectangle drawn;
    int order = 0;
    // All of it as laid out, before the windows above cut it, the window it shows in, and its
    // nearest list: how far that can still scroll its content left, and what of it shows.
    Rectangle whole;
    Rectangle window;
    double scrollableRight = 0;
    const DisplayObjectContainer* list = nullptr;
    Rectangle listShown;
    // Its drawn bounds widened by the pieces of one dimming beside it (the strips that fill a
    // tablet's stage beside a tip's art).
    Rectangle span;
};

// Whether a drawing, with the pieces beside it, runs across the whole width of a window.
bool acrossWindow(const ShownDrawing& d, const Rectangle& window) {
    return d.span.left() <= window.left() + 1 && d.span.right() >= window.right() - 1;
}

// Widens each drawing's span by the drawings of its band laid edge to edge beside it, near it in
// drawing order: one dimming drawn in pieces.
void joinDimmingPieces(std::vector<ShownDrawing>& drawings) {
    constexpr int PIECES_APART = 8;
    for (ShownDrawing& d : drawings) {
        d.span = d.drawn;
        for (bool grown = true; grown;) {
            grown = false;
            for (const ShownDrawing& e : drawings) {
                if (&e == &d || std::abs(e.order - d.order) > PIECES_APART) continue;
                if (std::abs(e.drawn.top() - d.drawn.top()) > 1 || std::abs(e.drawn.bottom() - d.drawn.bottom()) > 1) continue;
                if (e.drawn.left() <= d.span.right() + 1 && e.drawn.right() > d.span.right() + 1) {
                    d.span.width = e.drawn.right() - d.span.x;
                    grown = true;
                }
                if (e.drawn.right() >= d.span.left() - 1 && e.drawn.left() < d.span.left() - 1) {
                    d.span.width = d.span.right() - e.drawn.left();
                    d.span.x = e.drawn.left();
                    grown = true;
                }
            }
        }
    }
}

// How far the rest of a drawing's list (its children but the one that holds the drawing) reaches
// right of its window: a line that alone widens a list is not content to scroll to.
double scrollableRightBeside(const ShownDrawing& d) {
    if (!d.list) return d.scrollableRight;
    const DisplayObject* holder = d.object;
    while (holder->parent() && holder->parent() != d.list) holder = holder->parent();
    Rectangle content;
    for (int i = 0; i < d.list->numChildren(); ++i)
        if (const DisplayObjectPtr child = d.list->getChildAt(i); child && child->visible() && child.get() != holder)
            content = content.unionWith(child->getBounds(nullptr));
    return std::max(0.0, std::min(d.scrollableRight, content.right() - d.listShown.right()));
}

// A sprite in button mode that shows on the stage: as much of it as the windows and masks
// above it leave, the stage's edges aside, and how far its list can still scroll.
struct ShownButton {
    const DisplayObject* object = nullptr;
    int order = 0;
    // The windows above it on the stage, and as much of it as they leave.
    Rectangle window;
    Rectangle onStage;
    std::string path;
    Rectangle shown;
    // Its whole bounds, uncut.
    Rectangle bounds;
    double scrollableDown = 0;
    double scrollableRight = 0;
};

// What the windows, masks and stage above an object leave of the root's plane, the same without
// the stage's edges, and how far the nearest list above can still scroll its content up and left.
struct Windows {
    Rectangle window;
    Rectangle beyondStage;
    double scrollableDown = 0;
    double scrollableRight = 0;
    // The nearest list above and what of it shows.
    const DisplayObjectContainer* nearestList = nullptr;
    Rectangle listShown;

    void cut(const Rectangle& r) {
        window = window.intersection(r);
        beyondStage = beyondStage.intersection(r);
    }
    // A scroll window over its content.
    void scrollWindow(const DisplayObjectContainer& list, const Rectangle& shown) {
        cut(shown);
        Rectangle content;
        for (int i = 0; i < list.numChildren(); ++i)
            if (const DisplayObjectPtr child = list.getChildAt(i); child && child->visible())
                content = content.unionWith(child->getBounds(nullptr));
        scrollableDown = std::max(0.0, content.bottom() - shown.bottom());
        scrollableRight = std::max(0.0, content.right() - shown.right());
        nearestList = &list;
        listShown = shown;
    }
};

// A field's laid-out lines in its own plane (each line's text, as high as its ascent and descent).
std::vector<Rectangle> ownLines(const TextField& field) {
    std::vector<Rectangle> lines;
    double y = TextEngine::GUTTER;
    for (int i = 0; i < field.numLines(); ++i) {
        const auto line = field.getLineMetrics(i);
        if (!line) break;
        if (line->width > 0) lines.push_back({line->x, y, line->width, line->ascent + line->descent});
        y += line->height;
    }
    return lines;
}

bool turned(const Matrix& m) { return std::abs(m.b) > 1e-9 || std::abs(m.c) > 1e-9; }

struct Walk {
    std::vector<ShownText> texts;
    std::vector<ShownDrawing> drawings;
    std::vector<ShownButton> buttons;
    // Sprites out of button mode that take taps by their own listeners (a quiz's answers).
    std::vector<ShownButton> tapTargets;
    int order = 0;

    void collect(const DisplayObject& object, const std::string& path, double alpha, Windows windows) {
        if (!object.visible() || object.isMask()) return;
        alpha *= object.alpha() * object.colorTransform().alphaMultiplier;
        if (alpha < MIN_ALPHA) return;
        if (object.scrollRect()) {
            const Rectangle shown = object.concatenatedMatrix().transformRect(*object.scrollRect());
            if (const DisplayObjectContainer* list = object.asContainer())
                windows.scrollWindow(*list, shown);
            else
                windows.cut(shown);
        }
        if (object.mask()) windows.cut(maskWindow(object));
        const Rectangle& window = windows.window;
        if (window.isEmpty()) return;
        const int at = order++;

        if (const auto* sprite = dynamic_cast<const Sprite*>(&object)) {
            const bool tapped = sprite->hasEventListener(MouseEvent::MOUSE_DOWN) || sprite->hasEventListener(MouseEvent::CLICK);
            const Rectangle bounds = sprite->buttonMode() || tapped ? object.getBounds(nullptr) : Rectangle{};
            if (!bounds.intersection(window).isEmpty())
                (sprite->buttonMode() ? buttons : tapTargets)
                    .push_back({&object, at, window, bounds.intersection(window), path,
                                bounds.intersection(windows.beyondStage), bounds, windows.scrollableDown,
                                windows.scrollableRight});
        }
        if (const auto* field = dynamic_cast<const TextField*>(&object)) {
            if (!blank(field->text())) addText(*field, path, windows, at);
        } else if (const Rectangle own = object.contentBounds(true); !own.isEmpty()) {
            const Rectangle whole = object.concatenatedMatrix().transformRect(own);
            const Rectangle drawn = whole.intersection(window);
            if (!drawn.isEmpty())
                drawings.push_back({&object, path, drawn, at, whole, window, windows.scrollableRight, windows.nearestList,
                                    windows.listShown, drawn});
        }
        if (const DisplayObjectContainer* container = object.asContainer())
            for (int i = 0; i < container->numChildren(); ++i) {
                const DisplayObjectPtr child = container->getChildAt(i);
                if (child) collect(*child, childPath(path, *child, i), alpha, windows);
            }
    }

    void addText(const TextField& field, const std::string& path, const Windows& windows, int at) {
        const Rectangle& window = windows.window;
        const Matrix m = field.concatenatedMatrix();
        ShownText shown;
        shown.field = &field;
        shown.path = path;
        shown.text = field.text();
        shown.box = m.transformRect({0, 0, field.boxWidth(), field.boxHeight()});
        shown.window = window;
        shown.beyondStage = windows.beyondStage;
        shown.scrollableDown = windows.scrollableDown;
        shown.scrollableRight = windows.scrollableRight;
        shown.order = at;
        for (const Rectangle& line : ownLines(field)) shown.lines.push_back(m.transformRect(line));
        if (!shown.lines.empty() && shown.box.intersects(window)) texts.push_back(std::move(shown));
    }
};

Walk walk(const DisplayObject& root) {
    Walk w;
    const DisplayObject& top = root.root();
    Windows windows;
    windows.beyondStage = {-1e9, -1e9, 2e9, 2e9};
    windows.window = windows.beyondStage;
    if (const Stage* stage = top.asStage())
        windows.window = {0, 0, static_cast<double>(stage->stageWidth()), static_cast<double>(stage->stageHeight())};
    // The windows and masks above the checked object cut it too, and so does their opacity.
    double alpha = 1;
    for (const DisplayObjectContainer* above = root.parent(); above; above = above->parent()) {
        if (!above->visible()) return w;
        alpha *= above->alpha() * above->colorTransform().alphaMultiplier;
        if (above->scrollRect()) windows.cut(above->concatenatedMatrix().transformRect(*above->scrollRect()));
        if (above->mask()) windows.cut(maskWindow(*above));
    }
    w.collect(root, root.name(), alpha, windows);
    joinDimmingPieces(w.drawings);
    return w;
}

std::string rect(const Rectangle& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.width, r.height);
    return text;
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

std::string named(const ShownText& t) {
    std::string text = t.text;
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (text.size() > 40) {
        // Cut between characters of the UTF-8 text.
        std::size_t end = 37;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        text = text.substr(0, end) + "...";
    }
    return "\"" + text + "\" (" + t.path + ")";
}

Rectangle linesOf(const ShownText& t) {
    Rectangle all;
    for (const Rectangle& line : t.lines) all = all.unionWith(line);
    return all;
}

// What of a line shows: its field draws only inside its box, and the windows above cut it.
Rectangle drawnLine(const ShownText& t, const Rectangle& line) { return line.intersection(t.box).intersection(t.window); }

// Whether two shared areas are enough to count: wide enough, and high enough against the lower
// of the two heights.
bool counts(const Rectangle& both, double heightA, double heightB, const TextLayoutTolerance& tolerance) {
    return !both.isEmpty() && both.width >= tolerance.overlapWidth &&
           both.height > tolerance.overlapShare * std::min(heightA, heightB);
}

// Objects of the tree hidden for as long as this lives, then shown again.
class Hidden {
public:
    explicit Hidden(const std::vector<const DisplayObject*>& objects) {
        for (const DisplayObject* object : objects) {
            auto* shown = const_cast<DisplayObject*>(object);
            if (!shown->visible()) continue;
            shown->setVisible(false);
            _objects.push_back(shown);
        }
    }
    ~Hidden() {
        for (DisplayObject* object : _objects) object->setVisible(true);
    }
    Hidden(const Hidden&) = delete;
    Hidden& operator=(const Hidden&) = delete;

private:
    std::vector<DisplayObject*> _objects;
};

// The pixels of an area of the root's plane where something shows.
struct AreaPixels {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<char> on;

    // Whether in each row the pixels from x = left to right are all on or all off.
    bool wholeRows(double left, double right) const {
        const int from = std::max(0, static_cast<int>(std::floor(left)) - this->left);
        const int to = std::min(width, static_cast<int>(std::ceil(right)) - this->left);
        if (on.empty() || from >= to) return false;
        for (int y = 0; y < height; ++y) {
            const auto row = on.begin() + static_cast<std::ptrdiff_t>(y * width);
            if (std::adjacent_find(row + from, row + to, std::not_equal_to<>()) != row + to) return false;
        }
        return true;
    }
    // The bounds of the pixels that are on here and off in other (none: all that are on).
    Rectangle bounds(const AreaPixels* other = nullptr) const {
        Rectangle all;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y * width + x);
                if (on[i] && !(other && other->on[i]))
                    all = all.unionWith({static_cast<double>(left + x), static_cast<double>(top + y), 1, 1});
            }
        return all;
    }
};

// The tree of root drawn in areas of the root's plane, and what an object draws there.
class AreaPictures {
public:
    explicit AreaPictures(const DisplayObject& top) : _top(top) {}

    // Where in area the tree looks different without the object, the others left out of both
    // drawings: what of it shows there.
    AreaPixels showsAt(const DisplayObject& object, const Rectangle& area,
                       const std::vector<const DisplayObject*>& others = {}) const {
        return inkAt(object, area, others, true).ink;
    }
    // What the object shows in area, as showsAt, and the tree drawn there without it (what lies
    // below and beside it), a colour a pixel, row by row. Unless the tree is drawn once before,
    // the object's own pixels may come out a shade apart where a fallback font first draws.
    struct Ink {
        AreaPixels ink;
        std::vector<std::uint32_t> without;
    };
    Ink inkAt(const DisplayObject& object, const Rectangle& area, const std::vector<const DisplayObject*>& others,
              bool drawnBefore) const {
        Ink result;
        AreaPixels& pixels = result.ink;
        pixels.left = static_cast<int>(std::floor(area.x));
        pixels.top = static_cast<int>(std::floor(area.y));
        pixels.width = static_cast<int>(std::ceil(area.right())) - pixels.left;
        pixels.height = static_cast<int>(std::ceil(area.bottom())) - pixels.top;
        if (pixels.width <= 0 || pixels.height <= 0 || !BitmapData::isValidSize(pixels.width, pixels.height)) return {};
        Hidden gone(others);
        // Drawn once before: a glyph that a fallback font draws for the first time can come out
        // a shade apart from its later drawings, which would read as a change.
        if (drawnBefore) draw(pixels);
        const auto with = draw(pixels);
        Hidden hidden({&object});
        const auto without = draw(pixels);
        const std::vector<std::uint32_t> before = with->getPixels32();
        result.without = without->getPixels32();
        pixels.on.resize(before.size());
        for (std::size_t i = 0; i < before.size() && i < result.without.size(); ++i)
            pixels.on[i] = differ(before[i], result.without[i]);
        return result;
    }
    // The bounds of what the object shows in area.
    Rectangle showsIn(const DisplayObject& object, const Rectangle& area) const { return showsAt(object, area).bounds(); }
    // The bounds of what the object draws in area by itself, whatever the windows above cut or
    // the tree draws over it.
    static Rectangle drawsIn(const DisplayObject& object, const Rectangle& area, int opacityAbove = PIXEL_TOLERANCE) {
        const int left = static_cast<int>(std::floor(area.x)), top = static_cast<int>(std::floor(area.y));
        const int width = static_cast<int>(std::ceil(area.right())) - left;
        const int height = static_cast<int>(std::ceil(area.bottom())) - top;
        if (width <= 0 || height <= 0 || !BitmapData::isValidSize(width, height)) return {};
        const auto picture = std::make_shared<BitmapData>(width, height, true, 0);
        picture->draw(object, object.concatenatedMatrix().concat(Matrix::translation(-left, -top)));
        Rectangle all;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (static_cast<int>(picture->getPixel32(x, y) >> 24) > opacityAbove)
                    all = all.unionWith({static_cast<double>(left + x), static_cast<double>(top + y), 1, 1});
        return all;
    }
    // How opaque the most opaque pixel is that the object draws in area by itself, 0 to 255.
    static int opacityIn(const DisplayObject& object, const Rectangle& area) {
        const int left = static_cast<int>(std::floor(area.x)), top = static_cast<int>(std::floor(area.y));
        const int width = static_cast<int>(std::ceil(area.right())) - left;
        const int height = static_cast<int>(std::ceil(area.bottom())) - top;
        if (width <= 0 || height <= 0 || !BitmapData::isValidSize(width, height)) return 0;
        const auto picture = std::make_shared<BitmapData>(width, height, true, 0);
        picture->draw(object, object.concatenatedMatrix().concat(Matrix::translation(-left, -top)));
        int most = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) most = std::max(most, static_cast<int>(picture->getPixel32(x, y) >> 24));
        return most;
    }
    // Where in area the edge of what the object shows can be seen, the others left out: each
    // pixel that it changes beside one that it does not, where the two look apart (a drawing
    // that goes on where another of its colour ends shows no edge there).
    Rectangle edgesIn(const DisplayObject& object, const Rectangle& area, const std::vector<const DisplayObject*>& others) const {
        const AreaPixels changed = showsAt(object, area, others);
        if (changed.on.empty()) return {};
        Hidden gone(others);
        const auto with = draw(changed);
        Rectangle edges;
        const int w = changed.width, h = changed.height;
        const auto on = [&](int x, int y) { return changed.on[static_cast<std::size_t>(y * w + x)] != 0; };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (!on(x, y)) continue;
                const std::uint32_t colour = with->getPixel32(x, y);
                const int around[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
                for (const auto& [nx, ny] : around)
                    if (nx >= 0 && ny >= 0 && nx < w && ny < h && !on(nx, ny) && differ(colour, with->getPixel32(nx, ny))) {
                        edges = edges.unionWith({static_cast<double>(changed.left + x), static_cast<double>(changed.top + y), 1, 1});
                        break;
                    }
            }
        return edges;
    }

private:
    std::shared_ptr<BitmapData> draw(const AreaPixels& area) const {
        auto picture = std::make_shared<BitmapData>(area.width, area.height, false, 0xFF000000);
        picture->draw(_top, Matrix::translation(-area.left, -area.top));
        return picture;
    }
    static bool differ(std::uint32_t a, std::uint32_t b) {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > PIXEL_TOLERANCE)
                return true;
        return false;
    }
    const DisplayObject& _top;
};

// Whether outer holds inner, give or take spill on each side.
bool holds(const Rectangle& outer, const Rectangle& inner, double spill) {
    return inner.left() >= outer.left() - spill && inner.right() <= outer.right() + spill &&
           inner.top() >= outer.top() - spill && inner.bottom() <= outer.bottom() + spill;
}

// Whether a dimming lies between two places in drawing order over all of where: a drawing after
// below and before above across the whole width of the lower one's window. What it sets back
// is the backdrop of what is drawn over it (a tip over a dimmed screen), and meets none of it.
bool dimmedBetween(const std::vector<ShownDrawing>& drawings, int below, int above, const Rectangle& window,
                   const Rectangle& where) {
    if (where.isEmpty()) return false;
    for (const ShownDrawing& d : drawings)
        if (d.order > below && d.order < above && acrossWindow(d, window) &&
            holds(d.drawn, where, 0))
            return true;
    return false;
}

// Whether a drawing is a line struck through a text: thin against its line, across most of its
// ink, through the middle half of it.
bool strikesOut(const Rectangle& drawn, double thickness, const Rectangle& ink, const Rectangle& line) {
    if (ink.isEmpty() || thickness > 0.25 * line.height) return false;
    const double middle = drawn.y + drawn.height / 2;
    const double across = std::min(drawn.right(), ink.right()) - std::max(drawn.left(), ink.left());
    return across >= 0.8 * ink.width && middle >= ink.top() + ink.height / 4 && middle <= ink.bottom() - ink.height / 4;
}

// How many stage pixels one pixel of the object's own plane takes, along its lines.
double scaleOf(const DisplayObject& object) {
    const Matrix m = object.concatenatedMatrix();
    return std::sqrt(std::abs(m.a * m.d - m.b * m.c));
}

// How thick a drawing is as a line struck through a text: a bar tilted a little (an old price's
// slanted stroke) is as thick as it is in its own plane, not as high as its turned bounds; both
// as laid out, before any window cuts it.
double strikeThickness(const ShownDrawing& d) {
    const Matrix m = d.object->concatenatedMatrix();
    if (!turned(m) || std::abs(std::atan2(m.b, m.a)) > 0.3) return d.whole.height;
    return d.object->contentBounds(true).height * scaleOf(*d.object);
}

// The largest size that the field's characters draw at (the default format's for an empty text).
double drawnSize(const TextField& field) {
    const std::string& text = field.text();
    double size = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80 || text[i] == ' ' || text[i] == '\n') continue;
        if (const auto at = field.getTextFormat(static_cast<int>(i)).size)
            size = std::max(size, static_cast<double>(*at));
    }
    return size > 0 ? size : field.defaultTextFormat().size.value_or(TextFormat::defaults().size.value_or(12));
}

// Whether r reaches past the area by more than spill on any side, past its bottom and right by
// more than its list can still scroll up and left.
bool reachesOut(const Rectangle& r, const Rectangle& area, double spill, double scrollableDown, double scrollableRight) {
    return r.left() < area.left() - spill || r.top() < area.top() - spill ||
           r.right() > area.right() + spill + scrollableRight || r.bottom() > area.bottom() + spill + scrollableDown;
}

// Two upright texts of one turned parent (a tilted badge) meet only where their lines do in
// the parent's plane: on the stage the bounds of turned lines overlap past their ink.
bool linesMeetInTurnedParent(const TextField& a, const TextField& b, const TextLayoutTolerance& tolerance) {
    const DisplayObjectContainer* parent = a.parent();
    if (!parent || parent != b.parent() || !turned(parent->concatenatedMatrix())) return true;
    const Matrix ma = a.localMatrix(), mb = b.localMatrix();
    if (turned(ma) || turned(mb)) return true;
    const Rectangle boxA = ma.transformRect({0, 0, a.boxWidth(), a.boxHeight()});
    const Rectangle boxB = mb.transformRect({0, 0, b.boxWidth(), b.boxHeight()});
    for (const Rectangle& la : ownLines(a))
        for (const Rectangle& lb : ownLines(b)) {
            const Rectangle ra = ma.transformRect(la).intersection(boxA);
            const Rectangle rb = mb.transformRect(lb).intersection(boxB);
            if (counts(ra.intersection(rb), ra.height, rb.height, tolerance)) return true;
        }
    return false;
}

// A letter or digit of a script that puts spaces between its words (Latin, Greek, Cyrillic),
// or a mark on one: a line may not break between two of them. Chinese, Japanese and Korean
// break between their characters and count as none.
bool wordCharacter(char32_t c) {
    if ((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return true;
    if (c == 0xD7 || c == 0xF7) return false;
    return (c >= 0xC0 && c <= 0x24F) || (c >= 0x300 && c <= 0x36F) || (c >= 0x370 && c <= 0x3FF && c != 0x37E && c != 0x387) ||
           (c >= 0x400 && c <= 0x52F) || (c >= 0x1E00 && c <= 0x1FFF);
}

// How wide a word of the field draws on one line, in its format at byte offset at.
double wordWidth(const TextField& field, int at, const std::string& word) {
    TextField alone;
    alone.setEmbedFonts(field.embedFonts());
    alone.setWordWrap(false);
    alone.setDefaultTextFormat(field.getTextFormat(at));
    alone.setText(word);
    return alone.textWidth();
}

// How wide a line of the field may be where its paragraph holds byte offset at.
double lineRoom(const TextField& field, int at) {
    const TextFormat format = field.getTextFormat(at);
    return field.boxWidth() - 2 * TextEngine::GUTTER - format.leftMargin.value_or(0) - format.rightMargin.value_or(0);
}

// The bytes [begin, end) of a text's word.
struct WordSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    // The icon laid over it.
    const DisplayObject* icon = nullptr;
};

// Whether the character that starts at byte i is a space, a no-break one included.
bool spaceAt(const std::string& text, std::size_t i) {
    if (i >= text.size()) return false;
    const char32_t c = Utf8::decode(text, i);
    return c == U' ' || c == U'\n' || c == U'\r' || c == U'\t' || c == 0xA0 || c == 0x2009 || c == 0x202F;
}

// Whether the character that ends just before byte i is a space.
bool spaceBefore(const std::string& text, std::size_t i) { return i > 0 && spaceAt(text, Utf8::characterStart(text, i - 1)); }

// The byte after the character that starts at i.
std::size_t nextCharacter(const std::string& text, std::size_t i) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// The word of a text that a drawing above it is laid over in its place (a coin over its price's
// token): the characters whose middle the drawing covers make that one word, whole. None when it
// covers no character, or part of a word, or more than one.
std::optional<WordSpan> inlineIconWord(const ShownText& t, const ShownDrawing& d) {
    // The icon is all that the drawing's parents draw up to the one that holds the text too
    // (the coins of a coin pair).
    const DisplayObject* icon = d.object;
    const auto holdsText = [&](const DisplayObject* o) {
        for (const DisplayObject* up = t.field; up; up = up->parent())
            if (up == o) return true;
        return false;
    };
    while (icon->parent() && !holdsText(icon->parent())) icon = icon->parent();
    const Rectangle iconBounds = icon->getBounds(nullptr);
    const std::string& text = t.field->text();
    const Matrix m = t.field->concatenatedMatrix();
    std::optional<WordSpan> covered;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80 || spaceAt(text, i)) continue;
        const auto box = t.field->getCharBoundaries(static_cast<int>(i));
        if (!box) continue;
        const Rectangle r = m.transformRect(*box);
        const double x = r.x + r.width / 2, y = r.y + r.height / 2;
        if (x < iconBounds.left() || x > iconBounds.right() || y < iconBounds.top() || y > iconBounds.bottom()) continue;
        if (!covered) covered = WordSpan{i, i + 1, icon};
        covered->end = nextCharacter(text, i);
    }
    if (!covered) return std::nullopt;
    // Whole: from a space (or the start) to a space (or the end), none inside.
    const std::size_t begin = covered->begin, end = covered->end;
    if ((begin > 0 && !spaceBefore(text, begin)) || (end < text.size() && !spaceAt(text, end))) return std::nullopt;
    for (std::size_t i = begin; i < end; i = nextCharacter(text, i))
        if (spaceAt(text, i)) return std::nullopt;
    return covered;
}

// The line of a field that holds the byte at offset (its last line past the end).
int lineOfOffset(const TextField& field, std::size_t offset) {
    int line = 0;
    for (int i = 1; i < field.numLines(); ++i) {
        const int start = field.getLineOffset(i);
        if (start < 0 || static_cast<std::size_t>(start) > offset) break;
        line = i;
    }
    return line;
}

// Whether two neighbouring pixels' colours lie on the two sides of an edge.
bool acrossEdge(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > EDGE_CONTRAST) return true;
    return false;
}

// The regions of a picture (width pixels a row) that no edge parts: each pixel's region.
std::vector<int> colourRegions(const std::vector<std::uint32_t>& picture, int width, int& count) {
    const int size = static_cast<int>(picture.size());
    std::vector<int> region(picture.size(), -1);
    std::vector<int> pending;
    count = 0;
    for (int start = 0; start < size; ++start) {
        if (region[static_cast<std::size_t>(start)] >= 0) continue;
        region[static_cast<std::size_t>(start)] = count;
        pending.push_back(start);
        while (!pending.empty()) {
            const int i = pending.back();
            pending.pop_back();
            const int x = i % width;
            const int around[4] = {x > 0 ? i - 1 : -1, x + 1 < width ? i + 1 : -1, i - width, i + width};
            for (const int n : around)
                if (n >= 0 && n < size && region[static_cast<std::size_t>(n)] < 0 &&
                    !acrossEdge(picture[static_cast<std::size_t>(i)], picture[static_cast<std::size_t>(n)])) {
                    region[static_cast<std::size_t>(n)] = count;
                    pending.push_back(n);
                }
        }
        ++count;
    }
    return region;
}

// The pixels within margin of one that is on, along both axes (a square around each).
std::vector<char> widened(const AreaPixels& pixels, int margin) {
    const int w = pixels.width, h = pixels.height;
    const auto at = [w](int x, int y) { return static_cast<std::size_t>(y * w + x); };
    std::vector<char> rows(pixels.on.size(), 0), all(pixels.on.size(), 0);
    for (int y = 0; y < h; ++y) {
        int last = -1 - margin;
        for (int x = 0; x < w; ++x) {
            if (pixels.on[at(x, y)]) last = x;
            if (x - last <= margin) rows[at(x, y)] = 1;
        }
        last = w + margin;
        for (int x = w - 1; x >= 0; --x) {
            if (pixels.on[at(x, y)]) last = x;
            if (last - x <= margin) rows[at(x, y)] = 1;
        }
    }
    for (int x = 0; x < w; ++x) {
        int last = -1 - margin;
        for (int y = 0; y < h; ++y) {
            if (rows[at(x, y)]) last = y;
            if (y - last <= margin) all[at(x, y)] = 1;
        }
        last = h + margin;
        for (int y = h - 1; y >= 0; --y) {
            if (rows[at(x, y)]) last = y;
            if (last - y <= margin) all[at(x, y)] = 1;
        }
    }
    return all;
}

// A straight seam across a text's background parts two tones that stand nearer than an edge
// (a button's lighter half under a white one) when each channel of one side lies within this of
// its row's colour and some channel moves by more than SEAM_CONTRAST over the seam's two rows.
constexpr int SEAM_TONE_TOLERANCE = 8;
constexpr int SEAM_CONTRAST = 20;
// The share of the ink's columns that a seam crosses, and of the ink on each side of it (a seam
// along the letters' feet shows as much as one through their middle).
constexpr double SEAM_COLUMNS_SHARE = 0.9;
constexpr double SEAM_INK_SHARE = 0.04;

int channelStep(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8)
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

// The text's ink laid across a level seam of two tones of its background, softer than an edge
// (a label centred on a two-tone button), found in the picture of the tree without the text.
void inkAcrossSeamFaults(const ShownText& t, const AreaPictures::Ink& ink, std::vector<std::string>& faults) {
    const AreaPixels& on = ink.ink;
    const int w = on.width, h = on.height;
    int left = w, right = -1, top = h, bottom = -1, total = 0;
    std::vector<int> perRow(static_cast<std::size_t>(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (on.on[static_cast<std::size_t>(y * w + x)]) {
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
                ++perRow[static_cast<std::size_t>(y)], ++total;
            }
    if (total == 0 || right - left < 2) return;
    const auto at = [&](int x, int y) { return ink.without[static_cast<std::size_t>(y * w + x)]; };
    int above = 0;
    // The seam lies between rows y - 1 and y + 1: one antialiased row may stand between its tones.
    for (int y = std::max(1, top + 1); y + 1 < h && y <= bottom; ++y) {
        above += perRow[static_cast<std::size_t>(y - 1)];
        const int below = total - above - perRow[static_cast<std::size_t>(y)];
        if (above < SEAM_INK_SHARE * total || below < SEAM_INK_SHARE * total) continue;
        const std::uint32_t upper = at((left + right) / 2, y - 1), lower = at((left + right) / 2, y + 1);
        const int step = channelStep(upper, lower);
        if (step <= SEAM_CONTRAST || step > EDGE_CONTRAST) continue;
        int across = 0;
        for (int x = left; x <= right; ++x)
            if (channelStep(at(x, y - 1), upper) <= SEAM_TONE_TOLERANCE && channelStep(at(x, y + 1), lower) <= SEAM_TONE_TOLERANCE)
                ++across;
        if (across < SEAM_COLUMNS_SHARE * (right - left + 1)) continue;
        faults.push_back("ink across a seam: " + named(t) + " across the seam of two tones of its background at y " +
                         number(on.top + y));
        return;
    }
}

// Each text whose ink comes within the margin of an edge of what the tree draws below or beside
// it, seen in a picture of the tree without it. Its background is the region of one colour (a
// gradient in it included) under most of its ink; any other region near the ink is the edge of
// something it lies on (a ring or a frame inside a picture, the outline of its pill, which it
// runs out of) or a drawing beside it (an icon, a coin) that it touches. The other texts, and
// what the bounds rules let lie over a text (a bar across its window, a stroke through an old
// price), are left out of both pictures.
void inkFaults(const Walk& w, const AreaPictures& pictures, const std::vector<const ShownText*>& skipped,
               std::vector<std::string>& faults) {
    const double points = INK_MARGIN_POINTS * DeviceProfile::current().nativeScale;
    for (const ShownText& t : w.texts) {
        if (std::find(skipped.begin(), skipped.end(), &t) != skipped.end()) continue;
        const double letters = drawnSize(*t.field) * scaleOf(*t.field);
        const int margin = std::max(1, static_cast<int>(std::lround(std::min(points, INK_MARGIN_SHARE * letters))));
        Rectangle lines;
        for (const Rectangle& line : t.lines) lines = lines.unionWith(drawnLine(t, line));
        if (lines.isEmpty()) continue;
        // The window's own edge (a list's bottom) is none of the tree's: its last pixels are left out.
        const Rectangle area = lines.inflated(margin + 1, margin + 1).intersection(t.window.inflated(-1, -1));
        std::vector<const DisplayObject*> left;
        for (const ShownText& u : w.texts)
            if (&u != &t && u.box.intersects(area)) left.push_back(u.field);
        std::vector<const ShownDrawing*> near;
        for (const ShownDrawing& d : w.drawings) {
            if (!d.drawn.intersects(area)) continue;
            // A dimming between them: what it sets back, and what lies over it, is left out.
            if (d.order < t.order ? dimmedBetween(w.drawings, d.order, t.order, d.window, d.drawn.intersection(area))
                                  : dimmedBetween(w.drawings, t.order, d.order, t.window, d.drawn.intersection(area))) {
                left.push_back(d.object);
                continue;
            }
            if (d.order > t.order) {
                if (acrossWindow(d, t.window)) {
                    left.push_back(d.object);
                    continue;
                }
                const bool strike = std::any_of(t.lines.begin(), t.lines.end(), [&](const Rectangle& line) {
                    const Rectangle whole = line.intersection(t.box);
                    return strikeThickness(d) <= 0.25 * whole.height && d.whole.intersects(whole) &&
                           strikesOut(d.whole, strikeThickness(d), AreaPictures::drawsIn(*t.field, whole), whole);
                });
                if (strike) {
                    left.push_back(d.object);
                    continue;
                }
            }
            near.push_back(&d);
        }
        // Its ink is wherever it changes a pixel, a shade or more: no need to draw it once before.
        const AreaPictures::Ink ink = pictures.inkAt(*t.field, area, left, false);
        const AreaPixels& on = ink.ink;
        if (on.on.empty() || std::find(on.on.begin(), on.on.end(), 1) == on.on.end()) continue;
        inkAcrossSeamFaults(t, ink, faults);
        int regions = 0;
        const std::vector<int> region = colourRegions(ink.without, on.width, regions);
        std::vector<int> under(static_cast<std::size_t>(regions), 0);
        for (std::size_t i = 0; i < on.on.size(); ++i)
            if (on.on[i]) ++under[static_cast<std::size_t>(region[i])];
        const int background = static_cast<int>(std::max_element(under.begin(), under.end()) - under.begin());
        // A part of the background that something across the area cuts off from the rest (the
        // room after an icon laid in the line) is of its colour: the background too.
        std::optional<std::uint32_t> groundColour;
        for (std::size_t i = 0; i < on.on.size() && !groundColour; ++i)
            if (on.on[i] && region[i] == background) groundColour = ink.without[i];
        // The pixels of other regions within the margin of the ink, as the crow flies.
        const std::vector<char> reach = widened(on, margin);
        const int w = on.width, h = on.height;
        std::vector<std::size_t> close;
        for (std::size_t i = 0; i < reach.size(); ++i) {
            if (!reach[i] || region[i] == background || (groundColour && !acrossEdge(ink.without[i], *groundColour))) continue;
            const int x = static_cast<int>(i % static_cast<std::size_t>(w)), y = static_cast<int>(i / static_cast<std::size_t>(w));
            bool inked = false;
            for (int dy = -margin; dy <= margin && !inked; ++dy)
                for (int dx = -margin; dx <= margin && !inked; ++dx)
                    inked = dx * dx + dy * dy <= margin * margin && x + dx >= 0 && y + dy >= 0 && x + dx < w && y + dy < h &&
                            on.on[static_cast<std::size_t>((y + dy) * w + x + dx)];
            if (inked) close.push_back(i);
        }
        if (close.empty()) continue;
        const auto pixelAt = [&](std::size_t i) {
            return Rectangle{on.left + static_cast<double>(i % static_cast<std::size_t>(w)),
                             on.top + static_cast<double>(i / static_cast<std::size_t>(w)), 1, 1};
        };
        // What draws those pixels: the last drawing in order that shows there, the text and
        // what is left out of the pictures aside.
        std::vector<const DisplayObject*> aside = left;
        aside.push_back(t.field);
        const auto drawers = [&](const std::vector<std::size_t>& pixels) {
            std::vector<std::pair<const ShownDrawing*, Rectangle>> found;
            Rectangle all;
            for (const std::size_t i : pixels) all = all.unionWith(pixelAt(i));
            std::vector<char> taken(pixels.size(), 0);
            for (auto d = near.rbegin(); d != near.rend(); ++d) {
                if ((*d)->order == t.order || !(*d)->drawn.intersects(all)) continue;
                const AreaPixels shows = pictures.showsAt(*(*d)->object, all, aside);
                Rectangle at;
                for (std::size_t k = 0; k < pixels.size(); ++k) {
                    const Rectangle pixel = pixelAt(pixels[k]);
                    const int x = static_cast<int>(pixel.x) - shows.left, y = static_cast<int>(pixel.y) - shows.top;
                    if (taken[k] || shows.on.empty() || x < 0 || y < 0 || x >= shows.width || y >= shows.height ||
                        !shows.on[static_cast<std::size_t>(y * shows.width + x)])
                        continue;
                    taken[k] = 1;
                    at = at.unionWith(pixel);
                }
                if (!at.isEmpty()) found.emplace_back(*d, at);
            }
            Rectangle rest;
            for (std::size_t k = 0; k < pixels.size(); ++k)
                if (!taken[k]) rest = rest.unionWith(pixelAt(pixels[k]));
            if (!rest.isEmpty()) found.emplace_back(nullptr, rest);
            return found;
        };
        // Its background's drawing: what draws the middle one of its ink's pixels on it.
        std::vector<std::size_t> onBackground;
        for (std::size_t i = 0; i < on.on.size(); ++i)
            if (on.on[i] && region[i] == background) onBackground.push_back(i);
        const ShownDrawing* ground = nullptr;
        if (!onBackground.empty()) ground = drawers({onBackground[onBackground.size() / 2]}).front().first;
        // A drawing beside the ink is a neighbour, one under the middle of it an edge it lies on.
        Rectangle inner = on.bounds();
        inner = inner.inflated(-std::min<double>(margin, inner.width / 2 - 0.5), -std::min<double>(margin, inner.height / 2 - 0.5));
        std::string edges, neighbours;
        Rectangle edgesAt, neighboursAt;
        for (const auto& [drawing, at] : drawers(close)) {
            const std::string name = drawing ? drawing->path : "the stage";
            const bool beside = drawing && (drawing->order > t.order || !drawing->drawn.intersects(inner));
            (beside ? neighbours : edges) += ((beside ? neighbours : edges).empty() ? "" : ", ") + name;
            (beside ? neighboursAt : edgesAt) = (beside ? neighboursAt : edgesAt).unionWith(at);
        }
        const std::string within = " within " + std::to_string(margin) + " px of ";
        if (!edges.empty())
            faults.push_back("ink on an edge: " + named(t) + within + "the edge of " + edges + " on its background " +
                             (ground ? ground->path : "the stage") + " at " + rect(edgesAt));
        if (!neighbours.empty())
            faults.push_back("ink touches a neighbour: " + named(t) + within + neighbours + " at " + rect(neighboursAt));
    }
}

// How much room a text's own background (a pill, a box, a button's face) leaves above and below
// its ink, as a share of its letters' size: less, the label reads as pressed against the edge. A
// line in a pill made for it (a price's tag, a count's disc) needs little; a text of more lines,
// or a title on a box many times its height, needs half its size (a bubble's lines, a disc's
// figure over its caption).
constexpr double BACKGROUND_ROOM_SHARE = 0.5;
constexpr double PILL_ROOM_SHARE = 0.15;
// A background this many times higher than the lines it holds is a box, not their pill.
constexpr double BOX_HEIGHT_LINES = 3;
// An edge counts where it runs along this share of the ink's columns (a pill's outline, a
// box's top), not where things stand apart below the text (the slots of a row).
constexpr double BACKGROUND_EDGE_COLUMNS = 0.8;

// Each text on a background of its own (a drawing under it, narrower than its window, that holds
// its lines and ends near them above or below) whose ink stands nearer to that background's top
// or bottom edge than BACKGROUND_ROOM_SHARE of its letters' size, PILL_ROOM_SHARE for one line
// in a pill under BOX_HEIGHT_LINES its height: the two lines of a label in a pill made for one, a
// title on its box's top edge, a figure against its disc's top. The edge is where the region of one colour
// under the ink ends above or below it along most of its columns, in a picture of the tree
// without the text and without what is drawn over the text.
void roomOnBackgroundFaults(const Walk& w, const AreaPictures& pictures, const std::vector<const ShownText*>& skipped,
                            const TextLayoutTolerance& tolerance, std::vector<std::string>& faults) {
    for (const ShownText& t : w.texts) {
        if (std::find(skipped.begin(), skipped.end(), &t) != skipped.end()) continue;
        const double letters = drawnSize(*t.field) * scaleOf(*t.field);
        const double reach = std::ceil(BACKGROUND_ROOM_SHARE * letters) + 1;
        Rectangle lines;
        for (const Rectangle& line : t.lines) lines = lines.unionWith(drawnLine(t, line));
        if (lines.isEmpty() || letters <= 0) continue;
        // A text that its window cuts (a row a list scrolls out of view) shows no room of its own.
        const bool whole = std::all_of(t.lines.begin(), t.lines.end(), [&](const Rectangle& line) {
            return holds(t.window, line.intersection(t.box), tolerance.spill);
        });
        if (!whole) continue;
        // A background of its own near the lines, by the bounds: the lowest such drawing.
        const ShownDrawing* holder = nullptr;
        for (const ShownDrawing& d : w.drawings) {
            if (d.order >= t.order || d.drawn.width >= t.window.width - 2) continue;
            if (d.whole.left() > lines.left() + tolerance.spill || d.whole.right() < lines.right() - tolerance.spill) continue;
            if (d.whole.top() > lines.top() + tolerance.spill || d.whole.bottom() < lines.bottom() - tolerance.spill) continue;
            if (d.whole.top() > lines.top() - reach || d.whole.bottom() < lines.bottom() + reach)
                if (!holder || d.whole.height < holder->whole.height) holder = &d;
        }
        if (!holder) continue;
        const Rectangle area =
            Rectangle{lines.x - 1, lines.y - reach, lines.width + 2, lines.height + 2 * reach}.intersection(t.window.inflated(-1, -1));
        std::vector<const DisplayObject*> left;
        for (const ShownText& u : w.texts)
            if (&u != &t && u.box.intersects(area)) left.push_back(u.field);
        for (const ShownDrawing& d : w.drawings)
            if (d.order > t.order && d.drawn.intersects(area)) left.push_back(d.object);
        const AreaPictures::Ink ink = pictures.inkAt(*t.field, area, left, false);
        const AreaPixels& on = ink.ink;
        if (on.on.empty() || std::find(on.on.begin(), on.on.end(), 1) == on.on.end()) continue;
        int regions = 0;
        const std::vector<int> region = colourRegions(ink.without, on.width, regions);
        std::vector<int> under(static_cast<std::size_t>(regions), 0);
        for (std::size_t i = 0; i < on.on.size(); ++i)
            if (on.on[i]) ++under[static_cast<std::size_t>(region[i])];
        const int background = static_cast<int>(std::max_element(under.begin(), under.end()) - under.begin());
        std::optional<std::uint32_t> groundColour;
        for (std::size_t i = 0; i < on.on.size() && !groundColour; ++i)
            if (on.on[i] && region[i] == background) groundColour = ink.without[i];
        const int width = on.width, height = on.height;
        const auto index = [width](int x, int y) { return static_cast<std::size_t>(y * width + x); };
        const auto ground = [&](int x, int y) {
            const std::size_t i = index(x, y);
            return region[i] == background || !acrossEdge(ink.without[i], *groundColour);
        };
        const Rectangle inked = on.bounds();
        const int top = static_cast<int>(inked.top()) - on.top, bottom = static_cast<int>(inked.bottom()) - on.top - 1;
        const int from = static_cast<int>(inked.left()) - on.left, to = static_cast<int>(inked.right()) - on.left;
        // The room above and below the ink in each of its columns, up to the area's end where no edge comes.
        std::vector<int> above, below;
        for (int x = from; x < to; ++x) {
            int y = top - 1;
            while (y >= 0 && ground(x, y)) --y;
            above.push_back(y < 0 ? height : top - 1 - y);
            y = bottom + 1;
            while (y < height && ground(x, y)) ++y;
            below.push_back(y >= height ? height : y - bottom - 1);
        }
        if (above.empty()) continue;
        // The room that an edge along most of the columns leaves.
        const auto along = [](std::vector<int> rooms) {
            std::sort(rooms.begin(), rooms.end());
            const auto at = static_cast<std::size_t>(std::ceil(BACKGROUND_EDGE_COLUMNS * static_cast<double>(rooms.size()))) - 1;
            return rooms[std::min(at, rooms.size() - 1)];
        };
        const int roomAbove = along(above), roomBelow = along(below);
        const bool pill = t.lines.size() == 1 && holder->whole.height < BOX_HEIGHT_LINES * lines.height;
        const double needed = (pill ? PILL_ROOM_SHARE : BACKGROUND_ROOM_SHARE) * letters;
        std::string sides;
        if (roomAbove < needed - 0.5) sides = number(roomAbove) + " px above";
        if (roomBelow < needed - 0.5) sides += (sides.empty() ? "" : ", ") + number(roomBelow) + " px below";
        if (!sides.empty())
            faults.push_back("no room on its background: " + named(t) + " ink " + sides + " it to its background's edge, under " +
                             number(needed) + " px (letters of " + number(letters) + " px) at " + rect(inked));
    }
}

// The last name of a text's path ("text1" of "tryVipButton.text1").
std::string lastName(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(dot + 1);
}

// The nearest sprite in button mode that holds the object, or null.
const Sprite* buttonHolding(const DisplayObject& object) {
    for (const DisplayObject* up = object.parent(); up; up = up->parent())
        if (const auto* sprite = dynamic_cast<const Sprite*>(up); sprite && sprite->buttonMode()) return sprite;
    return nullptr;
}

// Whether two texts are the labels of two buttons stacked one right under the other: each in a
// button of its own, the buttons sharing half the narrower one's width and standing less than
// the lower one's height apart.
bool stackedButtonLabels(const ShownText& t, const ShownText& u) {
    const Sprite* a = buttonHolding(*t.field);
    const Sprite* b = buttonHolding(*u.field);
    if (!a || !b || a == b) return false;
    Rectangle upper = a->getBounds(nullptr), lower = b->getBounds(nullptr);
    if (upper.top() > lower.top()) std::swap(upper, lower);
    const double shared = std::min(upper.right(), lower.right()) - std::max(upper.left(), lower.left());
    return shared >= std::min(upper.width, lower.width) / 2 && lower.top() - upper.bottom() < lower.height;
}

// Each text that a layout shrank under tolerance.twinShrinkShare of what its twin draws at: a
// text of the same last name and style size whose lines share the row of its own (the labels
// of two buttons side by side), or the label of a button stacked right over or under its own.
void twinShrinkFaults(const Walk& w, const TextLayoutTolerance& tolerance, std::vector<std::string>& faults) {
    const auto style = [](const ShownText& t) {
        return t.field->defaultTextFormat().size.value_or(TextFormat::defaults().size.value_or(12)) * scaleOf(*t.field);
    };
    for (const ShownText& t : w.texts) {
        const double size = drawnSize(*t.field) * scaleOf(*t.field);
        if (size <= 0 || size >= style(t) - 0.5) continue;
        const Rectangle lines = linesOf(t);
        for (const ShownText& u : w.texts) {
            if (&u == &t || lastName(u.path) != lastName(t.path) || std::abs(style(u) - style(t)) > 0.5) continue;
            const Rectangle other = linesOf(u);
            const double shared = std::min(lines.bottom(), other.bottom()) - std::max(lines.top(), other.top());
            if (shared < std::min(lines.height, other.height) / 2 && !stackedButtonLabels(t, u)) continue;
            const double twin = drawnSize(*u.field) * scaleOf(*u.field);
            if (size >= tolerance.twinShrinkShare * twin) continue;
            faults.push_back("shrunk beside its twin: " + named(t) + " drawn at " + number(size) + " px beside " + named(u) +
                             " at " + number(twin) + " px of their style's " + number(style(t)));
            break;
        }
    }
}

// Each text that a layout shrank to under tolerance.peerShare of what its peers draw at: the
// fields of one name in sibling parts of one list built from one clip (the titles of a settings
// list's rows), one of them drawn at its style's size. A holder of the part alone (a list item
// that wraps its row's clip) stands for the part in its list.
void shrunkBelowPeersFaults(const Walk& w, const TextLayoutTolerance& tolerance, std::vector<std::string>& faults) {
    const auto grandparent = [](const TextField& f) {
        const DisplayObjectContainer* part = f.parent();
        const DisplayObjectContainer* list = part ? part->parent() : nullptr;
        while (list && list->numChildren() == 1 && list->parent()) list = list->parent();
        return list;
    };
    const auto linkage = [](const TextField& f) {
        const auto* part = dynamic_cast<const MovieClip*>(f.parent());
        return part ? part->linkageName() : std::string();
    };
    for (const ShownText& t : w.texts) {
        const TextField& field = *t.field;
        const double style = field.defaultTextFormat().size.value_or(TextFormat::defaults().size.value_or(12));
        const double size = drawnSize(field) * scaleOf(field);
        if (drawnSize(field) >= style || field.name().empty() || !grandparent(field) || linkage(field).empty()) continue;
        const ShownText* largest = nullptr;
        double largestSize = 0;
        for (const ShownText& u : w.texts) {
            const TextField& peer = *u.field;
            if (&u == &t || peer.name() != field.name() || peer.parent() == field.parent() ||
                grandparent(peer) != grandparent(field) || linkage(peer) != linkage(field))
                continue;
            const double peerStyle = peer.defaultTextFormat().size.value_or(TextFormat::defaults().size.value_or(12));
            if (drawnSize(peer) < peerStyle) continue;
            const double peerSize = drawnSize(peer) * scaleOf(peer);
            if (peerSize > largestSize) largest = &u, largestSize = peerSize;
        }
        if (largest && size < tolerance.peerShare * largestSize - 0.5)
            faults.push_back("shrunk below its peers: " + named(t) + " drawn at " + number(size) + " px beside " +
                             named(*largest) + " at " + number(largestSize));
    }
}

// A shrunk text shows smaller than a lesser neighbour when it draws under this share of it.
constexpr double LESSER_NEIGHBOUR_SHARE = 0.9;

// Each text that a layout shrank so that it shows smaller than a text of a smaller style beside
// it (LESSER_NEIGHBOUR_SHARE), the order of their sizes turned round: a title shrunk under its
// button's label, a line under the label of the button below it. The two in one holder (the
// shrunk text's parent holds the other, at most two levels down), their lines sharing columns
// and standing less than two of the shrunk text's lines apart.
void shrunkBelowLesserNeighbourFaults(const Walk& w, std::vector<std::string>& faults) {
    const auto style = [](const TextField& f) {
        return f.defaultTextFormat().size.value_or(TextFormat::defaults().size.value_or(12)) * scaleOf(f);
    };
    const auto within = [](const DisplayObject& object, const DisplayObjectContainer* holder) {
        const DisplayObject* at = object.parent();
        for (int level = 0; at && level < 3; ++level, at = at->parent())
            if (at == holder) return true;
        return false;
    };
    for (const ShownText& t : w.texts) {
        const double size = drawnSize(*t.field) * scaleOf(*t.field);
        if (size <= 0 || size >= style(*t.field) - 0.5 || !t.field->parent()) continue;
        const Rectangle lines = linesOf(t);
        const double lineHeight = lines.height / static_cast<double>(std::max<std::size_t>(1, t.lines.size()));
        for (const ShownText& u : w.texts) {
            if (&u == &t || !within(*u.field, t.field->parent()) || style(*u.field) >= style(*t.field) - 0.5) continue;
            const double other = drawnSize(*u.field) * scaleOf(*u.field);
            if (size >= LESSER_NEIGHBOUR_SHARE * other) continue;
            const Rectangle theirs = linesOf(u);
            const double apart = std::max(theirs.top() - lines.bottom(), lines.top() - theirs.bottom());
            if (std::min(lines.right(), theirs.right()) <= std::max(lines.left(), theirs.left()) || apart >= 2 * lineHeight)
                continue;
            faults.push_back("shrunk below a lesser neighbour: " + named(t) + " drawn at " + number(size) + " px of its style's " +
                             number(style(*t.field)) + " beside " + named(u) + " at " + number(other) + " px of its style's " +
                             number(style(*u.field)));
            break;
        }
    }
}

// Each text that a layout wrapped though the room up to the thing beside it holds it on one line
// (a bonus line parted at its space in a column far narrower than the room before its button):
// a left-aligned text of more lines than one and no break of its own, with a text
// or drawing right of its lines, whose lines end to end would still end two lines' height
// before the nearest of those, the right edge of what holds its lines (its background) and its
// window's right edge (a line that would end nearer reads as well in two).
void wrappedBesideRoomFaults(const Walk& w, const TextLayoutTolerance& tolerance, std::vector<std::string>& faults) {
    for (const ShownText& t : w.texts) {
        const TextField& field = *t.field;
        const std::string& text = field.text();
        if (t.lines.size() < 2 || !field.wordWrap() || text.find_first_of("\n\r") != std::string::npos) continue;
        if (field.getTextFormat(0).align.value_or(TextAlign::Left) != TextAlign::Left) continue;
        const Rectangle block = linesOf(t);
        if (block.isEmpty()) continue;
        std::optional<double> beside;
        const auto nearer = [&beside](double x) { beside = std::min(beside.value_or(x), x); };
        for (const ShownText& u : w.texts) {
            const Rectangle other = linesOf(u);
            if (&u != &t && other.top() < block.bottom() && other.bottom() > block.top() && other.left() >= block.right() - tolerance.spill)
                nearer(other.left());
        }
        double free = t.window.right();
        for (const ShownDrawing& d : w.drawings) {
            if (d.drawn.top() >= block.bottom() || d.drawn.bottom() <= block.top()) continue;
            if (holds(d.drawn, block, tolerance.spill))
                free = std::min(free, d.drawn.right());
            else if (d.drawn.left() >= block.right() - tolerance.spill)
                nearer(d.drawn.left());
        }
        if (!beside) continue;
        // A neighbour past the end of its background (a button moved out along a tablet's wider
        // row) leaves it the room up to that end.
        beside = std::min(*beside, free);
        // Its lines as laid out (an icon's room, a token's spacing), end to end with a space
        // between each two.
        const double space = (wordWidth(field, 0, "a a") - wordWidth(field, 0, "aa")) * scaleOf(field);
        double oneLine = space * static_cast<double>(t.lines.size() - 1);
        for (const Rectangle& line : t.lines) oneLine += line.width;
        if (block.left() + oneLine + 2 * t.lines.front().height <= *beside)
            faults.push_back("wrapped beside room: " + named(t) + " in " + std::to_string(t.lines.size()) + " lines, " +
                             number(oneLine) + " px wide on one line, free up to " + number(*beside));
    }
}

// Each text whose ink comes within the ink's margin of the stage's left or right edge, its lines
// inside the stage (a label widened to the screen's edge): what a list runs past the stage is
// still to scroll into view, and a window's own edge is the ink rule's.
void stageEdgeFaults(const Walk& w, const AreaPictures& pictures, const TextLayoutTolerance& tolerance,
                     std::vector<std::string>& faults) {
    const double points = INK_MARGIN_POINTS * DeviceProfile::current().nativeScale;
    for (const ShownText& t : w.texts) {
        const bool stageLeft = t.window.left() > t.beyondStage.left() + 0.5;
        const bool stageRight = t.window.right() < t.beyondStage.right() - 0.5;
        if (!stageLeft && !stageRight) continue;
        const Rectangle lines = linesOf(t);
        if (lines.left() < t.window.left() - tolerance.spill || lines.right() > t.window.right() + tolerance.spill) continue;
        const double letters = drawnSize(*t.field) * scaleOf(*t.field);
        const double margin = std::max(1.0, std::min(points, INK_MARGIN_SHARE * letters));
        Rectangle ink;
        for (const Rectangle& line : t.lines) ink = ink.unionWith(pictures.showsIn(*t.field, drawnLine(t, line)));
        if (ink.isEmpty()) continue;
        if ((stageLeft && ink.left() < t.window.left() + margin) || (stageRight && ink.right() > t.window.right() - margin))
            faults.push_back("ink at the stage's edge: " + named(t) + " ink " + rect(ink) + ", the stage's edge within " +
                             number(margin) + " px");
    }
}

// A dimming over a screen (a drawing above a text across the whole width of its window) is the
// backdrop of what is drawn over it. Each text that such a dimming's edge runs through, where
// the dimming's own pixels end inside the text's ink (a tip's cut-out round a row that halves
// the text under it), or the edge of a veil laid over the dimming (a spotlight's light disc
// that lights half a label), and each text laid over a dimming through which a text under it still
// shows where their lines meet (a tip's text over the dimmed rows, on no ground of its own).
void dimmingFaults(const Walk& w, const AreaPictures& pictures, const TextLayoutTolerance& tolerance,
                   std::vector<std::string>& faults) {
    for (const ShownText& t : w.texts) {
        Rectangle halved;
        std::string by;
        for (const Rectangle& line : t.lines) {
            const Rectangle dl = drawnLine(t, line);
            if (dl.isEmpty()) continue;
            std::optional<Rectangle> ink;
            for (const ShownDrawing& d : w.drawings) {
                if (d.order <= t.order || !d.drawn.intersects(dl)) continue;
                // A dimming, or a veil laid over one (a tip's spotlight round a button).
                if (!acrossWindow(d, t.window) &&
                    !(dimmedBetween(w.drawings, t.order, d.order, t.window, dl) && AreaPictures::opacityIn(*d.object, dl) <= VEIL_OPACITY))
                    continue;
                // What the dimming draws by itself in the line: all of it or nothing is no edge. A
                // faint shade shows its edge on the ink too.
                const Rectangle own = AreaPictures::drawsIn(*d.object, dl, SHADE_OPACITY);
                if (own.isEmpty() || (own.top() <= dl.top() + tolerance.spill && own.bottom() >= dl.bottom() - tolerance.spill))
                    continue;
                if (!ink) ink = pictures.showsIn(*t.field, dl);
                if (ink->isEmpty()) break;
                const auto through = [&](double edge) { return edge > ink->top() + tolerance.spill && edge < ink->bottom() - tolerance.spill; };
                if (!through(own.top()) && !through(own.bottom())) continue;
                halved = halved.unionWith(*ink);
                if (by.empty()) by = d.path;
            }
        }
        if (!halved.isEmpty())
            faults.push_back("dimmed in part: " + named(t) + " ink " + rect(halved) + " across the edge of the dimming " + by);
    }
    for (const ShownText& t : w.texts)
        for (const ShownText& u : w.texts) {
            if (u.order >= t.order) continue;
            Rectangle through;
            for (const Rectangle& lt : t.lines)
                for (const Rectangle& lu : u.lines) {
                    const Rectangle both = drawnLine(t, lt).intersection(drawnLine(u, lu));
                    if (!counts(both, lt.height, lu.height, tolerance)) continue;
                    if (!dimmedBetween(w.drawings, u.order, t.order, u.window, both)) continue;
                    through = through.unionWith(pictures.showsIn(*u.field, both));
                }
            if (!through.isEmpty())
                faults.push_back("over a dimmed text: " + named(t) + " has " + named(u) + " showing through the dimming under it at " +
                                 rect(through));
        }
}

// Each one-line text set from the right that a layout shrank under tolerance.besideRoomShare of
// its style's size though the room left of it holds its line at its style's size: free up to
// the lines of the next text or the next drawing that shows in its line's height to the left,
// the left edge of what holds the line (its background) and its window's left edge (a row's
// value beside its label).
void shrunkBesideRoomLeftFaults(const Walk& w, const TextLayoutTolerance& tolerance, std::vector<std::string>& faults) {
    const double smallest = tolerance.smallestPoints * DeviceProfile::current().nativeScale;
    for (const ShownText& t : w.texts) {
        const double style = t.field->defaultTextFormat().size.value_or(TextFormat::defaults().size.value_or(12));
        const double size = drawnSize(*t.field);
        const TextAlign align = t.field->getTextFormat(0).align.value_or(TextAlign::Left);
        if (t.lines.size() != 1 || size >= tolerance.besideRoomShare * style || size <= 0 || align != TextAlign::Right) continue;
        const double scale = scaleOf(*t.field);
        if (size * scale < std::max(tolerance.shrinkShare * style * scale, std::min(style * scale, smallest)) - 0.5) continue;
        const Rectangle line = drawnLine(t, t.lines.front());
        if (line.isEmpty()) continue;
        double free = t.window.left();
        for (const ShownText& u : w.texts) {
            const Rectangle lines = linesOf(u);
            if (&u != &t && lines.top() < line.bottom() && lines.bottom() > line.top() && lines.right() <= line.left() + tolerance.spill)
                free = std::max(free, lines.right());
        }
        for (const ShownDrawing& d : w.drawings) {
            if (d.drawn.top() >= line.bottom() || d.drawn.bottom() <= line.top()) continue;
            if (holds(d.drawn, line, tolerance.spill))
                free = std::max(free, d.drawn.left());
            else if (d.drawn.right() <= line.left() + tolerance.spill)
                free = std::max(free, d.drawn.right());
        }
        const double needed = line.width * style / size;
        if (line.right() - needed - tolerance.spill >= free)
            faults.push_back("shrunk beside room: " + named(t) + " drawn at " + number(size * scale) + " px of its style's " +
                             number(style * scale) + ", its line " + number(needed) + " px wide at that size, free from " +
                             number(free));
    }
}

// Each one-line text set from the left that a layout shrank under tolerance.besideRoomShare of
// its style's size between a drawing or text on its left and one on its right in its line's
// height, standing farther from the left one than it keeps from the right one, where its line
// at 1 / besideRoomShare of its size (its style's at most) fits between them with that right
// gap on both sides, and half a line's height at least: its column starts far past the picture
// before it (a pack's amount beside its badge), unless that start is a column's: something within
// two of its lines over or under it starts there too.
void shrunkFarFromLeftNeighbourFaults(const Walk& w, const TextLayoutTolerance& tolerance, std::vector<std::string>& faults) {
    const double smallest = tolerance.smallestPoints * DeviceProfile::current().nativeScale;
    for (const ShownText& t : w.texts) {
        const double style = t.field->defaultTextFormat().size.value_or(TextFormat::defaults().size.value_or(12));
        const double size = drawnSize(*t.field);
        const TextAlign align = t.field->getTextFormat(0).align.value_or(TextAlign::Left);
        if (t.lines.size() != 1 || size >= tolerance.besideRoomShare * style || size <= 0 || align != TextAlign::Left) continue;
        const double scale = scaleOf(*t.field);
        if (size * scale < std::max(tolerance.shrinkShare * style * scale, std::min(style * scale, smallest)) - 0.5) continue;
        const Rectangle line = drawnLine(t, t.lines.front());
        if (line.isEmpty()) continue;
        double left = -1e9, right = 1e9;
        const auto beside = [&](const Rectangle& r) {
            if (r.isEmpty() || r.top() >= line.bottom() || r.bottom() <= line.top()) return;
            if (r.right() <= line.left() + tolerance.spill) left = std::max(left, r.right());
            else if (r.left() >= line.right() - tolerance.spill) right = std::min(right, r.left());
        };
        for (const ShownText& u : w.texts)
            if (&u != &t) beside(linesOf(u));
        for (const ShownDrawing& d : w.drawings)
            if (!holds(d.drawn, line, tolerance.spill)) beside(d.drawn);
        if (left < t.window.left() - 1e8 || right > t.window.right() + 1e8) continue;
        // A column's start: something over or under it, within two of its lines, starts where it
        // does (a button under a title).
        bool column = false;
        const auto starts = [&](const Rectangle& r) {
            const bool near = r.bottom() <= line.top() ? line.top() - r.bottom() < 2 * line.height
                                                       : r.top() >= line.bottom() && r.top() - line.bottom() < 2 * line.height;
            column = column || (!r.isEmpty() && near && std::abs(r.left() - line.left()) <= line.height / 2);
        };
        for (const ShownText& u : w.texts)
            if (&u != &t) starts(linesOf(u));
        for (const ShownDrawing& d : w.drawings)
            if (!holds(d.drawn, line, tolerance.spill)) starts(d.drawn);
        if (column) continue;
        const double kept = std::max(right - line.right(), line.height / 2);
        if (line.left() - left <= kept) continue;
        const double needed = line.width * std::min(style, size / tolerance.besideRoomShare) / size;
        if (left + kept + needed + kept <= right)
            faults.push_back("shrunk far from its left neighbour: " + named(t) + " drawn at " + number(size * scale) +
                             " px of its style's " + number(style * scale) + ", " + number(line.left() - left) +
                             " px past what stands left of it, " + number(right - line.right()) + " px before what stands right");
    }
}

AreaPixels ownPixelsIn(const DisplayObject& object, const Rectangle& area);

// Whether a drawing shows whole as a pill: drawn across its middle row, its corners left empty at
// one end at least (a row's band has square ones).
bool roundEnded(const ShownDrawing& d) {
    if (!holds(d.drawn, d.whole, 1)) return false;
    const AreaPixels own = ownPixelsIn(*d.object, d.drawn);
    if (own.on.empty()) return false;
    const auto at = [&](int x, int y) {
        const int ox = x - own.left, oy = y - own.top;
        return ox >= 0 && oy >= 0 && ox < own.width && oy < own.height && own.on[static_cast<std::size_t>(oy * own.width + ox)];
    };
    const int l = own.left, t = own.top, r = own.left + own.width - 1, b = own.top + own.height - 1, m = (t + b) / 2;
    if (!at(l + 1, m) || !at((l + r) / 2, m) || !at(r - 1, m)) return false;
    return (!at(l, t) && !at(l, b)) || (!at(r, t) && !at(r, b));
}

// A one-line text shrunk under this share of its style's size reads small where two lines of
// it at its style's size fit in its pill.
constexpr double TWO_LINES_IN_PILL_SHARE = 0.85;
// A pill (or a band) holds at most this many lines of a text's style; two of them keep the
// room that the rule of a text on its background asks (BACKGROUND_ROOM_SHARE of the letters'
// size above and below).
constexpr double PILL_MOST_LINES = 3.5;

// Each one-line text with a space that a layout shrank under TWO_LINES_IN_PILL_SHARE of its
// style's size in the pill that holds it (the nearest drawing under its line no higher than
// PILL_MOST_LINES of its style's lines, with round ends, that no other text shares above or
// below it), where
// two lines of it at its style's size, broken at a space with a word on each side (never a
// number alone), take no more width than its one line and fit the pill's height with room (a
// sale pill's "ЗАКОНЧИТСЯ ЧЕРЕЗ" written at 15 of 20 beside room for "ЗАКОНЧИТСЯ / ЧЕРЕЗ"), or
// fit it grown by one of those lines, as a button's face grows for a second line (a purchase
// button's "Commence ton mois VIP gratuit" at 28 of 34 in a face too low for two lines of 34).
void shrunkWhereTwoLinesFitFaults(const Walk& w, const TextLayoutTolerance& tolerance, std::vector<std::string>& faults) {
    for (const ShownText& t : w.texts) {
        const double style = t.field->defaultTextFormat().size.value_or(TextFormat::defaults().size.value_or(12));
        const double size = drawnSize(*t.field);
        if (t.lines.size() != 1 || t.field->numLines() != 1 || size <= 0 || size >= TWO_LINES_IN_PILL_SHARE * style) continue;
        const std::string& text = t.text;
        const auto worded = [](const std::string& part) {
            for (std::size_t i = 0; i < part.size(); i = nextCharacter(part, i))
                if (const char32_t c = Utf8::decode(part, i); wordCharacter(c) && (c < U'0' || c > U'9')) return true;
            return false;
        };
        // The narrowest wider line of the two, at the style's size, in the field's plane.
        double narrowest = -1;
        for (std::size_t at = 0; at < text.size(); at = nextCharacter(text, at)) {
            if (text[at] != ' ') continue;
            const std::string first = text.substr(0, at), second = text.substr(at + 1);
            if (!worded(first) || !worded(second)) continue;
            const double wider = std::max(wordWidth(*t.field, 0, first), wordWidth(*t.field, 0, second)) * style / size;
            if (narrowest < 0 || wider < narrowest) narrowest = wider;
        }
        if (narrowest < 0 || narrowest > t.field->textWidth() + tolerance.spill) continue;
        const Rectangle line = drawnLine(t, t.lines.front());
        if (line.isEmpty()) continue;
        const double lineHeight = t.lines.front().height * style / size;
        const ShownDrawing* pill = nullptr;
        for (const ShownDrawing& d : w.drawings)
            if (d.order < t.order && holds(d.drawn, line, tolerance.spill) && d.drawn.height <= PILL_MOST_LINES * lineHeight &&
                (!pill || d.order > pill->order))
                pill = &d;
        const double room = 2 * BACKGROUND_ROOM_SHARE * style * scaleOf(*t.field);
        if (!pill || 2 * lineHeight + room > pill->drawn.height + lineHeight || !roundEnded(*pill)) continue;
        const double grown = std::max(0.0, 2 * lineHeight + room - pill->drawn.height);
        bool shared = false;
        for (const ShownText& u : w.texts) {
            const Rectangle lines = linesOf(u);
            shared = shared || (&u != &t && lines.intersects(pill->drawn) && lines.left() < line.right() &&
                                lines.right() > line.left() && (lines.bottom() <= line.top() || lines.top() >= line.bottom()));
        }
        if (shared) continue;
        const double scale = scaleOf(*t.field);
        faults.push_back("shrunk where two lines fit: " + named(t) + " drawn at " + number(size * scale) + " px of its style's " +
                         number(style * scale) + ", two lines of it " + number(narrowest * scale) + " px wide in " + pill->path +
                         " " + number(pill->drawn.height) + " px high" +
                         (grown > 0 ? ", " + number(std::ceil(grown)) + " px more for them" : std::string()));
    }
}

// How far a header's title keeps its ink from the ink of the next thing in its line (a back
// arrow, a counter), as a share of its letters' size: nearer, the arrow reads as its first letter.
constexpr double HEADER_NEIGHBOUR_SHARE = 0.5;

// The header strip a text's line lies on: the last drawing under it that holds the line across
// the whole window, at the window's top (under the safe area's top), no higher than four lines.
const ShownDrawing* headerStripOf(const Walk& w, const ShownText& t, const Rectangle& line, const Rectangle& safeArea,
                                  const TextLayoutTolerance& tolerance) {
    const ShownDrawing* bar = nullptr;
    for (const ShownDrawing& d : w.drawings)
        if (d.order < t.order && holds(d.drawn, line, tolerance.spill) && d.drawn.left() <= t.window.left() + tolerance.spill &&
            d.drawn.right() >= t.window.right() - tolerance.spill &&
            d.drawn.top() <= std::max(t.window.top(), safeArea.top()) + tolerance.spill && d.drawn.height <= 4 * line.height)
            bar = &d;
    return bar;
}

// Each one-line text set from its centre or right in a header strip (a bar across the top of
// its window, under the safe area's top, no higher than four of its lines) that a layout shrank
// under tolerance.besideRoomShare of its style's size, though the strip's room beside it, up to
// the ink of the next thing in its line's height on each side (a back arrow, a counter) less the
// ink's margin and HEADER_NEIGHBOUR_SHARE of its grown letters' size, holds it at
// 1 / besideRoomShare of that size or more (up to its style's): its box kept narrower than the
// strip leaves it.
void shrunkInHeaderFaults(const Walk& w, const AreaPictures& pictures, const Rectangle& safeArea,
                          const TextLayoutTolerance& tolerance, std::vector<std::string>& faults) {
    const double points = INK_MARGIN_POINTS * DeviceProfile::current().nativeScale;
    const double smallest = tolerance.smallestPoints * DeviceProfile::current().nativeScale;
    for (const ShownText& t : w.texts) {
        const double style = t.field->defaultTextFormat().size.value_or(TextFormat::defaults().size.value_or(12));
        const double size = drawnSize(*t.field);
        const TextAlign align = t.field->getTextFormat(0).align.value_or(TextAlign::Left);
        if (t.lines.size() != 1 || size <= 0 || size >= tolerance.besideRoomShare * style || align == TextAlign::Left) continue;
        // Below the readable it is a fault of its own.
        const double scale = scaleOf(*t.field);
        if (size * scale < std::max(tolerance.shrinkShare * style * scale, std::min(style * scale, smallest)) - 0.5) continue;
        const Rectangle line = drawnLine(t, t.lines.front());
        if (line.isEmpty()) continue;
        const ShownDrawing* bar = headerStripOf(w, t, line, safeArea, tolerance);
        if (!bar) continue;
        const Rectangle band{bar->drawn.x, line.y, bar->drawn.width, line.height};
        const double middle = line.x + line.width / 2;
        double left = bar->drawn.left(), right = bar->drawn.right();
        const auto beside = [&](const Rectangle& ink) {
            if (ink.isEmpty()) return;
            if (ink.x + ink.width / 2 < middle)
                left = std::max(left, ink.right());
            else
                right = std::min(right, ink.left());
        };
        for (const ShownDrawing& d : w.drawings)
            if (&d != bar && d.drawn.intersects(band) && !holds(d.drawn, line, tolerance.spill))
                beside(pictures.showsIn(*d.object, d.drawn.intersection(band)));
        for (const ShownText& u : w.texts)
            if (&u != &t && linesOf(u).intersects(band)) beside(pictures.showsIn(*u.field, linesOf(u).intersection(band)));
        const double letters = size * scale;
        // Grown, it keeps HEADER_NEIGHBOUR_SHARE of its grown letters' size from each neighbour.
        const double margin = std::max(1.0, std::min(points, INK_MARGIN_SHARE * letters));
        const double grown = std::min(style, std::min(size * (right - left - 2 * margin) / line.width,
                                                      size * (right - left) / (line.width + 2 * HEADER_NEIGHBOUR_SHARE * letters)));
        if (grown * tolerance.besideRoomShare >= size + 0.5)
            faults.push_back("shrunk in its header: " + named(t) + " drawn at " + number(letters) + " px of its style's " +
                             number(style * scale) + ", its strip's room from " + number(left) + " to " + number(right) +
                             " holds it at " + number(grown * scale));
    }
}

// Each one-line text set from its centre or right in a header strip (as for shrunkInHeaderFaults)
// whose ink comes within HEADER_NEIGHBOUR_SHARE of its letters' size of the ink of a drawing or
// text beside it in its line's height: a title pressed against the back arrow.
void headerNeighbourFaults(const Walk& w, const AreaPictures& pictures, const Rectangle& safeArea,
                           const TextLayoutTolerance& tolerance, std::vector<std::string>& faults) {
    for (const ShownText& t : w.texts) {
        const TextAlign align = t.field->getTextFormat(0).align.value_or(TextAlign::Left);
        const double size = drawnSize(*t.field);
        if (t.lines.size() != 1 || size <= 0 || align == TextAlign::Left) continue;
        const Rectangle line = drawnLine(t, t.lines.front());
        if (line.isEmpty()) continue;
        const ShownDrawing* bar = headerStripOf(w, t, line, safeArea, tolerance);
        if (!bar) continue;
        const Rectangle ink = pictures.showsIn(*t.field, line);
        if (ink.isEmpty()) continue;
        const double margin = HEADER_NEIGHBOUR_SHARE * size * scaleOf(*t.field);
        const Rectangle band{bar->drawn.x, line.y, bar->drawn.width, line.height};
        std::string near;
        Rectangle nearAt;
        const auto beside = [&](const std::string& name, const Rectangle& other) {
            if (other.isEmpty() || other.intersects(ink)) return;
            const double gap = other.x >= ink.right() ? other.x - ink.right() : ink.x - other.right();
            if (gap >= margin - 0.5) return;
            near += (near.empty() ? "" : ", ") + name;
            nearAt = nearAt.unionWith(other);
        };
        for (const ShownDrawing& d : w.drawings)
            if (&d != bar && d.order != t.order && d.drawn.intersects(band) && !holds(d.drawn, line, tolerance.spill))
                beside(d.path, pictures.showsIn(*d.object, d.drawn.intersection(band)));
        for (const ShownText& u : w.texts)
            if (&u != &t && linesOf(u).intersects(band)) beside(u.path, pictures.showsIn(*u.field, linesOf(u).intersection(band)));
        if (!near.empty())
            faults.push_back("ink touches a neighbour: " + named(t) + " within " + number(margin) + " px of " + near +
                             " in its header at " + rect(nearAt));
    }
}

// How far apart a text of more lines than one and the text under its last line must stay, as a
// share of the lower of their lines' heights, over what the upper text leaves between its own
// lines: nearer, the lower text reads as one more line of it.
constexpr double CROWD_GAP_SHARE = 0.25;

// Each text of more lines than one whose last line comes nearer to the first line of a text
// under it than its own lines stand apart and a share of a line (a title grown to two lines on
// its subtitle), where the two lines share columns; lines that meet are the overlaps' fault.
void crowdFaults(const Walk& w, const TextLayoutTolerance& tolerance, std::vector<std::string>& faults) {
    for (const ShownText& a : w.texts) {
        if (a.lines.size() < 2) continue;
        const Rectangle last = drawnLine(a, a.lines.back());
        const Rectangle before = drawnLine(a, a.lines[a.lines.size() - 2]);
        if (last.isEmpty() || before.isEmpty()) continue;
        const double leading = std::max(0.0, last.top() - before.bottom());
        for (const ShownText& b : w.texts) {
            if (&a == &b || b.lines.empty()) continue;
            const Rectangle first = drawnLine(b, b.lines.front());
            if (first.isEmpty() || first.top() < last.top() + last.height / 2 || b.box.top() < a.box.top()) continue;
            const double shared = std::min(last.right(), first.right()) - std::max(last.left(), first.left());
            if (shared < tolerance.overlapWidth) continue;
            const double gap = first.top() - last.bottom();
            if (gap < 0) continue;
            const double least = leading + CROWD_GAP_SHARE * std::min(last.height, first.height);
            // A layout that fitted the upper box to its lines and set the lower text's box right
            // under it (its gutter over the upper's) stacked them on purpose, at its design's gap.
            const double gutter = TextEngine::GUTTER * scaleOf(*a.field);
            Rectangle lines;
            for (const Rectangle& line : a.lines) lines = lines.unionWith(line);
            if (std::abs(a.box.height - lines.height - 2 * gutter) <= tolerance.spill &&
                b.box.top() >= a.box.bottom() - gutter - tolerance.spill)
                continue;
            // A tip over a dimmed screen is apart from what the dimming sets back.
            const Rectangle between{std::max(last.left(), first.left()), last.top(), shared, first.bottom() - last.top()};
            const ShownText& lower = a.order < b.order ? a : b;
            if (dimmedBetween(w.drawings, lower.order, std::max(a.order, b.order), lower.window, between)) continue;
            if (gap < least)
                faults.push_back("crowds: " + named(a) + " ends its last line " + number(gap) + " px above " + named(b) +
                                 ", less than " + number(least));
        }
    }
}

// How many times wider than high each background under a centred text must be for its bounds
// to be its room (a button, a pill, a bar).
constexpr double ROOMY_BACKGROUND_RATIO = 2;

// Each one-line text set from the centre that a layout shrank so that it shows smaller (below
// tolerance.besideRoomShare of its style's size, above the readable) on backgrounds narrower
// than its window and each at least twice as wide as high (a button's, a pill's) whose room
// about the line's centre holds it at its style's size and half a line's margin: up to the
// backgrounds' ends and to the next text or drawing that shows in the line's height on each
// side (an icon, a count). A label whose box kept its design width on a widened button.

void centredShrunkOnRoomyBackgroundFaults(const Walk& w, const TextLayoutTolerance& tolerance, double smallest,
                                          std::vector<std::string>& faults) {
    for (const ShownText& t : w.texts) {
        const double style = t.field->defaultTextFormat().size.value_or(TextFormat::defaults().size.value_or(12));
        const double size = drawnSize(*t.field);
        const TextAlign align = t.field->getTextFormat(0).align.value_or(TextAlign::Left);
        if (t.lines.size() != 1 || size >= tolerance.besideRoomShare * style || size <= 0 || align != TextAlign::Center)
            continue;
        const double scale = scaleOf(*t.field);
        if (size * scale < std::max(tolerance.shrinkShare * style * scale, std::min(style * scale, smallest)) - 0.5) continue;
        const Rectangle line = drawnLine(t, t.lines.front());
        if (line.isEmpty()) continue;
        const double centre = line.left() + line.width / 2;
        double left = t.window.left(), right = t.window.right();
        bool held = false, round = false;
        for (const ShownDrawing& d : w.drawings) {
            if (d.order > t.order || !holds(d.drawn, line, tolerance.spill)) continue;
            if (d.drawn.width >= t.window.width - 2 * tolerance.spill) continue;
            held = true;
            // A disc or a square badge holds less than its bounds: its field is its design.
            round = round || d.drawn.width < ROOMY_BACKGROUND_RATIO * d.drawn.height;
            left = std::max(left, d.drawn.left());
            right = std::min(right, d.drawn.right());
        }
        if (!held || round) continue;
        const auto narrow = [&](const Rectangle& r) {
            if (r.top() >= line.bottom() || r.bottom() <= line.top() || r.right() <= left || r.left() >= right) return;
            if (r.right() <= centre) left = std::max(left, r.right());
            else if (r.left() >= centre) right = std::min(right, r.left());
        };
        for (const ShownText& u : w.texts)
            if (&u != &t) narrow(linesOf(u));
        for (const ShownDrawing& d : w.drawings)
            if (!holds(d.drawn, line, tolerance.spill)) narrow(d.drawn);
        const double half = line.width * style / size / 2 + line.height / 2;
        if (centre - half >= left && centre + half <= right)
            faults.push_back("shrunk beside room: " + named(t) + " drawn at " + number(size * scale) + " px of its style's " +
                             number(style * scale) + ", centred on a background with room from " + number(left) + " to " +
                             number(right));
    }
}

}  // namespace

namespace {

// Each one-line text cut with "..." (its line fills its box) though the room beside its box in
// its line would show more of it (CUT_ROOM_LETTERS): room on the side it grows to (both sides
// alike for a centred one), up to the next text or drawing whose ink shows in its line's height
// less the ink's margin, the edge of what holds the line (its background) and its window's edge.
void cutBesideRoomFaults(const Walk& w, const TextLayoutTolerance& tolerance, std::vector<std::string>& faults) {
    for (const ShownText& t : w.texts) {
        const std::string& text = t.field->text();
        if (t.lines.size() != 1 || text.size() <= 3 || text.compare(text.size() - 3, 3, "...") != 0) continue;
        const Rectangle line = drawnLine(t, t.lines.front());
        if (line.isEmpty()) continue;
        const double scale = scaleOf(*t.field);
        const double letters = drawnSize(*t.field) * scale;
        if (t.lines.front().width + letters < t.box.width - 2 * TextEngine::GUTTER * scale) continue;
        const double centre = t.box.x + t.box.width / 2;
        double left = t.window.left(), right = t.window.right();
        // A neighbour on the side of the box its middle lies on.
        const auto limit = [&](const Rectangle& r) {
            if (r.isEmpty()) return;
            if (r.x + r.width / 2 < centre)
                left = std::max(left, std::min(r.right(), t.box.left()));
            else
                right = std::min(right, std::max(r.left(), t.box.right()));
        };
        const auto inRow = [&](const Rectangle& r) { return r.top() < line.bottom() && r.bottom() > line.top(); };
        for (const ShownText& u : w.texts)
            if (&u != &t)
                for (const Rectangle& l : u.lines)
                    if (const Rectangle shown = drawnLine(u, l); inRow(shown)) limit(shown);
        for (const ShownDrawing& d : w.drawings) {
            if (!inRow(d.drawn)) continue;
            if (holds(d.drawn, line, tolerance.spill)) {
                left = std::max(left, d.drawn.left());
                right = std::min(right, d.drawn.right());
                continue;
            }
            const Rectangle band{d.drawn.x, line.y, d.drawn.width, line.height};
            limit(AreaPictures::drawsIn(*d.object, band.intersection(d.drawn)));
        }
        const double margin = std::min(INK_MARGIN_POINTS * DeviceProfile::current().nativeScale, INK_MARGIN_SHARE * letters);
        const double growLeft = line.left() - left - margin, growRight = right - line.right() - margin;
        const TextAlign align = t.field->getTextFormat(0).align.value_or(TextAlign::Left);
        const double grow = align == TextAlign::Center  ? 2 * std::min(growLeft, growRight)
                            : align == TextAlign::Right ? growLeft
                                                        : growRight;
        if (grow >= CUT_ROOM_LETTERS * letters)
            faults.push_back("cut beside room: " + named(t) + " line " + rect(line) + " cut with \"...\", free from " +
                             number(left) + " to " + number(right));
    }
}

// Each button whose top or bottom edge a drawing from outside it is laid across, hiding a stretch
// of the edge where the button draws (a record's ring over an answer's top), though less of the
// button than the covered rule counts. Not faults: a badge on its corner (a chat bubble), a
// drawing of another button (its badge), a drawing within the button's bounds (its look), one
// across the whole width of the button's window (a bar or a dimming); a button across the whole
// width or height of its window is a background that takes taps.
void buttonEdgeCrossedFaults(const Walk& w, const AreaPictures& pictures, const TextLayoutTolerance& tolerance,
                             std::vector<std::string>& faults) {
    std::vector<const ShownButton*> targets;
    for (const auto* list : {&w.buttons, &w.tapTargets})
        for (const ShownButton& b : *list) targets.push_back(&b);
    for (const ShownButton* target : targets) {
        const ShownButton& b = *target;
        if (b.onStage.width >= b.window.width - 1 || b.onStage.height >= b.window.height - 1) continue;
        std::vector<const DisplayObject*> above;
        std::vector<const ShownDrawing*> across;
        Rectangle area;
        for (const ShownDrawing& d : w.drawings) {
            if (d.order <= b.order || !d.drawn.intersects(b.onStage)) continue;
            if (d.span.width >= b.window.width - 2 || holds(b.onStage, d.drawn, tolerance.spill)) continue;
            const double top = b.onStage.y;
            const double bottom = b.onStage.y + b.onStage.height;
            const double dBottom = d.drawn.y + d.drawn.height;
            const bool overTop = d.drawn.y < top - tolerance.spill && dBottom > top + tolerance.spill;
            const bool overBottom = d.drawn.y < bottom - tolerance.spill && dBottom > bottom + tolerance.spill;
            if (!overTop && !overBottom) continue;
            // A badge set on the button's corner: its middle within its own width of an end.
            const double middle = d.drawn.x + d.drawn.width / 2;
            if (std::min(std::abs(middle - b.onStage.x), std::abs(b.onStage.right() - middle)) < d.drawn.width) continue;
            // A drawing of another button (a count on the top of the button below) is that
            // button's look, not a view laid over this one.
            bool ofAnotherButton = false;
            for (const ShownButton* owner : targets)
                for (const DisplayObject* up = d.object; owner != target && up && !ofAnotherButton; up = up->parent())
                    ofAnotherButton = up == owner->object;
            if (ofAnotherButton) continue;
            if (dimmedBetween(w.drawings, b.order, d.order, b.window, d.drawn.intersection(b.onStage))) continue;
            bool inside = false;
            for (const DisplayObject* up = d.object; up && !inside; up = up->parent()) inside = up == b.object;
            if (inside) continue;
            above.push_back(d.object);
            across.push_back(&d);
            area = area.unionWith(d.drawn.intersection(b.onStage));
        }
        if (across.empty()) continue;
        const AreaPixels shown = pictures.showsAt(*b.object, area);
        const AreaPixels uncovered = pictures.showsAt(*b.object, area, above);
        const Rectangle lost = uncovered.bounds(&shown);
        if (lost.width < tolerance.overlapWidth || lost.height < tolerance.overlapWidth) continue;
        // More hidden than that is the covered rule's fault.
        std::size_t hidden = 0;
        for (std::size_t i = 0; i < uncovered.on.size() && i < shown.on.size(); ++i) hidden += uncovered.on[i] && !shown.on[i];
        const AreaPixels whole = pictures.showsAt(*b.object, b.onStage, above);
        const auto drawn = static_cast<double>(std::count(whole.on.begin(), whole.on.end(), 1));
        if (static_cast<double>(hidden) >= tolerance.buttonCoveredShare * drawn) continue;
        std::string by;
        for (const ShownDrawing* d : across)
            if (d->drawn.intersects(lost)) by += (by.empty() ? "" : ", ") + d->path;
        faults.push_back("over the edge: button (" + b.path + ") under " + by + " at " + rect(lost));
    }
}

// Where the object by itself covers the pixels of area, whatever the windows above cut or the
// tree draws over it.
AreaPixels ownPixelsIn(const DisplayObject& object, const Rectangle& area) {
    AreaPixels pixels;
    pixels.left = static_cast<int>(std::floor(area.x));
    pixels.top = static_cast<int>(std::floor(area.y));
    pixels.width = static_cast<int>(std::ceil(area.right())) - pixels.left;
    pixels.height = static_cast<int>(std::ceil(area.bottom())) - pixels.top;
    if (pixels.width <= 0 || pixels.height <= 0 || !BitmapData::isValidSize(pixels.width, pixels.height)) return {};
    const auto picture = std::make_shared<BitmapData>(pixels.width, pixels.height, true, 0);
    picture->draw(object, object.concatenatedMatrix().concat(Matrix::translation(-pixels.left, -pixels.top)));
    pixels.on.resize(static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height));
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            pixels.on[static_cast<std::size_t>(y * pixels.width + x)] = static_cast<int>(picture->getPixel32(x, y) >> 24) > PIXEL_TOLERANCE;
    return pixels;
}

// Each icon laid on a pill (a drawing that shows whole, two to ten times wider than high, less
// than half the stage wide, drawn across its middle, whose corners it leaves empty: round ends)
// whose pixels come within the ink's margin of the pill's edge, its bounds inside the pill's: a
// ticket on the round end of its counter's pill. An icon is no higher than four fifths of the
// pill and no rule; one across the pill's edge is laid there on purpose (a tag on its corner).
void iconOnPillEdgeFaults(const Walk& w, double stageWidth, const TextLayoutTolerance& tolerance,
                          std::vector<std::string>& faults) {
    const int margin = std::max(1, static_cast<int>(std::lround(INK_MARGIN_POINTS * DeviceProfile::current().nativeScale)));
    for (const ShownDrawing& pill : w.drawings) {
        const Rectangle& p = pill.drawn;
        if (p.height < 8 || p.width < 2 * p.height || p.width > RULE_RATIO * p.height || p.width >= stageWidth / 2) continue;
        if (!holds(p, pill.whole, tolerance.spill)) continue;
        const AreaPixels own = ownPixelsIn(*pill.object, p);
        if (own.on.empty()) continue;
        const auto ownAt = [&](int x, int y) {
            const int ox = x - own.left, oy = y - own.top;
            return ox >= 0 && oy >= 0 && ox < own.width && oy < own.height && own.on[static_cast<std::size_t>(oy * own.width + ox)];
        };
        // Drawn across its middle row (what draws nothing is a touch area or a layout's box),
        // its corners left empty at one end at least.
        const int l = own.left, t = own.top, r = own.left + own.width - 1, b = own.top + own.height - 1, m = (t + b) / 2;
        if (!ownAt(l + 1, m) || !ownAt((l + r) / 2, m) || !ownAt(r - 1, m)) continue;
        const bool roundLeft = !ownAt(l, t) && !ownAt(l, b), roundRight = !ownAt(r, t) && !ownAt(r, b);
        if (!roundLeft && !roundRight) continue;
        for (const ShownDrawing& icon : w.drawings) {
            if (icon.order <= pill.order || !icon.drawn.intersects(p)) continue;
            const Rectangle inked = AreaPictures::drawsIn(*icon.object, icon.drawn);
            if (inked.isEmpty() || !holds(p, inked, tolerance.spill) || inked.width * inked.height > p.width * p.height / 2) continue;
            // A divider across the pill, or a layer of its height (a progress fill), is no icon.
            if (inked.width >= RULE_RATIO * inked.height || inked.height > 0.8 * p.height) continue;
            const AreaPixels on = ownPixelsIn(*icon.object, inked.inflated(margin + 1, margin + 1));
            if (on.on.empty()) continue;
            const std::vector<char> reach = widened(on, margin);
            Rectangle near;
            for (int y = 0; y < on.height; ++y)
                for (int x = 0; x < on.width; ++x) {
                    if (!reach[static_cast<std::size_t>(y * on.width + x)] || ownAt(on.left + x, on.top + y)) continue;
                    bool reached = false;
                    for (int dy = -margin; dy <= margin && !reached; ++dy)
                        for (int dx = -margin; dx <= margin && !reached; ++dx)
                            reached = dx * dx + dy * dy <= margin * margin && x + dx >= 0 && y + dy >= 0 && x + dx < on.width &&
                                     y + dy < on.height && on.on[static_cast<std::size_t>((y + dy) * on.width + x + dx)];
                    if (reached) near = near.unionWith({static_cast<double>(on.left + x), static_cast<double>(on.top + y), 1, 1});
                }
            if (!near.isEmpty())
                faults.push_back("icon on the edge of its pill: " + icon.path + " within " + std::to_string(margin) +
                                 " px of the edge of " + pill.path + " at " + rect(near));
        }
    }
}

}  // namespace

std::vector<ShownText> shownTexts(const DisplayObject& root) { return walk(root).texts; }

Rectangle safeAreaOf(const DisplayObject& root) {
    const Stage* stage = root.root().asStage();
    if (!stage) return {-1e9, -1e9, 2e9, 2e9};
    const DeviceProfile& device = DeviceProfile::current();
    const double width = stage->stageWidth(), height = stage->stageHeight();
    // The profile's insets are those of its upright screen; a turned stage turns them along.
    const bool turned = (width > height) != (device.screenWidth > device.screenHeight);
    const double top = turned ? device.safeLeft : device.safeTop, bottom = turned ? device.safeRight : device.safeBottom;
    const double left = turned ? device.safeTop : device.safeLeft, right = turned ? device.safeBottom : device.safeRight;
    return {left, top, width - left - right, height - top - bottom};
}

std::vector<std::string> safeAreaFaults(const DisplayObject& root, const Rectangle& safeArea,
                                        const TextLayoutTolerance& tolerance) {
    const Walk w = walk(root);
    std::vector<std::string> faults;
    for (const ShownText& t : w.texts) {
        // What of its lines would show on a screen without edges.
        Rectangle drawn;
        for (const Rectangle& line : t.lines) drawn = drawn.unionWith(line.intersection(t.box).intersection(t.beyondStage));
        if (!drawn.isEmpty() && reachesOut(drawn, safeArea, tolerance.spill, t.scrollableDown, t.scrollableRight))
            faults.push_back("outside the safe area: " + named(t) + " lines " + rect(drawn) + ", safe area " + rect(safeArea));
    }
    const DisplayObject& top = root.root();
    const Rectangle stage = top.asStage() ? Rectangle{0, 0, static_cast<double>(top.asStage()->stageWidth()),
                                                      static_cast<double>(top.asStage()->stageHeight())}
                                          : safeArea;
    for (const ShownButton& b : w.buttons) {
        if (b.shown.width >= stage.width - 1 || b.shown.height >= stage.height - 1) continue;
        if (reachesOut(b.shown, safeArea, tolerance.spill, b.scrollableDown, b.scrollableRight))
            faults.push_back("button outside the safe area: " + b.path + " " + rect(b.shown) + ", safe area " + rect(safeArea));
    }
    // A rule (a line many times wider than high) that one side of its window cuts while its other
    // end shows: a divider running off the screen or out of its list. One across the whole
    // window is a bar; what its list can still scroll into view from the right does not count.
    for (const ShownDrawing& d : w.drawings) {
        if (d.whole.height <= 0 || d.whole.width < RULE_RATIO * d.whole.height) continue;
        const double s = tolerance.spill;
        const bool leftEndShows = d.whole.left() > d.window.left() + s;
        const bool rightEndShows = d.whole.right() < d.window.right() - s;
        const bool cutLeft = d.whole.left() < d.window.left() - s && rightEndShows;
        const bool cutRight = leftEndShows && d.whole.right() > d.window.right() + s &&
                              d.whole.right() > d.window.right() + s + scrollableRightBeside(d);
        if (cutLeft || cutRight)
            faults.push_back("rule off its window: " + d.path + " " + rect(d.whole) + " cut by the " +
                             (cutLeft ? "left" : "right") + " of " + rect(d.window));
    }
    // A small drawing (an icon, a round button of a bar: less than half the stage each way) that
    // the stage's own left, right or top edge cuts where nothing scrolls it into view: past the
    // edge, or laid against it with only part of its side on the edge's last pixels (a round
    // rim, its curve cut); one whose straight side lies along the edge (a tab) is set there. A
    // bar's taps go to the bar, so its icons are no buttons of their own. What its list can still
    // scroll in from the right does not count, nor what a window inside the stage cuts first, nor
    // what draws nothing at the edge (a touch area); below, a page runs on past the stage's bottom.
    if (top.asStage()) {
        const double s = tolerance.spill;
        const auto stageCuts = [s](double windowSide, double stageSide) { return std::abs(windowSide - stageSide) <= s; };
        for (const ShownDrawing& d : w.drawings) {
            if (d.whole.width >= stage.width / 2 || d.whole.height >= stage.height / 2) continue;
            // A button's own drawings are the rule of buttons above.
            bool inButton = false;
            for (const DisplayObject* up = d.object; up && !inButton; up = up->parent())
                if (const auto* sprite = dynamic_cast<const Sprite*>(up)) inButton = sprite->buttonMode();
            if (inButton) continue;
            const struct {
                const char* name;
                bool reaches, past;
                Rectangle lastPixels;
            } sides[] = {
                {"left", d.whole.left() < stage.left() + s && d.whole.right() > stage.left() + s && stageCuts(d.window.left(), stage.left()),
                 d.whole.left() < stage.left() - s, {stage.left(), d.drawn.y, 1, d.drawn.height}},
                {"right",
                 d.whole.right() > stage.right() - s && d.whole.left() < stage.right() - s && scrollableRightBeside(d) < s &&
                     stageCuts(d.window.right(), stage.right()),
                 d.whole.right() > stage.right() + s, {stage.right() - 1, d.drawn.y, 1, d.drawn.height}},
                {"top", d.whole.top() < stage.top() + s && d.whole.bottom() > stage.top() + s && stageCuts(d.window.top(), stage.top()),
                 d.whole.top() < stage.top() - s, {d.drawn.x, stage.top(), d.drawn.width, 1}},
            };
            for (const auto& side : sides) {
                if (!side.reaches) continue;
                // What it draws by itself on the edge's last pixels, along the edge.
                const Rectangle edge = AreaPictures::drawsIn(*d.object, side.lastPixels);
                const bool upright = side.lastPixels.width < side.lastPixels.height;
                const double on = upright ? edge.height : edge.width;
                const double along = upright ? side.lastPixels.height : side.lastPixels.width;
                if (edge.isEmpty() || (!side.past && on >= 0.8 * along)) continue;
                faults.push_back("drawing cut by the stage: " + d.path + " " + rect(d.whole) + " shows " + rect(d.drawn) +
                                 " of it, cut by its " + side.name + " edge");
                break;
            }
        }
        // The same of the right side of a list's window that ends inside the stage (rows wider
        // than the window that holds them, their icons cut flat short of the stage's edge). A
        // list whose content runs down (taller than wide) does not scroll it in from the right;
        // a window not twice as wide as the drawing is its frame (a picture's round mask).
        for (const ShownDrawing& d : w.drawings) {
            if (!d.list || d.whole.width >= stage.width / 2 || d.whole.height >= stage.height / 2 ||
                d.window.width <= 2 * d.whole.width)
                continue;
            const double right = d.window.right();
            if (right >= stage.right() - s || d.whole.right() <= right - s || d.whole.left() >= right - s) continue;
            Rectangle content;
            for (int i = 0; i < d.list->numChildren(); ++i)
                if (const DisplayObjectPtr child = d.list->getChildAt(i); child && child->visible())
                    content = content.unionWith(child->getBounds(nullptr));
            if (content.height <= content.width && scrollableRightBeside(d) >= s) continue;
            const Rectangle lastPixels{right - 1, d.drawn.y, 1, d.drawn.height};
            const Rectangle edge = AreaPictures::drawsIn(*d.object, lastPixels);
            if (edge.isEmpty() || (d.whole.right() <= right + s && edge.height >= 0.8 * lastPixels.height)) continue;
            faults.push_back("drawing cut by its window: " + d.path + " " + rect(d.whole) + " shows " + rect(d.drawn) +
                             " of it, cut by the right of " + rect(d.window) + " inside the stage");
        }
    }
    return faults;
}

namespace {

// Whether a path ends in that name.
bool pathEndsIn(const std::string& path, const std::string& name) {
    return path == name || (path.size() > name.size() && path.compare(path.size() - name.size() - 1, std::string::npos, "." + name) == 0);
}

}  // namespace

std::vector<std::string> cutButtonFaults(const DisplayObject& root, const Rectangle& safeArea,
                                         const std::vector<std::string>& names, const TextLayoutTolerance& tolerance) {
    const Walk w = walk(root);
    std::vector<std::string> faults;
    for (const std::string& name : names) {
        const auto b = std::find_if(w.buttons.begin(), w.buttons.end(), [&](const ShownButton& b) { return pathEndsIn(b.path, name); });
        if (b == w.buttons.end()) {
            faults.push_back("button not shown: (" + name + ")");
            continue;
        }
        const Rectangle seen = b->shown.intersection(safeArea);
        if (!holds(seen, b->bounds, tolerance.spill))
            faults.push_back("button cut: (" + b->path + ") " + rect(b->bounds) + " shows " + rect(seen) + " (safe area " +
                             rect(safeArea) + ")");
    }
    return faults;
}

// How far a text's last line stays from a bar across its window's end, as a share of its
// letters' size: nearer, it reads as pressed against the bar.
constexpr double BAR_ROOM_SHARE = 1;

std::vector<std::string> cutTextFaults(const DisplayObject& root, const Rectangle& safeArea,
                                       const std::vector<std::string>& names, const TextLayoutTolerance& tolerance) {
    const Walk w = walk(root);
    std::vector<std::string> faults;
    for (const std::string& name : names) {
        const auto t = std::find_if(w.texts.begin(), w.texts.end(), [&](const ShownText& t) { return pathEndsIn(t.path, name); });
        if (t == w.texts.end()) {
            faults.push_back("text not shown: (" + name + ")");
            continue;
        }
        Rectangle seen = t->window.intersection(safeArea);
        // A bar drawn across the window's end (over it, or from it on down) hides what lies under it.
        const ShownDrawing* bar = nullptr;
        for (const ShownDrawing& d : w.drawings)
            if (d.order > t->order && acrossWindow(d, t->window) && d.drawn.top() > seen.top() + seen.height / 2 &&
                d.drawn.top() <= seen.bottom() + 1 && d.drawn.bottom() > seen.bottom() && (!bar || d.drawn.top() < bar->drawn.top()))
                bar = &d;
        if (bar) seen = Rectangle{seen.x, seen.y, seen.width, std::min(seen.bottom(), bar->drawn.top()) - seen.top()};
        // Lines past the field's box are a fault of their own: what the box draws counts here.
        const auto cut = std::find_if(t->lines.begin(), t->lines.end(), [&](const Rectangle& line) {
            const Rectangle drawn = line.intersection(t->box);
            return !drawn.isEmpty() && !holds(seen, drawn, tolerance.spill);
        });
        if (cut != t->lines.end()) {
            faults.push_back("text cut: " + named(*t) + " line " + std::to_string(cut - t->lines.begin() + 1) + " " +
                             rect(cut->intersection(t->box)) + " shows " + rect(cut->intersection(seen)) + " (safe area " +
                             rect(safeArea) + (bar ? ", " + bar->path + " over its window's end" : std::string()) + ")");
            continue;
        }
        if (!bar) continue;
        double last = -1;
        for (const Rectangle& line : t->lines)
            if (const Rectangle drawn = line.intersection(t->box); !drawn.isEmpty()) last = std::max(last, drawn.bottom());
        const double room = BAR_ROOM_SHARE * drawnSize(*t->field) * scaleOf(*t->field);
        if (last >= 0 && bar->drawn.top() - last < room)
            faults.push_back("text against a bar: " + named(*t) + " its last line ends " + number(bar->drawn.top() - last) +
                             " px above " + bar->path + ", under its letters' size (" + number(room) + " px)");
    }
    return faults;
}

// Each centred text that a layout wrapped though the room it is given holds it on one line (a
// button's label parted at its space though the button runs far past it, a title between two
// rings that leave it room): a centred text of more lines than one and no break of its own, with
// a text or drawing beside its lines on one side or both (a text by its box where that lies beside,
// the slot of a name in a row of names), whose lines end to end, with a line's height kept on each
// side, fit between the nearest of those on each side. What holds its lines
// (a button's background, not a screen's across its window) gives it the room up to its edges;
// a text with no such holder keeps its middle, and the nearer side counts twice.
void centredWrappedBesideRoomFaults(const Walk& w, const TextLayoutTolerance& tolerance, std::vector<std::string>& faults) {
    for (const ShownText& t : w.texts) {
        const TextField& field = *t.field;
        const std::string& text = field.text();
        if (t.lines.size() < 2 || !field.wordWrap() || text.find_first_of("\n\r") != std::string::npos) continue;
        if (field.getTextFormat(0).align.value_or(TextAlign::Left) != TextAlign::Center) continue;
        if (text.find(' ') == std::string::npos) continue;
        const Rectangle block = linesOf(t);
        if (block.isEmpty()) continue;
        std::optional<double> left, right;
        const auto beside = [&](const Rectangle& r) {
            if (r.top() >= block.bottom() || r.bottom() <= block.top()) return;
            if (r.left() >= block.right() - tolerance.spill)
                right = std::min(right.value_or(r.left()), r.left());
            else if (r.right() <= block.left() + tolerance.spill)
                left = std::max(left.value_or(r.right()), r.right());
        };
        // A neighbouring text's room is its box where that lies beside (a name's slot in a row of
        // names), else its lines.
        for (const ShownText& u : w.texts) {
            if (&u == &t) continue;
            const bool boxBeside = u.box.right() <= block.left() + tolerance.spill || u.box.left() >= block.right() - tolerance.spill;
            beside(boxBeside ? u.box : linesOf(u));
        }
        double from = t.window.left(), to = t.window.right();
        bool held = false;
        for (const ShownDrawing& d : w.drawings) {
            // A tile's background holds its lines though a window cuts the tile, even where the
            // cut runs above the lines.
            if (holds(d.whole, block, tolerance.spill)) {
                if (acrossWindow(d, t.window)) continue;
                from = std::max(from, d.whole.left());
                to = std::min(to, d.whole.right());
                held = true;
            } else if (d.drawn.top() < block.bottom() && d.drawn.bottom() > block.top()) {
                beside(d.drawn);
            }
        }
        if (!left && !right) continue;
        from = std::max(from, left.value_or(from));
        to = std::min(to, right.value_or(to));
        const double middle = block.x + block.width / 2;
        const double room = held ? to - from : 2 * std::min(middle - from, to - middle);
        const double space = (wordWidth(field, 0, "a a") - wordWidth(field, 0, "aa")) * scaleOf(field);
        double oneLine = space * static_cast<double>(t.lines.size() - 1);
        for (const Rectangle& line : t.lines) oneLine += line.width;
        if (oneLine + 2 * t.lines.front().height <= room)
            faults.push_back("centred wrapped beside room: " + named(t) + " in " + std::to_string(t.lines.size()) + " lines, " +
                             number(oneLine) + " px wide on one line, room " + number(room) + " from " + number(from) +
                             " to " + number(to));
    }
}

// A title of at most this many words, drawn at least this many times the middle size of the
// screen's texts, reads as one line where the screen holds it; a longer or smaller text is a
// paragraph or a line of it, which may keep a narrower column.
constexpr std::size_t OPEN_SCREEN_TITLE_WORDS = 6;
constexpr double OPEN_SCREEN_TITLE_SIZE_SHARE = 1.3;

// Each centred title that a layout wrapped in a column far narrower than the open screen about it
// (a tablet's title kept in a phone's column): a centred text of more lines than one, no break of
// its own, a title's words and size (above), nothing beside its lines on either side, on
// no background but the screen's (what runs across its window), whose lines end to end, with two
// lines' height kept on each side, fit in its window about its middle. A label on a button or card
// is the beside-room rule's.
void centredWrappedInOpenScreenFaults(const Walk& w, const TextLayoutTolerance& tolerance, std::vector<std::string>& faults) {
    const auto shownSize = [](const ShownText& t) { return drawnSize(*t.field) * scaleOf(*t.field); };
    std::vector<double> sizes;
    for (const ShownText& t : w.texts) sizes.push_back(shownSize(t));
    if (sizes.empty()) return;
    std::nth_element(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2), sizes.end());
    const double middleSize = sizes[sizes.size() / 2];
    for (const ShownText& t : w.texts) {
        if (shownSize(t) < OPEN_SCREEN_TITLE_SIZE_SHARE * middleSize) continue;
        const TextField& field = *t.field;
        const std::string& text = field.text();
        if (t.lines.size() < 2 || !field.wordWrap() || text.find_first_of("\n\r") != std::string::npos) continue;
        if (field.getTextFormat(0).align.value_or(TextAlign::Left) != TextAlign::Center) continue;
        std::size_t words = 0;
        for (std::size_t i = 0; i < text.size(); i = nextCharacter(text, i))
            if (!spaceAt(text, i) && (i == 0 || spaceBefore(text, i))) ++words;
        if (words < 2 || words > OPEN_SCREEN_TITLE_WORDS) continue;
        const Rectangle block = linesOf(t);
        if (block.isEmpty()) continue;
        const auto onRows = [&](const Rectangle& r) { return r.top() < block.bottom() && r.bottom() > block.top(); };
        bool open = true;
        for (const ShownText& u : w.texts)
            if (&u != &t && u.window.intersects(t.window) && onRows(linesOf(u))) open = false;
        for (const ShownDrawing& d : w.drawings) {
            if (!open) break;
            if (!onRows(d.drawn) || !d.drawn.intersects(t.window)) continue;
            if (!(holds(d.whole, block, tolerance.spill) && acrossWindow(d, t.window))) open = false;
        }
        if (!open) continue;
        const double middle = block.x + block.width / 2;
        const double room = 2 * std::min(middle - t.window.left(), t.window.right() - middle);
        const double space = (wordWidth(field, 0, "a a") - wordWidth(field, 0, "aa")) * scaleOf(field);
        double oneLine = space * static_cast<double>(t.lines.size() - 1);
        for (const Rectangle& line : t.lines) oneLine += line.width;
        if (oneLine + 4 * t.lines.front().height <= room)
            faults.push_back("centred wrapped in open screen: " + named(t) + " in " + std::to_string(t.lines.size()) +
                             " lines, " + number(oneLine) + " px wide on one line, room " + number(room));
    }
}

// A wrapped text's last line of one word under this share of its widest line stands alone.
constexpr double LONE_WORD_SHARE = 0.4;

// Each centred or left-aligned text that a layout wrapped onto lines of which the last holds one
// word alone of a script that puts spaces between its words, under LONE_WORD_SHARE of its widest
// line, where the same number of lines could be even: the line above holds more words than one,
// and its last word and the lone one fit on a line as wide as the widest ("songs." under a long
// line).
void loneLastWordFaults(const Walk& w, std::vector<std::string>& faults) {
    for (const ShownText& t : w.texts) {
        const TextField& field = *t.field;
        const int count = field.numLines();
        if (count < 2 || !field.wordWrap() || static_cast<int>(t.lines.size()) != count) continue;
        const TextAlign align = field.getTextFormat(0).align.value_or(TextAlign::Left);
        if (align != TextAlign::Center && align != TextAlign::Left) continue;
        const std::string& text = field.text();
        const int lastOffset = field.getLineOffset(count - 1);
        if (lastOffset <= 0 || static_cast<std::size_t>(lastOffset) > text.size()) continue;
        // A line that starts after a break of the text's own is a paragraph of its own.
        if (text[static_cast<std::size_t>(lastOffset) - 1] == '\n' || text[static_cast<std::size_t>(lastOffset) - 1] == '\r') continue;
        const auto trimmed = [](std::string line) {
            while (!line.empty() && (line.back() == ' ' || line.back() == '\n' || line.back() == '\r')) line.pop_back();
            return line;
        };
        const std::string last = trimmed(field.getLineText(count - 1));
        const std::string above = trimmed(field.getLineText(count - 2));
        const std::size_t aboveSpace = above.rfind(' ');
        if (last.empty() || last.find(' ') != std::string::npos || aboveSpace == std::string::npos) continue;
        bool spaced = false, letter = false;
        for (std::size_t i = 0; i < last.size(); i = nextCharacter(last, i)) {
            const char32_t c = Utf8::decode(last, i);
            spaced = spaced || wordCharacter(c);
            letter = letter || (wordCharacter(c) && (c < U'0' || c > U'9'));
        }
        // A figure alone after a left-aligned text's words is its icon's (a price parted from its coin).
        if (!spaced || (align == TextAlign::Left && !letter)) continue;
        double widest = 0;
        for (const Rectangle& line : t.lines) widest = std::max(widest, line.width);
        if (t.lines.back().width >= LONE_WORD_SHARE * widest) continue;
        const double scale = scaleOf(field);
        const std::string joined = above.substr(aboveSpace + 1) + " " + last;
        if (wordWidth(field, lastOffset, joined) * scale > widest) continue;
        // Lent its last word, the line above must not stand alone in its turn.
        const int aboveOffset = field.getLineOffset(count - 2);
        if (aboveOffset >= 0 && wordWidth(field, aboveOffset, above.substr(0, aboveSpace)) * scale < LONE_WORD_SHARE * widest)
            continue;
        faults.push_back("lone last word: " + named(t) + " ends on \"" + last + "\" alone in " + std::to_string(count) +
                         " lines, " + number(t.lines.back().width) + " px of " + number(widest));
    }
}

// A Han ideograph (Chinese, or the kanji of Japanese).
bool hanCharacter(char32_t c) {
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// A Han numeral (one, ten, a hundred...).
bool hanNumeral(char32_t c) {
    constexpr std::u32string_view NUMERALS =
        U"\u3007\u96F6\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D\u4E03\u516B\u4E5D\u5341\u767E\u5343\u842C\u4E07\u5169\u4E24";
    return NUMERALS.find(c) != std::u32string_view::npos;
}

// Where the ordinal that a line break between the Han ideographs before and at parts begins:
// "\u7B2C" and its numerals, with the measure word after them ("\u7B2C\u4E00|\u5834", the first
// match). None when the break is not inside one.
std::optional<std::size_t> ordinalAcross(const std::string& text, std::size_t before, std::size_t at) {
    constexpr char32_t ORDINAL = U'\u7B2C';
    const char32_t next = Utf8::decode(text, at);
    std::size_t first = before;
    char32_t c = Utf8::decode(text, first);
    if (c == ORDINAL) return hanNumeral(next) ? std::optional(first) : std::nullopt;
    if (!hanNumeral(c)) return std::nullopt;
    while (first > 0) {
        const std::size_t previous = Utf8::characterStart(text, first - 1);
        c = Utf8::decode(text, previous);
        if (c == ORDINAL) return previous;
        if (!hanNumeral(c)) return std::nullopt;
        first = previous;
    }
    return std::nullopt;
}

// Each text with a line break between two Han ideographs that parts one of them alone from its
// run by a mark or another script beside it (a line that ends "\u3002\u4E0B" before "\u8F09", or
// starts "\u55AE\u3001" after "\u6B4C"), the rest of the run on the other line, or that parts an
// ordinal from its numeral or its measure word ("\u7B2C\u4E00|\u5834"): the two at a run's end most
// often make one word, which the break one character earlier keeps whole, on a line more where
// the next is full.
void hanFragmentFaults(const Walk& w, std::vector<std::string>& faults) {
    for (const ShownText& t : w.texts) {
        const TextField& field = *t.field;
        if (!field.wordWrap()) continue;
        const std::string& text = field.text();
        std::string broken;
        for (int i = 1; i < field.numLines(); ++i) {
            const int start = field.getLineOffset(i);
            if (start <= 0 || static_cast<std::size_t>(start) >= text.size()) continue;
            const auto at = static_cast<std::size_t>(start);
            const std::size_t before = Utf8::characterStart(text, at - 1);
            if (!hanCharacter(Utf8::decode(text, before)) || !hanCharacter(Utf8::decode(text, at))) continue;
            const std::size_t after = nextCharacter(text, at);
            const bool endsAlone = before > 0 && !hanCharacter(Utf8::decode(text, Utf8::characterStart(text, before - 1)));
            const bool startsAlone = after < text.size() && !hanCharacter(Utf8::decode(text, after));
            const std::optional<std::size_t> ordinal = ordinalAcross(text, before, at);
            // The break moved before the characters that end the line leaves the line something.
            const std::size_t from = ordinal ? *ordinal : endsAlone ? Utf8::characterStart(text, before - 1) : before;
            if ((!endsAlone && !startsAlone && !ordinal) || field.getLineOffset(i - 1) >= static_cast<int>(ordinal ? from : before))
                continue;
            const std::size_t to = !ordinal && startsAlone && !spaceAt(text, after) ? nextCharacter(text, after) : after;
            broken += (broken.empty() ? "\"" : ", \"") + text.substr(from, at - from) + "|" + text.substr(at, to - at) + "\"";
        }
        if (!broken.empty()) faults.push_back("broken in a word: " + named(t) + " at " + broken + ", one character alone");
    }
}

std::vector<std::string> textLayoutFaults(const DisplayObject& root, const TextLayoutTolerance& tolerance) {
    const Walk w = walk(root);
    const AreaPictures pictures(root.root());
    std::vector<std::string> faults;
    for (const ShownText& t : w.texts)
        if (const std::string missing = t.field->charactersWithoutGlyphs(); !missing.empty())
            faults.push_back("no glyph: " + named(t) + " shows an empty box for \"" + missing + "\" (font " +
                             t.field->getTextFormat(0).font.value_or("") +
                             (t.field->embedFonts() ? ", embedded" : ", device") + ")");
    for (const ShownText& t : w.texts) {
        const Rectangle lines = linesOf(t);
        const double s = tolerance.spill;
        if (lines.left() < t.box.left() - s || lines.right() > t.box.right() + s || lines.top() < t.box.top() - s ||
            lines.bottom() > t.box.bottom() + s)
            faults.push_back("spills: " + named(t) + " lines " + rect(lines) + " past its box " + rect(t.box));
    }
    // A window's top or left edge through a line: what a list resting at its start never cuts
    // (its bottom and right edges cut what is still to scroll into view).
    for (const ShownText& t : w.texts) {
        Rectangle cut;
        for (const Rectangle& line : t.lines) {
            const Rectangle inBox = line.intersection(t.box);
            const Rectangle shown = inBox.intersection(t.window);
            if (shown.isEmpty()) continue;
            if (inBox.top() < t.window.top() - tolerance.spill || inBox.left() < t.window.left() - tolerance.spill)
                cut = cut.unionWith(inBox);
        }
        if (!cut.isEmpty())
            faults.push_back("cut: " + named(t) + " lines " + rect(cut) + " by the top or left of its window " + rect(t.window));
    }
    // The texts that meet another text or a drawing by their bounds.
    std::vector<const ShownText*> met;
    // Two texts: where their lines meet, both must show for the upper one to be over the lower.
    for (std::size_t i = 0; i < w.texts.size(); ++i)
        for (std::size_t j = i + 1; j < w.texts.size(); ++j) {
            const ShownText& a = w.texts[i];
            const ShownText& b = w.texts[j];
            if (!linesMeetInTurnedParent(*a.field, *b.field, tolerance)) continue;
            Rectangle shared;
            for (const Rectangle& la : a.lines)
                for (const Rectangle& lb : b.lines) {
                    const Rectangle da = drawnLine(a, la);
                    const Rectangle db = drawnLine(b, lb);
                    const Rectangle both = da.intersection(db);
                    if (!counts(both, da.height, db.height, tolerance)) continue;
                    const ShownText& lower = a.order < b.order ? a : b;
                    if (dimmedBetween(w.drawings, lower.order, std::max(a.order, b.order), lower.window, both)) continue;
                    // Each shows in the columns of its line that they share (lines that touch
                    // share the part of a line above or below its letters).
                    const Rectangle columnA = da.intersection({both.x, da.y, both.width, da.height});
                    const Rectangle columnB = db.intersection({both.x, db.y, both.width, db.height});
                    if (pictures.showsIn(*a.field, columnA).isEmpty() || pictures.showsIn(*b.field, columnB).isEmpty()) continue;
                    shared = shared.unionWith(both);
                }
            if (shared.isEmpty()) continue;
            faults.push_back("overlaps: " + named(a) + " and " + named(b) + " share " + rect(shared));
            met.push_back(&a);
            met.push_back(&b);
        }
    // A text of more lines than one too near the text under it.
    crowdFaults(w, tolerance, faults);
    // Every other drawing that shows where a text's lines are: one above that holds a line
    // covers what of it would show without it; one that does not hold the line, above or below,
    // touches or crosses it wherever it shows in the line. What holds the line's ink below it is
    // its background (a button's, a pill's); a drawing across the whole width of the text's
    // window above it is a bar that a list scrolls under, or a dimming.
    for (const ShownText& t : w.texts) {
        Rectangle covered, crossed;
        std::vector<std::string> coveredBy, crossedBy;
        const auto note = [](std::vector<std::string>& names, const std::string& path) {
            if (std::find(names.begin(), names.end(), path) == names.end()) names.push_back(path);
        };
        for (const Rectangle& line : t.lines) {
            const Rectangle dl = drawnLine(t, line);
            if (dl.isEmpty()) continue;
            // A drawing within a pixel of the line touches it.
            const Rectangle near{dl.x - tolerance.spill, dl.y - tolerance.spill, dl.width + 2 * tolerance.spill,
                                 dl.height + 2 * tolerance.spill};
            std::optional<Rectangle> ink, wholeInk;
            const auto inkOf = [&]() -> const Rectangle& {
                if (!ink) ink = pictures.showsIn(*t.field, dl);
                return *ink;
            };
            const Rectangle wholeLine = line.intersection(t.box);
            const auto wholeInkOf = [&]() -> const Rectangle& {
                if (!wholeInk) wholeInk = AreaPictures::drawsIn(*t.field, wholeLine);
                return *wholeInk;
            };
            std::vector<const DisplayObject*> above;
            std::vector<const ShownDrawing*> over;
            for (const ShownDrawing& d : w.drawings) {
                if (!d.drawn.intersects(near)) continue;
                const bool isAbove = d.order > t.order;
                if (isAbove && acrossWindow(d, t.window)) continue;
                if (isAbove ? dimmedBetween(w.drawings, t.order, d.order, t.window, d.drawn.intersection(near))
                            : dimmedBetween(w.drawings, d.order, t.order, d.window, d.drawn.intersection(near)))
                    continue;
                // A thin line through the middle of the text's ink strikes it out (an old price):
                // both as laid out, for a window that cuts them cuts the ink and the line alike.
                if (isAbove && strikesOut(d.whole, strikeThickness(d), wholeInkOf(), wholeLine)) continue;
                // An icon laid over a word of it in its place (a coin over its price's token) is
                // part of the line: its ink beside the text's is judged by the pixels.
                if (isAbove && inlineIconWord(t, d)) continue;
                if (isAbove) {
                    above.push_back(d.object);
                    over.push_back(&d);
                }
                if (holds(d.drawn, dl, tolerance.spill)) continue;
                // Below: what holds the ink is its background, what runs under all its width in
                // each row where it shows a band of it (a button of two colours).
                if (!isAbove && (inkOf().isEmpty() || holds(d.drawn, inkOf(), tolerance.spill) ||
                                 pictures.showsAt(*d.object, near.intersection(t.window), {t.field})
                                     .wholeRows(inkOf().left() + tolerance.spill, inkOf().right() - tolerance.spill)))
                    continue;
                // Where its edge shows in the line.
                const Rectangle meets = pictures.edgesIn(*d.object, near.intersection(t.window), {t.field});
                if (meets.isEmpty()) continue;
                (isAbove ? covered : crossed) = (isAbove ? covered : crossed).unionWith(meets);
                note(isAbove ? coveredBy : crossedBy, d.path);
            }
            if (over.empty()) continue;
            // The texts over it are the check of texts over texts.
            for (const ShownText& u : w.texts)
                if (u.order > t.order && u.box.intersects(dl)) above.push_back(u.field);
            const AreaPixels shown = pictures.showsAt(*t.field, dl);
            const AreaPixels uncovered = pictures.showsAt(*t.field, dl, above);
            const Rectangle lost = uncovered.bounds(&shown);
            if (!counts(lost, dl.height, dl.height, tolerance)) continue;
            covered = covered.unionWith(lost);
            for (const ShownDrawing* d : over)
                if (d->drawn.intersects(lost)) note(coveredBy, d->path);
        }
        const auto joined = [](const std::vector<std::string>& names) {
            std::string all;
            for (const std::string& path : names) all += (all.empty() ? "" : ", ") + path;
            return all;
        };
        if (!covered.isEmpty() && !coveredBy.empty())
            faults.push_back("covered: " + named(t) + " under " + joined(coveredBy) + " at " + rect(covered));
        if (!crossed.isEmpty() && !crossedBy.empty())
            faults.push_back("crosses: " + named(t) + " over the edge of " + joined(crossedBy) + " at " + rect(crossed));
        if ((!covered.isEmpty() && !coveredBy.empty()) || (!crossed.isEmpty() && !crossedBy.empty())) met.push_back(&t);
    }
    // Where the bounds leave the pixels to tell: a text that meets another or a drawing by its
    // bounds is a fault of those already.
    inkFaults(w, pictures, met, faults);
    roomOnBackgroundFaults(w, pictures, met, tolerance, faults);
    stageEdgeFaults(w, pictures, tolerance, faults);
    dimmingFaults(w, pictures, tolerance, faults);
    // A button under a drawing laid over it from outside the button (a ribbon of another view):
    // what of it would show without the drawing, when that is a good part of it. A drawing within
    // the button's bounds is its look (an icon laid on it); one across the whole width of the
    // button's window is a bar or a dimming, as for texts; a button across the whole width or
    // height of its window is a background that takes taps.
    for (const ShownButton& b : w.buttons) {
        if (b.onStage.width >= b.window.width - 1 || b.onStage.height >= b.window.height - 1) continue;
        std::vector<const DisplayObject*> above;
        std::vector<const ShownDrawing*> over;
        Rectangle area;
        for (const ShownDrawing& d : w.drawings) {
            if (d.order <= b.order || !d.drawn.intersects(b.onStage)) continue;
            if (d.span.width >= b.window.width - 2 || holds(b.onStage, d.drawn, tolerance.spill)) continue;
            if (dimmedBetween(w.drawings, b.order, d.order, b.window, d.drawn.intersection(b.onStage))) continue;
            bool inside = false;
            for (const DisplayObject* up = d.object; up && !inside; up = up->parent()) inside = up == b.object;
            if (inside) continue;
            above.push_back(d.object);
            over.push_back(&d);
            area = area.unionWith(d.drawn.intersection(b.onStage));
        }
        if (over.empty()) continue;
        const AreaPixels shown = pictures.showsAt(*b.object, area);
        const AreaPixels uncovered = pictures.showsAt(*b.object, area, above);
        const Rectangle lost = uncovered.bounds(&shown);
        if (lost.width < tolerance.overlapWidth || lost.height < tolerance.overlapWidth) continue;
        std::size_t hidden = 0;
        for (std::size_t i = 0; i < uncovered.on.size() && i < shown.on.size(); ++i) hidden += uncovered.on[i] && !shown.on[i];
        const AreaPixels whole = pictures.showsAt(*b.object, b.onStage, above);
        const auto drawn = static_cast<double>(std::count(whole.on.begin(), whole.on.end(), 1));
        if (static_cast<double>(hidden) < tolerance.buttonCoveredShare * drawn) continue;
        std::string by;
        for (const ShownDrawing* d : over)
            if (d->drawn.intersects(lost)) by += (by.empty() ? "" : ", ") + d->path;
        faults.push_back("covered: button (" + b.path + ") under " + by + " at " + rect(lost));
    }
    buttonEdgeCrossedFaults(w, pictures, tolerance, faults);
    const Stage* stage = root.root().asStage();
    iconOnPillEdgeFaults(w, stage ? stage->stageWidth() : 1e9, tolerance, faults);
    // A text that a layout shrank below what reads: under the share of its style's size, or
    // under the size of the smallest text of the device (its own style's when that is smaller).
    const double smallest = tolerance.smallestPoints * DeviceProfile::current().nativeScale;
    for (const ShownText& t : w.texts) {
        const double style = t.field->defaultTextFormat().size.value_or(TextFormat::defaults().size.value_or(12));
        const double size = drawnSize(*t.field);
        if (size >= style) continue;
        const double scale = scaleOf(*t.field);
        const double floor = std::max(tolerance.shrinkShare * style * scale, std::min(style * scale, smallest));
        if (size * scale < floor - 0.5)
            faults.push_back("shrunk: " + named(t) + " drawn at " + number(size * scale) + " px of its style's " +
                             number(style * scale) + ", under the readable " + number(floor));
    }
    twinShrinkFaults(w, tolerance, faults);
    // A one-line text set from the left that a layout shrank so that it shows smaller (below
    // tolerance.besideRoomShare of its style's size) though the room beside it holds its line at
    // its style's size: free up to the next text or drawing that shows in its line's
    // height to the right, the right edge of what holds the line (its background) and its
    // window's right edge.
    for (const ShownText& t : w.texts) {
        const double style = t.field->defaultTextFormat().size.value_or(TextFormat::defaults().size.value_or(12));
        const double size = drawnSize(*t.field);
        const TextAlign align = t.field->getTextFormat(0).align.value_or(TextAlign::Left);
        if (t.lines.size() != 1 || size >= tolerance.besideRoomShare * style || size <= 0 || align != TextAlign::Left) continue;
        // Below the readable it is a fault of its own.
        const double scale = scaleOf(*t.field);
        if (size * scale < std::max(tolerance.shrinkShare * style * scale, std::min(style * scale, smallest)) - 0.5) continue;
        const Rectangle line = drawnLine(t, t.lines.front());
        if (line.isEmpty()) continue;
        double free = t.window.right();
        for (const ShownText& u : w.texts)
            if (&u != &t && u.box.top() < line.bottom() && u.box.bottom() > line.top() && u.box.left() >= line.right() - tolerance.spill)
                free = std::min(free, linesOf(u).left());
        for (const ShownDrawing& d : w.drawings) {
            if (d.drawn.top() >= line.bottom() || d.drawn.bottom() <= line.top()) continue;
            if (holds(d.drawn, line, tolerance.spill))
                free = std::min(free, d.drawn.right());
            else if (d.drawn.left() >= line.right() - tolerance.spill)
                free = std::min(free, d.drawn.left());
        }
        const double needed = line.width * style / size;
        if (line.left() + needed + tolerance.spill <= free)
            faults.push_back("shrunk beside room: " + named(t) + " drawn at " + number(size * scale) + " px of its style's " +
                             number(style * scale) + ", its line " + number(needed) +
                             " px wide at that size, free up to " + number(free));
    }
    centredShrunkOnRoomyBackgroundFaults(w, tolerance, smallest, faults);
    shrunkBelowPeersFaults(w, tolerance, faults);
    shrunkBelowLesserNeighbourFaults(w, faults);
    shrunkWhereTwoLinesFitFaults(w, tolerance, faults);
    cutBesideRoomFaults(w, tolerance, faults);
    shrunkInHeaderFaults(w, pictures, safeAreaOf(root), tolerance, faults);
    headerNeighbourFaults(w, pictures, safeAreaOf(root), tolerance, faults);
    shrunkBesideRoomLeftFaults(w, tolerance, faults);
    shrunkFarFromLeftNeighbourFaults(w, tolerance, faults);
    wrappedBesideRoomFaults(w, tolerance, faults);
    centredWrappedBesideRoomFaults(w, tolerance, faults);
    centredWrappedInOpenScreenFaults(w, tolerance, faults);
    loneLastWordFaults(w, faults);
    hanFragmentFaults(w, faults);
    // A face drawing a text in another weight than its style's where the machine has that weight.
    for (const ShownText& t : w.texts) {
        std::string faces;
        for (const DrawnFace& face : TextFieldFaces::of(*t.field)) {
            const int asked = TextFieldFaces::weightAsked(t.field->getTextFormat(static_cast<int>(face.begin)));
            if (face.weight == asked || !TextFieldFaces::installed(face.family, asked)) continue;
            const std::string drawn = face.family + " " + face.style + " " + std::to_string(face.weight) + " where " +
                                      std::to_string(asked) + " is asked";
            if (faces.find(drawn) == std::string::npos) faces += (faces.empty() ? "" : ", ") + drawn;
        }
        if (!faces.empty())
            faults.push_back("weight: " + named(t) + " drawn in " + faces + " (font " +
                             t.field->getTextFormat(0).font.value_or("") +
                             (t.field->embedFonts() ? ", embedded" : ", device") + ")");
    }
    // A line that ends inside a word: its last character and the next line's first are both of
    // one word in a script that breaks only between words (the layout cut a word too long for
    // its box).
    for (const ShownText& t : w.texts) {
        std::string broken;
        for (int i = 0; i + 1 < t.field->numLines(); ++i) {
            const std::string line = t.field->getLineText(i);
            const std::string next = t.field->getLineText(i + 1);
            if (!line.empty() && wordCharacter(Utf8::decode(line, line.size() - 1)) && wordCharacter(Utf8::decode(next, 0)))
                broken += (broken.empty() ? "\"" : ", \"") + line + "|" + next + "\"";
        }
        if (!broken.empty()) faults.push_back("broken in a word: " + named(t) + " at " + broken);
    }
    // A line that ends in a figure whose unit (a short word: up to 3 letters, or up to 4 and a
    // full stop) starts the next line: "23 | sa".
    for (const ShownText& t : w.texts) {
        std::string parted;
        for (int i = 0; i + 1 < t.field->numLines(); ++i) {
            std::string line = t.field->getLineText(i);
            while (!line.empty() && spaceBefore(line, line.size())) line.erase(Utf8::characterStart(line, line.size() - 1));
            if (line.empty() || line.back() < '0' || line.back() > '9') continue;
            const std::string next = t.field->getLineText(i + 1);
            std::size_t at = 0;
            while (spaceAt(next, at)) at = nextCharacter(next, at);
            const std::size_t word = at;
            int letters = 0;
            while (at < next.size() && letters <= 4) {
                const char32_t c = Utf8::decode(next, at);
                if (!wordCharacter(c) || (c >= U'0' && c <= U'9')) break;
                ++letters;
                at = nextCharacter(next, at);
            }
            const bool stop = at < next.size() && next[at] == '.';
            const bool ends = at >= next.size() || !wordCharacter(Utf8::decode(next, at));
            if (letters > 0 && ((letters <= 3 && ends) || (letters <= 4 && stop)))
                parted += (parted.empty() ? "\"" : ", \"") + line + "|" + next.substr(word, at - word) + "\"";
        }
        if (!parted.empty()) faults.push_back("figure parted from its unit: " + named(t) + " at " + parted);
    }
    // A line that ends at the hyphen of a word that a line would hold whole (a compound's
    // hyphen breaks it only where it is too long for a line).
    for (const ShownText& t : w.texts) {
        const std::string& text = t.field->text();
        std::string broken;
        for (int i = 0; i + 1 < t.field->numLines(); ++i) {
            const std::string line = t.field->getLineText(i);
            const std::string next = t.field->getLineText(i + 1);
            if (line.size() < 2 || line.back() != '-' || next.empty() ||
                !wordCharacter(Utf8::decode(line, Utf8::characterStart(line, line.size() - 2))) ||
                !wordCharacter(Utf8::decode(next, 0)))
                continue;
            // The word across the break, from the space before it to the space after it.
            const auto at = static_cast<std::size_t>(t.field->getLineOffset(i + 1));
            if (at == 0 || at > text.size()) continue;
            const std::size_t space = text.find_last_of(" \t\n", at - 1);
            const std::size_t begin = space == std::string::npos ? 0 : space + 1;
            const std::size_t end = std::min(text.find_first_of(" \t\n\r", at), text.size());
            const std::string word = text.substr(begin, end - begin);
            if (wordWidth(*t.field, static_cast<int>(begin), word) <= lineRoom(*t.field, static_cast<int>(begin)))
                broken += (broken.empty() ? "\"" : ", \"") + text.substr(begin, at - begin) + "|" + text.substr(at, end - at) + "\"";
        }
        if (!broken.empty()) faults.push_back("broken at a hyphen: " + named(t) + " at " + broken + ", a line holds it whole");
    }
    // An icon laid over a word of a text in its place whose figure (the word after it, a price
    // or a count) a line break parts from it.
    for (const ShownText& t : w.texts) {
        const std::string& text = t.field->text();
        std::vector<const DisplayObject*> seen;
        for (const ShownDrawing& d : w.drawings) {
            if (d.order <= t.order || !d.drawn.intersects(t.box)) continue;
            const std::optional<WordSpan> icon = inlineIconWord(t, d);
            if (!icon || std::find(seen.begin(), seen.end(), icon->icon) != seen.end()) continue;
            seen.push_back(icon->icon);
            std::size_t begin = icon->end;
            while (begin < text.size() && spaceAt(text, begin)) begin = nextCharacter(text, begin);
            std::size_t end = begin;
            while (end < text.size() && !spaceAt(text, end)) end = nextCharacter(text, end);
            const std::string figure = text.substr(begin, end - begin);
            if (figure.find_first_of("0123456789") == std::string::npos) continue;
            if (lineOfOffset(*t.field, begin) != lineOfOffset(*t.field, icon->begin))
                faults.push_back("parted from its icon: " + named(t) + " at \"" + text.substr(icon->begin, icon->end - icon->begin) +
                                 "|" + figure + "\", its icon ending a line");
        }
    }
    return faults;
}

}  // namespace qx::test
