/*
 * Switches the button's frame on its own mouse events and keeps a shared weak list of the buttons
 * on the stage. A single stage listener rests every listed button on mouse-up, so one pressed and
 * let go elsewhere does not stay on "clicked".
 */
#include "ui/helpers/Button.h"

#include <algorithm>

#include "platform/InstanceResets.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace qx {

namespace {

struct ButtonState {
    std::vector<std::weak_ptr<Button>> active;
    bool initStage = false;
    ScopedConnection stageRelease;
};

ButtonState& state() {
    static ButtonState s;
    return s;
}

const InstanceResets::Registration buttonResetRegistration(InstanceResets::Game, &Button::resetInstance);

// Also clears out entries whose button has died.
void drop(const Button* button) {
    std::erase_if(state().active, [button](const std::weak_ptr<Button>& w) {
        auto b = w.lock();
        return !b || b.get() == button;
    });
}

}  // namespace

Button::Button() {
    // Listeners on itself end with it.
    addEventListener(MouseEvent::MOUSE_OUT, [this] { rest(); });
    addEventListener(MouseEvent::MOUSE_UP, [this] { rest(); });
    addEventListener(MouseEvent::MOUSE_DOWN, [this] { pressed(); });
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { arrived(); });
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this] { drop(this); });
    stop();
}

void Button::arrived() {
    auto self = std::dynamic_pointer_cast<Button>(sharedSelf());
    if (!self) return;
    // Taken off before it is added, so a repeated arrival still leaves the button listed once.
    drop(this);
    state().active.push_back(self);
    // The first button to reach a stage installs the listener; initStage then stays true, even
    // with no buttons left, until resetInstance().
    if (!state().initStage && stage()) {
        state().stageRelease = stage()->addEventListener(MouseEvent::MOUSE_UP, [] {
            for (const auto& b : activeButtons()) b->rest();
        });
        state().initStage = true;
    }
}

void Button::rest() {
    // A disabled button keeps its frame, also when the stage-wide release reaches it.
    if (!_disabled) gotoAndStop(std::string_view("normal"));
}

void Button::pressed() {
    if (!_disabled) gotoAndStop(std::string_view("clicked"));
}

void Button::setDisabled(bool flag) {
    _disabled = flag;
    setMouseEnabled(!flag);
    if (flag)
        gotoAndStop(std::string_view(frameOfLabel("disabled") ? "disabled" : "normal"));
    else
        gotoAndStop(std::string_view("normal"));
}

std::shared_ptr<MovieClip> Button::flagMc() const { return std::dynamic_pointer_cast<MovieClip>(getChildByName("flagMc")); }

std::shared_ptr<TextField> Button::txt() const { return std::dynamic_pointer_cast<TextField>(getChildByName("txt")); }

// Returns strong references, so the buttons in the result stay alive while a caller loops over it,
// whatever happens to the list.
std::vector<std::shared_ptr<Button>> Button::activeButtons() {
    std::vector<std::shared_ptr<Button>> out;
    for (const auto& w : state().active)
        if (auto b = w.lock()) out.push_back(std::move(b));
    return out;
}

void Button::resetInstance() {
    state().stageRelease.disconnect();
    state() = ButtonState{};
}

}  // namespace qx
