#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/tween/ITweenTarget.h"
#include "platform/tween/Tween.h"

namespace qx {

class TextField;

// A whole number counted in a text field; from 1000 on it is written at text size 12.
class PercentageAnimator : public ITweenTarget, public std::enable_shared_from_this<PercentageAnimator> {
public:
    static constexpr int LARGE_VALUE = 1000;
    static constexpr int LARGE_VALUE_TEXT_SIZE = 12;

    // Stores the field and the start value and draws it.
    static std::shared_ptr<PercentageAnimator> create(std::shared_ptr<TextField> textfield, std::int32_t value);
    PercentageAnimator(std::shared_ptr<TextField> textfield, std::int32_t value);
    ~PercentageAnimator() override;

    // Counts to value over seconds (at once for 0), replacing a running count.
    void animateTo(std::int32_t value, double seconds);
    // Stops counting and lets go of the field.
    void clean();

    std::int32_t value() const { return _value; }
    const std::shared_ptr<TextField>& textfield() const { return _textfield; }

    bool getTweenProperty(std::string_view name, double& value) const override;
    bool setTweenProperty(std::string_view name, double value) override;

private:
    void draw();

    std::shared_ptr<TextField> _textfield;
    std::int32_t _value = 0;
    Tween _tween;
};

}  // namespace qx
