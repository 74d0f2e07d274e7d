#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/Lifetime.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextFormat.h"
#include "platform/tween/Tween.h"

namespace qx {

class TextField;

// Draws an answer button in one of its five states (text colour, opacity and its progress
// fill), feeds the fill with a hold's progress and sets the button's text. A button clip has
// its background as first child (the fill's reference rectangle), a text field "text" and a
// filled shape "progressBackground" over the background.
class AnswerButtonPresenter {
public:
    using ButtonPtr = std::shared_ptr<DisplayObjectContainer>;

    static constexpr int BUTTON_STATE_INIT = 0;
    static constexpr int BUTTON_STATE_RIGHT = 1;
    static constexpr int BUTTON_STATE_WRONG = 2;
    static constexpr int BUTTON_STATE_OTHER_ANSWER = 3;
    static constexpr int BUTTON_STATE_DONE = 4;

    static constexpr std::uint32_t TEXT_COLOR_NORMAL = 0x1672BA;
    static constexpr std::uint32_t TEXT_COLOR_RIGHT = 0x19CD87;
    static constexpr std::uint32_t TEXT_COLOR_WRONG = 0xED4854;
    // The opacity of a button that is out of play.
    static constexpr double DIMMED_ALPHA = 0.1;
    // The right answer's fill: hidden at once, then fades in after the delay over the duration (s).
    static constexpr double FILL_FADE_DELAY = 0.5;
    static constexpr double FILL_FADE_DURATION = 8;
    // The text's top in button coordinates for one line and for more.
    static constexpr double TEXT_Y_ONE_LINE = 40;
    static constexpr double TEXT_Y_MORE_LINES = 21;

    AnswerButtonPresenter() = default;
    AnswerButtonPresenter(const AnswerButtonPresenter&) = delete;
    AnswerButtonPresenter& operator=(const AnswerButtonPresenter&) = delete;

    // Records the state on the button and applies its look; INIT on a button in OTHER_ANSWER
    // only records INIT (the button stays dimmed with its fill hidden).
    void renderForState(const ButtonPtr& button, int state);
    // The state recorded for the button; none before its first rendering.
    std::optional<int> stateOf(const DisplayObject* button) const;
    // Shows the fill over the background's full height and percent (0..1) of its width,
    // aligned on the right edge.
    void updateButtonProgress(const ButtonPtr& button, double percent);
    // Hides the fill at once, then fades it in linearly from 0.5 s on over 8 s.
    void fadeInButtonProgress(const ButtonPtr& button);
    // Stops the fade started last where it stands; nothing when there is none.
    void stopFadingButtonProgress();
    // Sets the field's text centred, through the font fallback, on the embedded fonts and the
    // first field's format, and puts its top at y 40 for one line, 21 for more.
    void displayText(const std::shared_ptr<TextField>& field, std::string_view text);
    // Drops the cached text format.
    void cleanUp();

private:
    struct Recorded {
        std::weak_ptr<const DisplayObject> button;
        int state = BUTTON_STATE_INIT;
    };

    void applyState(const ButtonPtr& button, int state);

    std::map<const DisplayObject*, Recorded> _states;
    std::optional<TextFormat> _defaultFormat;
    Tween _fade;
    Lifetime _life;
};

}  // namespace qx
