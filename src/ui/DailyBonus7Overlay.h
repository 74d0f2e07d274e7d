#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "dailyBonus/DailyBonusItem.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "ui/IDestroyable.h"

namespace qx {

// The base of the daily bonus screen's big-reward overlays. It holds the card being claimed and
// its art clip, drawn centred on its origin on the design canvas with the background as first
// child. The overlay sits at the origin of the screen's design container (scaled by the scale
// ratio); the clip stands in the middle of the canvas and the background is stretched to cover
// the stage. collapse flies the clip onto the card's clip and ends with the done function.
class DailyBonus7Overlay : public Sprite, public IDestroyable {
public:
    // Where collapse puts the clip relative to its target, in design units.
    static constexpr double COLLAPSE_OFFSET_X = 320;
    static constexpr double COLLAPSE_OFFSET_Y = 570;
    // The offset of badges, VIP minutes, gold rush and the offers.
    static constexpr double COLLAPSE_OFFSET_Y_SMALL = 560;
    // Added to the vertical offset on a tablet in portrait.
    static constexpr double TABLET_PORTRAIT_EXTRA_Y = 125;
    static constexpr double COLLAPSE_TIME = 1;
    static constexpr double FADE_IN_TIME = 0.5;
    // The reveal of the amount and the description, in seconds from construction.
    static constexpr double AMOUNT_REVEAL_AT = 1.0;
    static constexpr double AMOUNT_SHRINK_AT = 1.3;
    static constexpr double AMOUNT_GROWTH = 1.2;
    static constexpr double DESCRIPTION_REVEAL_AT = 2.0;
    // The clips are drawn on the design canvas.
    static constexpr double DESIGN_WIDTH = 640;
    static constexpr double DESIGN_HEIGHT = 1136;

    // Writes a card's title into a field, fitted and centred (the daily bonus's texts sit above
    // this layer, so the kinds hand it in).
    using TitleWriter = std::function<void(const std::shared_ptr<TextField>&, DailyBonusItem&)>;

    // Lays the clip out and writes the base texts (setupText).
    DailyBonus7Overlay(DailyBonusItemPtr card, MovieClipPtr clip, TitleWriter titleWriter = {});
    ~DailyBonus7Overlay() override;

    const DisplayObjectPtr& bg() const { return _bg; }
    // Puts the clip's origin in the middle of the canvas (half the background's size as drawn).
    virtual void positionClip();
    const MovieClipPtr& clip() const { return _clip; }
    const DailyBonusItemPtr& card() const { return _card; }
    // Hides the description as the screen's counter starts.
    virtual void hideStuffForAnimation();
    // After a trade: runs fn.
    virtual void showTradeAnimation(const std::function<void()>& fn);
    // Keeps done and flies the clip onto the target; without a target nothing moves and done
    // never runs. done runs once, when the flight ends.
    virtual void collapse(std::function<void()> done, const DisplayObjectPtr& target = nullptr);
    // Succeeds when the overlay is ready for the counter (at once here).
    virtual FuturePtr prepareForCoinsAnimation();
    // Runs the done function once, then takes the clip off.
    virtual void onDone();
    virtual void setupText();
    // The clip's `animation`, where the flying reward icons start.
    virtual DisplayObjectPtr getIcon() const;
    // Writes the amount again after the card's reward was doubled.
    virtual void updateAmount();
    // For an overlay dropped without a collapse: ends its tweens, frame scripts and listeners
    // and takes the clip off; nothing of it runs afterwards.
    void destroy() override;
    bool destroyed() const { return _destroyed; }

protected:
    // For subclasses that write their own texts: they call setupText from their constructor.
    struct WithoutText {};
    DailyBonus7Overlay(DailyBonusItemPtr card, MovieClipPtr clip, WithoutText, TitleWriter titleWriter = {});

    // The art's parts by name or dotted path, under the parts' container.
    std::shared_ptr<TextField> field(const char* path) const;
    DisplayObjectPtr part(const char* path) const;
    // The container of the named parts: the clip, unless a kind moved them into one of its own.
    DisplayObjectContainerPtr partsRoot() const;
    MovieClipPtr animation() const;
    // Writes a translated text into a field, fitted; nothing for a missing field.
    static void setKey(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {});
    // Writes the card's title into rewardAmountText.
    void writeAmountTitle();
    // Writes the reward's amount in plain digits into rewardAmountText.
    void writeAmountDigits();
    // The reveal of rewardAmountText and description (each only when the art has it).
    void reveal();
    void hideParts(std::initializer_list<const char*> names);
    // The art stops once it reaches its last frame.
    void stopOnLastFrame();
    // The clip's place on the target, in the overlay's parent units, with the vertical offset
    // (plus the tablet term when asked).
    void moveOnto(const DisplayObjectPtr& target, double offsetY, bool tabletTerm = true);
    // The usual collapse: animation shown at collapseFrame (when given), done kept, the art
    // stopping on its last frame; with a target the parts hidden, the art played from
    // "collapse", animation stopped at "collapse" and the flight at that offset.
    void collapseWith(std::function<void()> done, const DisplayObjectPtr& target, std::initializer_list<const char*> hidden,
                      double offsetY, const std::optional<std::string>& collapseFrame = std::nullopt);
    // Whether the stage is a tablet's in portrait.
    static bool tabletPortrait();

    DailyBonusItemPtr _card;
    MovieClipPtr _clip;
    DisplayObjectPtr _bg;
    DisplayObjectContainerPtr _parts;
    TitleWriter _titleWriter;
    std::function<void()> _done;
    Tween _move;
    Lifetime _life;
    bool _destroyed = false;

private:
    void layout();
};

}  // namespace qx
