/*
 * Writes layout facts to the debug log, draws them as plain display objects and lets the arrow
 * keys nudge an object. The helpers that draw on or listen to the stage find it through one shared
 * lookup and return quietly when there is no object or no stage. The state kept between calls is
 * the list of mover lifetimes, which grows with each started mover and is emptied by the reset.
 * Drawn panels, rectangles and lines are not tracked, so they stay in their container until other
 * code removes them.
 */
#include "app/DebuggingUtils.h"

#include <cstdio>
#include <vector>

#include "core/log/Logger.h"
#include "core/value/ClassName.h"
#include "platform/InstanceResets.h"
#include "platform/Lifetime.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

constexpr int KEY_LEFT = 37;
constexpr int KEY_UP = 38;
constexpr int KEY_RIGHT = 39;
constexpr int KEY_DOWN = 40;

// The movers' key listeners, each ending with the run or a reset.
std::vector<std::unique_ptr<Lifetime>>& movers() {
    static std::vector<std::unique_ptr<Lifetime>> list;
    return list;
}

const InstanceResets::Registration debuggingUtilsResetRegistration(InstanceResets::Game, &DebuggingUtils::resetInstance);

// The %g format keeps six significant digits and drops trailing zeros, so 10.0 prints as 10 and
// 0.25 as 0.25.
std::string number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

std::string objectText(const DisplayObject& object) { return "[object " + ClassName::shortName(object) + "]"; }

// Prefers the stage the object is on; an object that is not on one falls back to the UI's stage.
// That may be missing too, so callers test the result.
std::shared_ptr<Stage> stageOf(const DisplayObject& object) {
    if (Stage* stage = object.stage()) return std::static_pointer_cast<Stage>(stage->shared_from_this());
    return UIUtils::stage();
}

}  // namespace

std::string DebuggingUtils::objectHash(const std::string& text, const void* address) {
    char buffer[32];
    // The C library chooses how %p looks, so the text serves to tell instances apart in a log and
    // should not be parsed.
    std::snprintf(buffer, sizeof buffer, "%p", address);
    return text + "@" + buffer;
}

void DebuggingUtils::resetInstance() { movers().clear(); }

void DebuggingUtils::showHierarchy(const std::shared_ptr<DisplayObject>& object, const std::string& prefix) {
    if (!object) return;
    // Only playing clips are printed, but the walk below enters stopped clips and other containers
    // too, so a playing clip beneath them is still found. Starting from an empty prefix, a clip
    // two levels down is printed with "--".
    if (auto clip = std::dynamic_pointer_cast<MovieClip>(object); clip && clip->isPlaying())
        Logger::debug(prefix + " " + objectText(*clip) + " name: " + clip->name() +
                      " visible: " + (clip->visible() ? "true" : "false") + " alpha: " + number(clip->alpha()) +
                      " isPlaying: true");
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(object);
    if (!container) return;
    for (int i = 0; i < container->numChildren(); ++i) showHierarchy(container->getChildAt(i), prefix + "-");
}

void DebuggingUtils::showPosition(const std::shared_ptr<DisplayObject>& object) {
    if (!object) return;
    std::shared_ptr<Stage> stage = stageOf(*object);
    if (!stage) return;
    auto field = std::make_shared<TextField>();
    TextFormat format;
    format.font = "_typewriter";
    format.size = 12;
    format.color = 0xFFFFFF;
    field->setDefaultTextFormat(format);
    field->setMouseEnabled(false);
    field->setText("Stage\n   w: " + number(stage->stageWidth()) + "\n   h: " + number(stage->stageHeight()) + "\n" +
                   ClassName::shortName(*object) + "\n   x: " + number(object->x()) + "\n   y: " + number(object->y()) +
                   "\n   w: " + number(object->width()) + "\n   h: " + number(object->height()));
    // Read only after the text and its format are set, because the measured size depends on both.
    // The background below copies the widened field, so the two always match.
    field->setWidth(field->textWidth() + 10);
    field->setHeight(field->textHeight() + 10);
    auto background = std::make_shared<Shape>();
    background->graphics().beginFill(0x000000, 0.7);
    background->graphics().drawRect(0, 0, field->width(), field->height());
    background->graphics().endFill();
    // The background goes in first, since later children are drawn above earlier ones and the text
    // must stay readable.
    stage->addChild(background);
    stage->addChild(field);
}

void DebuggingUtils::addRectangle(DisplayObjectContainer& container, int x, int y, int width, int height,
                                  std::uint32_t color, double alpha) {
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(color, alpha);
    shape->graphics().drawRect(x, y, width, height);
    shape->graphics().endFill();
    container.addChild(shape);
}

void DebuggingUtils::addLine(DisplayObjectContainer& container, int x0, int y0, int x1, int y1, std::uint32_t color,
                             double alpha) {
    auto shape = std::make_shared<Shape>();
    shape->graphics().lineStyle(1, color, alpha);
    shape->graphics().moveTo(x0, y0);
    shape->graphics().lineTo(x1, y1);
    container.addChild(shape);
}

void DebuggingUtils::showLines(const std::shared_ptr<DisplayObject>& object) {
    if (!object) return;
    std::shared_ptr<Stage> stage = stageOf(*object);
    if (!stage) return;
    // The casts cut fractions toward zero. With x 10.6, width 100 and a scale ratio of 2, left is
    // 10 and right is 210 (from 210.6); the horizontal guides then run from -990 to 1210.
    const int left = static_cast<int>(object->x());
    const int top = static_cast<int>(object->y());
    const int right = static_cast<int>(object->x() + object->width() * UIUtils::scaleRatio);
    const int bottom = static_cast<int>(object->y() + object->height() * UIUtils::scaleRatio);
    addLine(*stage, left - GUIDE_OVERRUN, top, right + GUIDE_OVERRUN, top);
    addLine(*stage, left - GUIDE_OVERRUN, bottom, right + GUIDE_OVERRUN, bottom);
    addLine(*stage, left, top - GUIDE_OVERRUN, left, bottom + GUIDE_OVERRUN);
    addLine(*stage, right, top - GUIDE_OVERRUN, right, bottom + GUIDE_OVERRUN);
}

void DebuggingUtils::move(const std::shared_ptr<DisplayObject>& object) {
    if (!object) return;
    std::shared_ptr<Stage> stage = stageOf(*object);
    if (!stage) return;
    // Each mover gets its own heap-allocated lifetime, so its address holds when the vector grows.
    // It is pushed before the listener is added, because the listener is tied to the last entry.
    movers().push_back(std::make_unique<Lifetime>());
    // The listener must not keep the object alive. Once the object is gone, the lock fails and key
    // presses do nothing.
    std::weak_ptr<DisplayObject> weak = object;
    stage->addEventListener(
        KeyboardEvent::KEY_DOWN,
        [weak](Event& event) {
            auto target = weak.lock();
            auto* key = dynamic_cast<KeyboardEvent*>(&event);
            if (!target || !key) return;
            const double step = key->shiftKey() ? 1 : 10;
            switch (key->keyCode()) {
                case KEY_LEFT: target->setX(target->x() - step); break;
                case KEY_UP: target->setY(target->y() - step); break;
                case KEY_RIGHT: target->setX(target->x() + step); break;
                case KEY_DOWN: target->setY(target->y() + step); break;
                default: break;
            }
            Logger::debug("x: " + number(target->x()) + ", y: " + number(target->y()));
        },
        *movers().back());
}

}  // namespace qx
