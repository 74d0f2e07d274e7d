#pragma once

#include <functional>
#include <memory>

#include "platform/Lifetime.h"
#include "platform/tween/Tween.h"
#include "settings/screens/SettingsValue.h"

namespace qx {

class MovieClip;

// The behaviour of one on/off switch clip (frames "On" and "Off"): a tap or a swipe on it flips
// its value with a short animation and reports the change; after a swipe every toggle is
// blocked for a moment, so that the swipe's own tap does not flip it back.
class SliderView {
public:
    // Frame labels of the switch clip.
    static constexpr const char* ON = "On";
    static constexpr const char* OFF = "Off";
    // Seconds of the animation to the new state.
    static constexpr double TOGGLE_DURATION = 0.2;
    // Seconds during which toggles are refused after a swipe.
    static constexpr double SWIPE_BLOCK_DURATION = 0.5;
    // Stage listeners of a swipe run in priority order: the switch's runs first.
    static constexpr int SWIPE_PRIORITY = 1000;

    // Called with the value and the switch after each change the player made.
    using ToggleCallback = std::function<void(SettingsValue&, SliderView&)>;

    SliderView(std::shared_ptr<MovieClip> clip, SettingsValuePtr value, ToggleCallback onToggle);
    ~SliderView();
    SliderView(const SliderView&) = delete;
    SliderView& operator=(const SliderView&) = delete;

    // Sets the value and shows its frame at once; the callback is not called.
    void setValue(bool value);
    // Stops listening to taps and swipes.
    void cleanUp();

    const std::shared_ptr<MovieClip>& clip() const { return _clip; }
    const SettingsValuePtr& value() const { return _value; }
    // Whether toggles are refused now (for a moment after a swipe).
    bool isBlocked() const { return _blocked; }

private:
    void onTap();
    void onSwipe();
    void toggle();

    std::shared_ptr<MovieClip> _clip;
    SettingsValuePtr _value;
    ToggleCallback _onToggle;
    bool _blocked = false;
    // The current press began on the clip; its tap has already toggled.
    bool _pressedHere = false;
    bool _tappedThisPress = false;
    Tween _unblock;
    Lifetime _life;
};

}  // namespace qx
