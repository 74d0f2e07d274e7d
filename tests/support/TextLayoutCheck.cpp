#include "support/TextLayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/DeviceProfile.h"
#include "platform/display/Matrix.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"

namespace qx::test {

namespace {

// Below this opacity an object counts as not drawn.
constexpr double MIN_ALPHA = 0.01;
// A pixel differs when a channel moves by more than this.
constexpr int PIXEL_TOLERANCE = 16;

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
};

// A sprite in button mode that shows on the stage: as much of it as the windows and masks
// above it leave, the stage's edges aside, and how far its list can still scroll.
struct ShownButton {
    std::string path;
    Rectangle shown;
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
    }
};

struct Walk {
    std::vector<ShownText> texts;
    std::vector<ShownDrawing> drawings;
    std::vector<ShownButton> buttons;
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

        if (const auto* sprite = dynamic_cast<const Sprite*>(&object); sprite && sprite->buttonMode()) {
            const Rectangle bounds = object.getBounds(nullptr);
            if (!bounds.intersection(window).isEmpty())
                buttons.push_back({path, bounds.intersection(windows.beyondStage), windows.scrollableDown,
                                   windows.scrollableRight});
        }
        if (const auto* field = dynamic_cast<const TextField*>(&object)) {
            if (!blank(field->text())) addText(*field, path, windows, at);
        } else if (const Rectangle own = object.contentBounds(true); !own.isEmpty()) {
            const Rectangle drawn = object.concatenatedMatrix().transformRect(own).intersection(window);
            if (!drawn.isEmpty()) drawings.push_back({&object, path, drawn, at});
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
        double y = TextEngine::GUTTER;
        for (int i = 0; i < field.numLines(); ++i) {
            const auto line = field.getLineMetrics(i);
            if (!line) break;
            if (line->width > 0) shown.lines.push_back(m.transformRect({line->x, y, line->width, line->ascent + line->descent}));
            y += line->height;
        }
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
    return w;
}

std::string rect(const Rectangle& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.width, r.height);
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
        AreaPixels pixels;
        pixels.left = static_cast<int>(std::floor(area.x));
        pixels.top = static_cast<int>(std::floor(area.y));
        pixels.width = static_cast<int>(std::ceil(area.right())) - pixels.left;
        pixels.height = static_cast<int>(std::ceil(area.bottom())) - pixels.top;
        if (pixels.width <= 0 || pixels.height <= 0 || !BitmapData::isValidSize(pixels.width, pixels.height)) return {};
        Hidden gone(others);
        // Drawn once before: a glyph that a fallback font draws for the first time can come out
        // a shade apart from its later drawings, which would read as a change.
        draw(pixels);
        const auto with = draw(pixels);
        Hidden hidden({&object});
        const auto without = draw(pixels);
        pixels.on.resize(static_cast<std::size_t>(pixels.width * pixels.height));
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x)
                pixels.on[static_cast<std::size_t>(y * pixels.width + x)] = differ(with->getPixel32(x, y), without->getPixel32(x, y));
        return pixels;
    }
    // The bounds of what the object shows in area.
    Rectangle showsIn(const DisplayObject& object, const Rectangle& area) const { return showsAt(object, area).bounds(); }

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

// Whether r reaches past the area by more than spill on any side, past its bottom and right by
// more than its list can still scroll up and left.
bool reachesOut(const Rectangle& r, const Rectangle& area, double spill, double scrollableDown, double scrollableRight) {
    return r.left() < area.left() - spill || r.top() < area.top() - spill ||
           r.right() > area.right() + spill + scrollableRight || r.bottom() > area.bottom() + spill + scrollableDown;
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
    return faults;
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
    // Two texts: where their lines meet, both must show for the upper one to be over the lower.
    for (std::size_t i = 0; i < w.texts.size(); ++i)
        for (std::size_t j = i + 1; j < w.texts.size(); ++j) {
            const ShownText& a = w.texts[i];
            const ShownText& b = w.texts[j];
            Rectangle shared;
            for (const Rectangle& la : a.lines)
                for (const Rectangle& lb : b.lines) {
                    const Rectangle da = drawnLine(a, la);
                    const Rectangle db = drawnLine(b, lb);
                    const Rectangle both = da.intersection(db);
                    if (!counts(both, da.height, db.height, tolerance)) continue;
                    if (pictures.showsIn(*a.field, both).isEmpty() || pictures.showsIn(*b.field, both).isEmpty()) continue;
                    shared = shared.unionWith(both);
                }
            if (!shared.isEmpty()) faults.push_back("overlaps: " + named(a) + " and " + named(b) + " share " + rect(shared));
        }
    // Drawings later in drawing order over a text's lines: what of the text would show without
    // them and does not with them.
    for (const ShownText& t : w.texts) {
        Rectangle covered;
        std::vector<std::string> by;
        for (const Rectangle& line : t.lines) {
            const Rectangle dl = drawnLine(t, line);
            std::vector<const DisplayObject*> above;
            std::vector<const ShownDrawing*> drawings;
            for (const ShownDrawing& d : w.drawings) {
                // Across the whole width of the text's window: a bar over scrolled content, a dimming.
                if (d.order < t.order || !d.drawn.intersects(dl) ||
                    (d.drawn.left() <= t.window.left() + 1 && d.drawn.right() >= t.window.right() - 1))
                    continue;
                above.push_back(d.object);
                drawings.push_back(&d);
            }
            if (drawings.empty()) continue;
            // The texts over it are the check of texts over texts.
            for (const ShownText& u : w.texts)
                if (u.order > t.order && u.box.intersects(dl)) above.push_back(u.field);
            const AreaPixels shown = pictures.showsAt(*t.field, dl);
            const AreaPixels uncovered = pictures.showsAt(*t.field, dl, above);
            const Rectangle lost = uncovered.bounds(&shown);
            if (!counts(lost, dl.height, dl.height, tolerance)) continue;
            covered = covered.unionWith(lost);
            for (const ShownDrawing* d : drawings)
                if (d->drawn.intersects(lost) && std::find(by.begin(), by.end(), d->path) == by.end()) by.push_back(d->path);
        }
        if (covered.isEmpty() || by.empty()) continue;
        std::string names;
        for (const std::string& path : by) names += (names.empty() ? "" : ", ") + path;
        faults.push_back("covered: " + named(t) + " under " + names + " at " + rect(covered));
    }
    return faults;
}

}  // namespace qx::test
