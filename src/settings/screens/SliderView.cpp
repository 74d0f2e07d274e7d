/*
 * Turns taps and swipes on the switch clip into one toggle per gesture. A press on the clip sets
 * _pressedHere, which lets the stage's swipe listener tell this switch's swipes from others.
 * onTap() marks the press as used, so a swipe that follows the tap does not flip the value back.
 * toggle() starts the animation, changes the value and then calls back.
 */
#include "settings/screens/SliderView.h"

#include <utility>

#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TransformGestureEvent.h"
#include "ui/UIUtils.h"

namespace qx {

SliderView::SliderView(std::shared_ptr<MovieClip> clip, SettingsValuePtr value, ToggleCallback onToggle)
    : _clip(std::move(clip)), _value(std::move(value)), _onToggle(std::move(onToggle)) {
    if (!_clip || !_value) return;
    _clip->gotoAndStop(_value->getValue() ? ON : OFF);
    // With the children out of the way the clip itself is the event target, which the stage
    // listener below compares with.
    _clip->setMouseChildren(false);
    _clip->setButtonMode(true);
    _clip->addEventListener(MouseEvent::MOUSE_DOWN, [this] {
        _pressedHere = true;
        _tappedThisPress = false;
    }, _life);
    _clip->addEventListener(MouseEvent::CLICK, [this] { onTap(); }, _life);
    if (const std::shared_ptr<Stage> stage = UIUtils::stage()) {
        stage->setGestureMode(true);
        // A press anywhere else forgets the last press on the switch.
        stage->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event& event) {
            if (event.target() != _clip.get()) _pressedHere = false;
        }, _life);
        stage->addEventListener(TransformGestureEvent::GESTURE_SWIPE, [this](Event& event) {
            if (!_pressedHere) return;
            _pressedHere = false;
            event.stopImmediatePropagation();
            onSwipe();
        }, _life, false, SWIPE_PRIORITY);
    }
}

SliderView::~SliderView() { cleanUp(); }

void SliderView::setValue(bool value) {
    if (!_value) return;
    _value->setValue(value);
    if (!_clip) return;
    // A running animation would otherwise go on and move the clip off this frame.
    Tween::killTweensOf(_clip);
    _clip->gotoAndStop(value ? ON : OFF);
}

void SliderView::cleanUp() {
    _life.end();
    _unblock.kill();
    if (_clip) Tween::killTweensOf(_clip);
}

void SliderView::onTap() {
    if (_pressedHere) _tappedThisPress = true;
    if (_blocked) return;
    toggle();
}

void SliderView::onSwipe() {
    // A swipe that ended on the switch has already flipped it through its tap.
    const bool alreadyToggled = _tappedThisPress;
    _tappedThisPress = false;
    if (!_blocked && !alreadyToggled) toggle();
    // Blocks even when nothing was toggled here, to refuse a tap that comes after the swipe. A
    // second swipe 0.3 seconds after the first moves the end of the block to 0.8 seconds.
    _blocked = true;
    _unblock.kill();
    _unblock = Tween::delayedCall(SWIPE_BLOCK_DURATION, [this] { _blocked = false; }, {.owner = _life.guard()});
}

void SliderView::toggle() {
    if (!_value || !_clip) return;
    Tween::killTweensOf(_clip);
    // The frame is chosen from the old value, so this has to come before toggleValue().
    Tween::to(_clip, TOGGLE_DURATION, {{"frameLabel", _value->getValue() ? OFF : ON}});
    _value->toggleValue();
    if (_onToggle) _onToggle(*_value, *this);
}

}  // namespace qx
