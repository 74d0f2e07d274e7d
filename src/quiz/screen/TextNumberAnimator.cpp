/*
 * Drives a whole number in a text field by making the animator the target of its own tween. The
 * tween reads the start through getTweenProperty, writes each step through setTweenProperty and
 * has draw put the result on screen. Tweened and immediate counts both end in finished, which
 * draws before it runs the callback. Static initialization also registers this counting with
 * CoinsHeader.
 */
#include "quiz/screen/TextNumberAnimator.h"

#include <string>

#include "core/async/TriggerFuture.h"
#include "platform/display/TextField.h"
#include "ui/CoinsHeader.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

const bool countUpInstalled [[maybe_unused]] = (TextNumberAnimator::installAsCountUp(), true);

}  // namespace

void TextNumberAnimator::installAsCountUp() {
    CoinsHeader::setCountUpFactory([](const std::shared_ptr<TextField>& field, int from, int to, double seconds) {
        auto done = std::make_shared<TriggerFuture>();
        auto animator = TextNumberAnimator::create(field, from, [done] { done->complete(); }, true);
        animator->animateTo(to, seconds);
        // The tween gets only a weak pointer to the animator, so the returned pair carries the
        // shared pointer that keeps the count alive.
        return CoinsHeader::CountUp{done, animator};
    });
}

std::shared_ptr<TextNumberAnimator> TextNumberAnimator::create(std::shared_ptr<TextField> textfield, int startValue,
                                                               std::function<void()> callback, bool formatText) {
    return std::make_shared<TextNumberAnimator>(std::move(textfield), startValue, std::move(callback), formatText);
}

TextNumberAnimator::TextNumberAnimator(std::shared_ptr<TextField> textfield, int startValue,
                                       std::function<void()> callback, bool formatText)
    : _textfield(std::move(textfield)),
      _value(startValue),
      _exact(startValue),
      _callback(std::move(callback)),
      _formatText(formatText) {
    draw();
}

// The tween's callbacks capture a bare this, so the tween must not outlive the object.
TextNumberAnimator::~TextNumberAnimator() { _tween.kill(); }

void TextNumberAnimator::animateTo(int destinationValue, double seconds) {
    _tween.kill();
    if (seconds <= 0) {
        _exact = destinationValue;
        _value = destinationValue;
        finished();
        return;
    }
    // weak_from_this is empty unless a shared_ptr owns the object, so an animator built on the
    // stack would hand the tween no target.
    _tween = Tween::to(weak_from_this(), seconds, {{"value", static_cast<double>(destinationValue)}},
                       {.ease = "linear", .onUpdate = [this] { draw(); }, .onComplete = [this] { finished(); }});
}

void TextNumberAnimator::finishNow() { _tween.jumpToEnd(); }

bool TextNumberAnimator::getTweenProperty(std::string_view name, double& value) const {
    if (name != "value") return false;
    value = _exact;
    return true;
}

bool TextNumberAnimator::setTweenProperty(std::string_view name, double value) {
    if (name != "value") return false;
    // The fraction is kept beside the shown number: at 7.6 the field reads 7, yet a new count
    // started then goes on from 7.6.
    _exact = value;
    _value = static_cast<int>(value);  // truncates toward zero
    return true;
}

void TextNumberAnimator::draw() {
    if (!_textfield) return;
    _textfield->setText(_formatText ? UIUtils::getFormattedNumber(_value) : std::to_string(_value));
}

void TextNumberAnimator::finished() {
    draw();
    if (_callback) {
        auto callback = _callback;  // may replace or destroy this animator's callback
        callback();
    }
}

}  // namespace qx
