#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/tween/ITweenTarget.h"
#include "platform/tween/Tween.h"

namespace qx {

class TextField;

// Counts a whole number shown in a text field up or down. Each update truncates toward zero
// and rewrites the text (plain digits, or the grouped format with formatText).
class TextNumberAnimator : public ITweenTarget, public std::enable_shared_from_this<TextNumberAnimator> {
public:
    static std::shared_ptr<TextNumberAnimator> create(std::shared_ptr<TextField> textfield, int startValue,
                                                      std::function<void()> callback = {}, bool formatText = false);
    TextNumberAnimator(std::shared_ptr<TextField> textfield, int startValue, std::function<void()> callback = {},
                       bool formatText = false);
    ~TextNumberAnimator() override;
    // Makes the balance headers count their number up with this animator (done at start-up).
    static void installAsCountUp();
    TextNumberAnimator(const TextNumberAnimator&) = delete;
    TextNumberAnimator& operator=(const TextNumberAnimator&) = delete;

    // Counts linearly to destinationValue over seconds (at once for 0), replacing a running
    // count; the callback runs at the end.
    void animateTo(int destinationValue, double seconds);
    // Ends the running count at once: the final value is written and the callback runs.
    void finishNow();

    int value() const { return _value; }
    const std::shared_ptr<TextField>& textfield() const { return _textfield; }

    bool getTweenProperty(std::string_view name, double& value) const override;
    bool setTweenProperty(std::string_view name, double value) override;

private:
    void draw();
    void finished();

    std::shared_ptr<TextField> _textfield;
    int _value = 0;
    double _exact = 0;
    std::function<void()> _callback;
    bool _formatText = false;
    Tween _tween;
};

}  // namespace qx
