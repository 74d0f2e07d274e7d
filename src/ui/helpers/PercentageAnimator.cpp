/*
 * Writes an integer into a text field and can count it to a new value with a tween. The object is
 * its own tween target: the tween reads and writes the number through the property named "value",
 * and onUpdate redraws the text after it.
 */
#include "ui/helpers/PercentageAnimator.h"

#include <string>

#include "platform/display/TextField.h"
#include "ui/UIUtils.h"

namespace qx {

std::shared_ptr<PercentageAnimator> PercentageAnimator::create(std::shared_ptr<TextField> textfield,
                                                               std::int32_t value) {
    return std::make_shared<PercentageAnimator>(std::move(textfield), value);
}

PercentageAnimator::PercentageAnimator(std::shared_ptr<TextField> textfield, std::int32_t value)
    : _textfield(std::move(textfield)), _value(value) {
    draw();
}

PercentageAnimator::~PercentageAnimator() { _tween.kill(); }

void PercentageAnimator::animateTo(std::int32_t value, double seconds) {
    _tween.kill();
    if (seconds <= 0) {
        _value = value;
        draw();
        return;
    }
    // weak_from_this() yields a usable target only when a shared_ptr owns the object, as create()
    // arranges.
    _tween = Tween::to(weak_from_this(), seconds, {{"value", static_cast<double>(value)}},
                       {.ease = "linear", .onUpdate = [this] { draw(); }});
}

void PercentageAnimator::clean() {
    _tween.kill();
    _textfield.reset();
}

bool PercentageAnimator::getTweenProperty(std::string_view name, double& value) const {
    if (name != "value") return false;
    value = _value;
    return true;
}

bool PercentageAnimator::setTweenProperty(std::string_view name, double value) {
    if (name != "value") return false;
    // The cast drops the fraction, so 41.9 on the way from 0 to 50 is drawn as 41.
    _value = static_cast<std::int32_t>(value);
    return true;
}

void PercentageAnimator::draw() {
    if (!_textfield) return;
    _textfield->setText(std::to_string(_value));
    // At 999 the size is left as it stands; at 1000 it is set unless the default format already
    // has it.
    if (_value >= LARGE_VALUE && _textfield->defaultTextFormat().size.value_or(0) != LARGE_VALUE_TEXT_SIZE) {
        UIUtils::setTextSize(*_textfield, LARGE_VALUE_TEXT_SIZE);
    }
}

}  // namespace qx
