/*
 * Gives display objects a pressed and a resting look. The setups for frames, alpha, tint and text
 * build closures for press, slide-off and release and pass them to registerHandlers, which
 * attaches the listeners. Shared state holds the handlers by hit object, the list of objects on
 * the stage and the disabled flags of frame buttons. A mouse-up anywhere on the stage runs the
 * release handler of each listed object, so a press let go elsewhere still ends. Leaving the stage
 * erases an object's handlers, so a button that comes back must be set up again.
 */
#include "ui/helpers/ButtonHelper.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "core/log/ErrorType.h"
#include "core/log/Logger.h"
#include "platform/InstanceResets.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

// The connections live in the entry, so they end with it; the release handler is kept so that
// onStageRelease can call it without a mouse event on the object.
struct Entry {
    std::weak_ptr<DisplayObject> object;
    ButtonHelper::Handler press, slideOff, release;
    ScopedConnection pressListener, slideOffListener, releaseListener, arrival, removal;
};

// Kept apart from the handlers, so the disabled flag outlasts leaving the stage and a new setup.
struct FrameButton {
    std::weak_ptr<DisplayObject> object;
    bool disabled = false;
};

struct ButtonHelperState {
    std::map<const DisplayObject*, Entry> handlers;
    std::vector<std::weak_ptr<DisplayObject>> active;
    std::map<const DisplayObject*, FrameButton> frameButtons;
    bool initStage = false;
    ScopedConnection stageRelease;
};

ButtonHelperState& buttonHelperState() {
    static ButtonHelperState s;
    return s;
}

const InstanceResets::Registration buttonHelperResetRegistration(InstanceResets::Game, &ButtonHelper::resetInstance);

// An entry whose object is still the one recorded under that address.
template <class Map>
auto* liveEntry(Map& map, const DisplayObject* key) {
    auto it = map.find(key);
    if (it == map.end()) return static_cast<typename Map::mapped_type*>(nullptr);
    auto object = it->second.object.lock();
    // The address alone proves nothing, as a new object can be allocated where a dead one was; a
    // stale entry is erased here so that it cannot pass for the new object's.
    if (!object || object.get() != key) {
        map.erase(it);
        return static_cast<typename Map::mapped_type*>(nullptr);
    }
    return &it->second;
}

template <class Map>
void pruneDead(Map& map) {
    // Clears entries nobody looks up again; it runs when something is registered, which keeps the
    // maps from filling with dead objects.
    std::erase_if(map, [](const auto& kv) { return kv.second.object.expired(); });
}

void removeActive(const DisplayObject* object) {
    std::erase_if(buttonHelperState().active, [object](const std::weak_ptr<DisplayObject>& w) {
        auto o = w.lock();
        return !o || o.get() == object;
    });
}

Connection listen(DisplayObject& object, const char* type, ButtonHelper::Handler handler) {
    // An empty handler gets no listener, only an empty connection.
    if (!handler) return {};
    return object.addEventListener(type, [handler = std::move(handler)] { handler(); }, object.guard());
}

std::uint32_t restingColour(bool onWhite) {
    return onWhite ? ButtonHelper::TEXT_COLOR_WHITE_NORMAL : ButtonHelper::TEXT_COLOR_DARK_NORMAL;
}

std::uint32_t pressedColour(bool onWhite) {
    return onWhite ? ButtonHelper::TEXT_COLOR_WHITE_CLICKED : ButtonHelper::TEXT_COLOR_DARK_CLICKED;
}

}  // namespace

// A clip named "ok" gives "[object MovieClip ok]", an unnamed one "[object MovieClip]".
std::string ButtonHelper::describe(const DisplayObject* object) {
    if (!object) return "null";
    const char* kind = dynamic_cast<const MovieClip*>(object) ? "MovieClip" : "DisplayObject";
    return std::string("[object ") + kind + (object->name().empty() ? "" : " " + object->name()) + "]";
}

void ButtonHelper::makeTouchTarget(DisplayObject& hitObject) {
    // Touches on the children then count as touches on the container, where the handlers listen.
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&hitObject)) container->setMouseChildren(false);
    if (auto* sprite = dynamic_cast<Sprite*>(&hitObject)) sprite->setButtonMode(true);
}

// The look changes on the button while the listeners sit on the hit object, which may be another
// one. A clip with several frames switches frames; a single-frame clip, another kind of object or
// forceAlpha gets the alpha look instead.
void ButtonHelper::setupButton(const DisplayObjectPtr& button, const DisplayObjectPtr& proxyHitObject, bool forceAlpha) {
    if (!button) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, "Null passed to setupButton: " + describe(nullptr));
        return;
    }
    const DisplayObjectPtr hit = proxyHitObject ? proxyHitObject : button;
    auto clip = std::dynamic_pointer_cast<MovieClip>(button);
    if (clip && clip->totalFrames() > 1 && !forceAlpha) {
        auto& states = buttonHelperState().frameButtons;
        pruneDead(states);
        // An existing flag is left alone, so setting up a disabled button again does not enable
        // it.
        if (!liveEntry(states, clip.get())) states[clip.get()] = FrameButton{clip, false};
        std::weak_ptr<MovieClip> weak = clip;
        auto show = [weak](const char* label) {
            return [weak, label] {
                auto c = weak.lock();
                // The flag is read at the time of the event, so setDisabled() takes effect without
                // registering again.
                if (c && !getDisabled(c.get())) safeGoLabel(c.get(), label);
            };
        };
        registerHandlers(hit, show("clicked"), show("normal"), show("normal"));
    } else {
        Logger::warn("ButtonHelper", describe(button.get()) + " has no clicked state, set up alpha button");
        setupAlphaButton(button, hit);
    }
    makeTouchTarget(*hit);
    // Without this a clip with several frames would play through its button states.
    if (clip) clip->stop();
}

void ButtonHelper::setupAlphaButton(const DisplayObjectPtr& object, const DisplayObjectPtr& proxyHitObject, double alpha) {
    if (!object) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, "Null passed to setupButton: " + describe(nullptr));
        return;
    }
    // Written as a negation so that NaN falls back to the default too, along with zero and
    // negative values.
    if (!(alpha > 0)) alpha = DEFAULT_ALPHA_BUTTON_VALUE;
    const DisplayObjectPtr hit = proxyHitObject ? proxyHitObject : object;
    if (auto clip = std::dynamic_pointer_cast<MovieClip>(object)) {
        clip->stop();
        makeTouchTarget(*clip);
    }
    std::weak_ptr<DisplayObject> weak = object;
    auto setAlpha = [weak](double a) {
        return [weak, a] {
            if (auto o = weak.lock()) o->setAlpha(a);
        };
    };
    // At rest the alpha is 1, whatever the object had before the setup.
    registerHandlers(hit, setAlpha(alpha), setAlpha(1), setAlpha(1));
}

void ButtonHelper::setupTintHitState(const DisplayObjectPtr& container, const DisplayObjectPtr& proxyHitObject,
                                     std::uint32_t colour) {
    if (!container) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, "Null passed to setupButton: " + describe(nullptr));
        return;
    }
    const DisplayObjectPtr hit = proxyHitObject ? proxyHitObject : container;
    if (auto clip = std::dynamic_pointer_cast<MovieClip>(container)) {
        clip->stop();
        makeTouchTarget(*clip);
    }
    std::weak_ptr<DisplayObject> weak = container;
    auto tint = [weak, colour](double amount) {
        return [weak, colour, amount] {
            if (auto o = weak.lock()) UIUtils::applyTint(*o, colour, amount);
        };
    };
    registerHandlers(hit, tint(TINT_AMOUNT_CLICKED), tint(0), tint(0));
}

void ButtonHelper::setupTextFieldActingLikeButton(const std::shared_ptr<TextField>& textField, bool onWhiteBackground) {
    if (!textField) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, "Null passed to setupButton: " + describe(nullptr));
        return;
    }
    std::weak_ptr<TextField> weak = textField;
    auto colour = [weak](std::uint32_t rgb) {
        return [weak, rgb] {
            if (auto f = weak.lock()) f->setTextColor(rgb);
        };
    };
    // The setup itself leaves the colour as it is; the resting colour is first applied at a
    // slide-off or release.
    registerHandlers(textField, colour(pressedColour(onWhiteBackground)), colour(restingColour(onWhiteBackground)),
                     colour(restingColour(onWhiteBackground)));
}

void ButtonHelper::setupTextActingLikeButton(const DisplayObjectPtr& clip, const std::shared_ptr<TextField>& textField,
                                             bool onWhiteBackground) {
    if (!clip || !textField) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, "Null passed to setupButton: " + describe(clip.get()));
        return;
    }
    std::weak_ptr<TextField> weak = textField;
    auto colour = [weak](std::uint32_t rgb) {
        return [weak, rgb] {
            if (auto f = weak.lock()) f->setTextColor(rgb);
        };
    };
    // The field is usually inside the clip's area, so touches on children are turned over to the
    // clip, which carries the handlers.
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(clip.get())) container->setMouseChildren(false);
    registerHandlers(clip, colour(pressedColour(onWhiteBackground)), colour(restingColour(onWhiteBackground)),
                     colour(restingColour(onWhiteBackground)));
}

// Only places and aligns the button; press handlers have to be registered separately.
void ButtonHelper::setupHeaderActionActingLikeButton(const std::shared_ptr<DisplayObjectContainer>& button,
                                                     const std::shared_ptr<DisplayObjectContainer>& header) {
    if (!button || !header) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, "Null passed to setupButton: " + describe(button.get()));
        return;
    }
    // A provisional place, in effect while the header is measured for the final one below.
    button->setX(320);
    header->addChild(button);
    auto field = std::dynamic_pointer_cast<TextField>(button->getChildByName("textfield"));
    if (field) {
        TextFormat format = field->defaultTextFormat();
        format.align = TextAlign::Right;
        // The default format covers text set later, the call after it the text already there.
        field->setDefaultTextFormat(format);
        field->setTextFormat(format);
    }
    // Leaves 30 to the right of the text: a header 640 wide and a field 100 wide give 640 - 100 -
    // 30 = 510.
    button->setX(header->width() - (field ? field->width() : 0) - 30);
    button->setY(0);
    button->setCacheAsBitmap(true);
}

void ButtonHelper::safeGoLabel(MovieClip* clip, const std::string& label) {
    if (!clip) return;
    if (clip->frameOfLabel(label)) {
        // A clip already showing the label is only stopped, not sent to the frame again.
        if (clip->currentLabel() == label)
            clip->stop();
        else
            clip->gotoAndStop(std::string_view(label));
        return;
    }
    // Clips without labels are taken to hold the pressed look on frame 2, and any other label
    // means frame 1.
    const int frame = label == "clicked" ? 2 : 1;
    if (clip->currentFrame() == frame)
        clip->stop();
    else
        clip->gotoAndStop(frame);
}

// Makes a changed layout hold on every frame. It measures how far each part stands from where the
// current frame draws it, then installs a script on each frame that applies the same difference.
// Call it after the parts are laid out, and again after any later change.
void ButtonHelper::keepPartsAcrossFrames(MovieClip& button, const std::vector<DisplayObjectPtr>& parts, Guard owner) {
    struct Part {
        DisplayObjectPtr part;
        Point now;
        Point scale;
        bool shown;
    };
    // Recorded before the frame jump below, which puts the parts back where the art draws them.
    std::vector<Part> laidOut;
    for (const DisplayObjectPtr& part : parts)
        if (part) laidOut.push_back({part, {part->x(), part->y()}, {part->scaleX(), part->scaleY()}, part->visible()});
    // Where its frame draws each part: another frame and back places them so (the scripts an
    // earlier call put in replaced first).
    for (int i = 0; i < button.totalFrames(); ++i) button.addFrameScript(i, nullptr);
    const int frame = button.currentFrame();
    // A clip with one frame has nowhere to jump, so its differences come out as 0 and its ratios
    // as 1, and the script then only sets visibility.
    if (button.totalFrames() > 1) {
        button.gotoAndStop(frame == 1 ? 2 : 1);
        button.gotoAndStop(frame);
    }
    struct Move {
        std::weak_ptr<DisplayObject> part;
        Point by;
        Point scaledBy;
        bool shown;
    };
    // A part now at scale 1.2 and drawn at 0.8 gets 1.5; one drawn at 0 gets 1, which avoids
    // dividing by zero.
    const auto ratio = [](double now, double drawn) { return drawn != 0 ? now / drawn : 1.0; };
    std::vector<Move> moves;
    for (const Part& p : laidOut) {
        moves.push_back({p.part,
                         {p.now.x - p.part->x(), p.now.y - p.part->y()},
                         {ratio(p.scale.x, p.part->scaleX()), ratio(p.scale.y, p.part->scaleY())},
                         p.shown});
        // The jump undid the caller's layout on the frame being shown, so it is put back directly.
        p.part->setScaleX(p.scale.x);
        p.part->setScaleY(p.scale.y);
        p.part->setX(p.now.x);
        p.part->setY(p.now.y);
        p.part->setVisible(p.shown);
    }
    const auto replace = [moves] {
        for (const Move& move : moves)
            if (const DisplayObjectPtr part = move.part.lock()) {
                // Works relative to what the frame has just drawn: a part moved from x 10 to 25
                // has a difference of 15, so a frame that draws it at 12 shows it at 27. Running
                // it twice without a redraw would add the difference twice.
                part->setScaleX(part->scaleX() * move.scaledBy.x);
                part->setScaleY(part->scaleY() * move.scaledBy.y);
                part->setX(part->x() + move.by.x);
                part->setY(part->y() + move.by.y);
                part->setVisible(move.shown);
            }
    };
    // Script indexes count from 0, while currentFrame() and gotoAndStop() count from 1.
    for (int i = 0; i < button.totalFrames(); ++i) button.addFrameScript(i, replace, owner);
}

// Makes the button's drawn background taller by stretching its shapes, leaving nested containers
// and text fields unscaled. The factor multiplies the present scale, so repeated calls add up.
void ButtonHelper::growFace(const std::shared_ptr<MovieClip>& button, double by) {
    if (!button || by <= 0) return;
    for (const DisplayObjectPtr& part : button->children()) {
        if (part->asContainer() || dynamic_cast<const TextField*>(part.get())) continue;
        const Rectangle own = part->contentBounds(true);
        if (own.isEmpty()) continue;
        // Sets the fixed border of the nine-part grid so that only a thin middle band stretches: a
        // height of 40 gives 19, leaving 2 in the middle, and a height of 41 also gives 19,
        // leaving 3. The corners therefore keep their shape. The same border is used across the
        // width.
        const double end = std::floor(own.height / 2) - 1;
        if (!part->scale9Grid())
            part->setScale9Grid(Rectangle{own.x + end, own.y + end, own.width - 2 * end, own.height - 2 * end});
        // A shape 40 high grown by 10 is scaled by 50 / 40 = 1.25.
        part->setScaleY(part->scaleY() * (own.height + by) / own.height);
    }
    // Takes in all children, so labels the caller has already moved keep their places across
    // frames as well.
    const std::vector<DisplayObjectPtr> parts = button->children();
    keepPartsAcrossFrames(*button, parts, button);
}

// Every press look ends up here. A hit object has one set of handlers at a time: registering again
// replaces the earlier set, so two setups sharing a hit object do not add up.
void ButtonHelper::registerHandlers(const DisplayObjectPtr& hitObject, Handler onPress, Handler onSlideOff,
                                    Handler onRelease) {
    if (!hitObject) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, "Null passed to registerHandlers: " + describe(nullptr));
        return;
    }
    removeExistingHandlers(hitObject.get());
    auto& handlers = buttonHelperState().handlers;
    pruneDead(handlers);
    // The listeners below capture this address and not a shared pointer, so they do not keep the
    // object alive; the arrival listener checks it through liveEntry before use.
    const DisplayObject* key = hitObject.get();
    Entry& entry = handlers[key];
    entry.object = hitObject;
    if (hitObject->stage()) {
        registerButtonAsActive(hitObject);
    } else {
        // Off the stage the handlers are attached at once, but the object joins the active list
        // only on arrival.
        entry.arrival = hitObject->addEventListener(
            DisplayEventType::ADDED_TO_STAGE,
            [key] {
                Entry* e = liveEntry(buttonHelperState().handlers, key);
                if (!e) return;
                // One arrival is enough: leaving the stage erases the whole entry.
                e->arrival.disconnect();
                registerButtonAsActive(e->object.lock());
            },
            hitObject->guard());
    }
    entry.removal = hitObject->addEventListener(DisplayEventType::REMOVED_FROM_STAGE,
                                                [key] { removeExistingHandlers(key); }, hitObject->guard());
    entry.pressListener = listen(*hitObject, MouseEvent::MOUSE_DOWN, onPress);
    entry.slideOffListener = listen(*hitObject, MouseEvent::MOUSE_OUT, onSlideOff);
    entry.releaseListener = listen(*hitObject, MouseEvent::MOUSE_UP, onRelease);
    // Moved only now, since the listeners above took copies; moved earlier, the handlers would be
    // empty and listen() would attach nothing.
    entry.press = std::move(onPress);
    entry.slideOff = std::move(onSlideOff);
    entry.release = std::move(onRelease);
}

void ButtonHelper::removeExistingHandlers(const DisplayObject* hitObject) {
    if (!hitObject) return;
    auto& handlers = buttonHelperState().handlers;
    auto it = handlers.find(hitObject);
    if (it == handlers.end()) return;
    // Moved out first: disconnecting may run while one of these listeners is being called.
    Entry entry = std::move(it->second);
    // Out of the map before its connections end, so a lookup made meanwhile no longer finds it.
    handlers.erase(it);
    removeActive(hitObject);
}

void ButtonHelper::registerButtonAsActive(const DisplayObjectPtr& object) {
    if (!object) {
        Logger::customError(ErrorType::ERROR_GAME_STATE_GENERAL, "Null passed to registerButtonAsActive");
        return;
    }
    auto& s = buttonHelperState();
    // Listing an object twice would run its release handler twice for one mouse-up.
    const bool listed = std::any_of(s.active.begin(), s.active.end(),
                                    [&](const std::weak_ptr<DisplayObject>& w) { return w.lock() == object; });
    if (!listed) s.active.push_back(object);
    // The listener is added once, by the first object that has a stage. An object without one is
    // still listed and leaves the flag false, so the next registration tries again.
    if (!s.initStage) {
        if (Stage* stage = object->stage()) {
            s.stageRelease = stage->addEventListener(MouseEvent::MOUSE_UP, [] { onStageRelease(); });
            s.initStage = true;
        }
    }
}

void ButtonHelper::onStageRelease() {
    // Works on a copy with strong references, because a release handler may add, remove or destroy
    // buttons.
    const std::vector<DisplayObjectPtr> buttons = activeButtons();
    for (const auto& button : buttons) {
        // Looked up afresh for each button, as an earlier handler in this loop may have removed
        // it.
        Entry* entry = liveEntry(buttonHelperState().handlers, button.get());
        if (!entry || !entry->release) continue;
        // Copied before the call, since the handler may erase or replace the very entry that holds
        // it.
        Handler release = entry->release;
        release();
    }
}

// Gives false for an object not set up as a frame button, such as an alpha or text button.
bool ButtonHelper::getDisabled(const DisplayObject* button) {
    FrameButton* b = liveEntry(buttonHelperState().frameButtons, button);
    return b && b->disabled;
}

bool ButtonHelper::isFrameStateButton(const DisplayObject* button) {
    return liveEntry(buttonHelperState().frameButtons, button) != nullptr;
}

void ButtonHelper::setDisabled(const DisplayObjectPtr& button, bool flag) {
    if (!button) return;
    FrameButton* b = liveEntry(buttonHelperState().frameButtons, button.get());
    // Alpha, tint and text buttons have no such entry, so for them the call changes nothing,
    // touchability included.
    if (!b) return;
    b->disabled = flag;
    if (auto* interactive = dynamic_cast<InteractiveObject*>(button.get())) interactive->setMouseEnabled(!flag);
    auto* clip = dynamic_cast<MovieClip*>(button.get());
    if (!clip) return;
    // Sets the frame directly, because the closures made in setupButton do nothing while the flag
    // is set.
    if (flag)
        safeGoLabel(clip, clip->frameOfLabel("disabled") ? "disabled" : "normal");
    else
        safeGoLabel(clip, "normal");
}

std::vector<DisplayObjectPtr> ButtonHelper::activeButtons() {
    std::vector<DisplayObjectPtr> out;
    for (const auto& w : buttonHelperState().active)
        if (auto o = w.lock()) out.push_back(std::move(o));
    return out;
}

bool ButtonHelper::hasHandlers(const DisplayObject* hitObject) {
    return liveEntry(buttonHelperState().handlers, hitObject) != nullptr;
}

bool ButtonHelper::initStage() { return buttonHelperState().initStage; }

void ButtonHelper::resetInstance() {
    auto& s = buttonHelperState();
    s.stageRelease.disconnect();
    // The entries are moved out and end with this local, after the state has been replaced, so
    // their disconnects meet an empty table.
    std::map<const DisplayObject*, Entry> handlers = std::move(s.handlers);
    s = ButtonHelperState{};
}

}  // namespace qx
