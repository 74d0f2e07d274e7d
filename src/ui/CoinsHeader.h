#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "core/async/FutureTimer.h"
#include "core/async/TriggerFuture.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "ui/ISingleItemAnimation.h"
#include "ui/popups/IPopupHeader.h"

namespace qx {

class TextField;

// The balance header that popups show at the top of the screen, and the base of the other
// balance headers: a clip of the purchase-header art with a counter that follows the balance
// (autoUpdate) or keeps its start value, and the purchase fly-in that ends in a count-up.
// Made through create, which builds the clip with the class's own operations.
class CoinsHeader : public IPopupHeader, public std::enable_shared_from_this<CoinsHeader> {
public:
    // The art of every balance header: its first child has a frame per kind.
    static constexpr const char* ART = "PurchaseHeaderWrapper";
    static constexpr double COUNT_UP_SECONDS = 1;
    static constexpr TimeMs PLAY_DELAY_MS = 150;
    // The target's height without an icon, in stage pixels.
    static constexpr double DEFAULT_TARGET_TOP = 30;

    // A running count-up: its end, and what keeps it running.
    struct CountUp {
        FuturePtr done;
        std::shared_ptr<void> animation;
    };
    // Counts a field from one whole number to another over seconds (formatted, linear).
    using CountUpFactory =
        std::function<CountUp(const std::shared_ptr<TextField>& field, int from, int to, double seconds)>;
    // Makes a fly-in (the coins': installed by the animations' folder).
    using AnimationFactory = std::function<std::shared_ptr<ISingleItemAnimation>()>;
    // Installed once for the process; without one the count ends at once on the final value and
    // no coins fly.
    static void setCountUpFactory(CountUpFactory factory);
    static void setCoinAnimationFactory(AnimationFactory factory);
    // Counts the field from one value to another with the installed count-up; completes at
    // the end (at once, on the final value, without one). The header's own count-up and the
    // other counters of the shop use it.
    static CountUp countUp(const std::shared_ptr<TextField>& field, int from, int to, double seconds);

    // A header of class T, built.
    template <class T = CoinsHeader, class... Args>
    static std::shared_ptr<T> create(Args&&... args) {
        auto header = std::make_shared<T>(std::forward<Args>(args)...);
        static_cast<CoinsHeader&>(*header).build();
        return header;
    }

    explicit CoinsHeader(bool autoUpdate = true, int startValue = -1);
    ~CoinsHeader() override;
    CoinsHeader(const CoinsHeader&) = delete;
    CoinsHeader& operator=(const CoinsHeader&) = delete;

    // The counter's text field (none without a clip).
    virtual std::shared_ptr<TextField> textField() const;
    // The header clip.
    std::shared_ptr<DisplayObject> clip() const override { return _clip; }
    // The counter's icon, the target of the fly-in (none without a clip).
    virtual DisplayObjectPtr icon() const;
    // Takes the clip off its parent and releases the field from its balance manager.
    void dispose() override;
    // A new fly-in of this header's items.
    virtual std::shared_ptr<ISingleItemAnimation> getAnimation();

    // Flies the items from the middle of the stage into the icon, then counts up; completes
    // when the count-up ends. A call before an earlier sequence ended lets that fly-in finish
    // without its count-up and completes its future together with the new one.
    virtual FuturePtr playAnimation(const std::shared_ptr<DisplayObjectContainer>& animParent);
    // Counts the field from the start value to the current balance in one second.
    virtual FuturePtr doNumberAnimation();
    // Shows the header alone as the current popup with the overlay, plays the fly-in and
    // removes the popup after the count-up; the header itself stays undisposed.
    virtual FuturePtr showAsPopup();

    int startValue() const { return _startingValue; }
    bool autoUpdate() const { return _autoUpdate; }

protected:
    // Runs the construction steps (create calls it).
    virtual void build();
    // Takes a new header clip from the art at this kind's frame.
    virtual void setupClip();
    // The current balance.
    virtual int getUpdatedValue() const;
    // Makes the field follow the balance.
    virtual void setupAutoUpdate();
    // A new header clip of the art, stopped at the label (the first frame without it).
    static MovieClipPtr headerClipAt(const char* label);
    // Writes a number, formatted, fitted and centred, into the field.
    static void showNumber(const std::shared_ptr<TextField>& field, int value);

    MovieClipPtr _clip;
    bool _autoUpdate;
    int _startingValue;

private:
    CountUp _textAnimator;
    std::shared_ptr<TriggerFuture> _future;
    std::shared_ptr<ISingleItemAnimation> _animation;
    FutureTimerPtr _delay;
    // Ends with the header; _sequence ends with each new fly-in.
    Lifetime _life;
    Lifetime _sequence;
};

}  // namespace qx
