#pragma once

#include <functional>
#include <memory>

#include "core/async/Future.h"
#include "dailyBonus/DailyBonusItem.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"

namespace qx {

// The base of the daily bonus screen's big-reward overlays: the card being claimed and its
// clip, whose first child is the background, scaled to the screen, with the clip centred on
// it. collapse moves the clip onto the card's clip and ends with the done function.
class DailyBonus7Overlay : public Sprite {
public:
    // Where collapse puts the clip relative to its target, in design units.
    static constexpr double COLLAPSE_OFFSET_X = 320;
    static constexpr double COLLAPSE_OFFSET_Y = 570;
    // Added to the vertical offset on a tablet in portrait.
    static constexpr double TABLET_PORTRAIT_EXTRA_Y = 125;
    static constexpr double COLLAPSE_TIME = 1;
    static constexpr double FADE_IN_TIME = 0.5;
    // The clips are drawn on the design canvas.
    static constexpr double DESIGN_WIDTH = 640;
    static constexpr double DESIGN_HEIGHT = 1136;

    // Lays the clip out and writes its texts (setupText).
    DailyBonus7Overlay(DailyBonusItemPtr card, MovieClipPtr clip);
    ~DailyBonus7Overlay() override;

    const DisplayObjectPtr& bg() const { return _bg; }
    // Scales the clip by the scale ratio and centres it; the background covers the screen.
    virtual void positionClip();
    const MovieClipPtr& clip() const { return _clip; }
    const DailyBonusItemPtr& card() const { return _card; }
    // Hides the description (before a trade animation).
    virtual void hideStuffForAnimation();
    // Runs fn.
    virtual void showTradeAnimation(const std::function<void()>& fn);
    // Keeps done and moves the clip onto the target clip (nothing moves without one); done
    // runs once, at the end.
    virtual void collapse(std::function<void()> done, const DisplayObjectPtr& target = nullptr);
    virtual FuturePtr prepareForCoinsAnimation();
    // Runs the done function once, then takes the clip off.
    virtual void onDone();
    virtual void setupText();
    // The clip's `animation`.
    virtual DisplayObjectPtr getIcon() const;
    // Writes the amount again after the card's reward changed.
    virtual void updateAmount() {}

protected:
    // For subclasses that write their own texts: they call setupText from their constructor.
    struct WithoutText {};
    DailyBonus7Overlay(DailyBonusItemPtr card, MovieClipPtr clip, WithoutText);

    std::shared_ptr<TextField> field(const char* path) const;
    // The clip's place on the target, in the overlay's parent units, with the vertical offset.
    void moveOnto(const DisplayObjectPtr& target, double offsetY);

    DailyBonusItemPtr _card;
    MovieClipPtr _clip;
    DisplayObjectPtr _bg;
    std::function<void()> _done;
    Tween _move;
    Lifetime _life;

private:
    void layout();
};

}  // namespace qx
