#pragma once

#include <memory>
#include <string>

#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "platform/Loop.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "shop/currency/GlobalPack.h"
#include "ui/navigation/InterstitialScreen.h"

namespace qx {

class TextNumberAnimator;
class ThreeItemPackAnimation;

// The full-screen offer of the running bundle: its counts, a countdown on the server clock and
// the buy button with the bundle's price against the value of what it holds. A purchase plays
// the reward burst into a balance header, counts the three balances up, thanks the player and
// goes home; any failure shows one error popup, then goes home.
class GlobalPackInterstitial : public InterstitialScreen {
public:
    static constexpr TimeMs DISCOUNT_ANIMATION_DURATION = 1500;
    static constexpr TimeMs OFFER_TIMER_INTERVAL = 500;
    static constexpr TimeMs ANIMATION_DELAY = 150;
    static constexpr double THANK_YOU_DELAY = 0.25;
    // The offer clip's frame index at which the percentage is written.
    static constexpr int PERCENTAGE_FRAME_INDEX = 30;
    // The badge's texts stay inside its ring.
    static constexpr double BADGE_TEXT_RADIUS = 56;
    static constexpr const char* HEADER_LINKAGE = "PurchaseHeaderWrapper";
    static constexpr const char* HEADER_FRAME = "ticketsCoinsPowerUps";

    // The texts and percentage of a bundle id.
    struct BundleConfig {
        const char* contentLinkage;
        const char* titleKey;
        const char* descriptionKey;
        int percentage;
    };
    static const BundleConfig& configFor(const std::string& globalId);

    explicit GlobalPackInterstitial(Value interstitial = {});
    ~GlobalPackInterstitial() override;

    // The interstitial's id, "globalPack." and the bundle id.
    std::string getTrackingName() const override;

    // For tests and pictures.
    const MovieClipPtr& content() const { return _content; }
    const MovieClipPtr& header() const { return _header; }
    const std::shared_ptr<ThreeItemPackAnimation>& animation() const { return _animation; }
    // Settles when the screen is done (home follows).
    FuturePtr finished() const { return _finished; }

protected:
    void onAddedToStage() override;
    void onOrientationChanged() override;
    void removedFromStage() override;
    // Home without refreshing.
    void onClose() override;

private:
    void buildContent();
    void centreContent();
    void writeCountdown();
    void writePrices();
    // Lays the buy button's label and prices out for the label's length.
    void layOutBuyButton();
    void onBuy();
    void onPurchased();
    void playAnimation(const Point& tickets, const Point& powerups, const Point& coins);
    void onAnimationDone();
    void onFailure(const Value& error);
    void showErrorThenFinish();
    static void goHome();

    GlobalPackPtr _globalPack;
    MovieClipPtr _content;
    std::shared_ptr<TextField> _timeField;
    Timer _offerTimer;
    Timer _closeTimer;
    Timer _animationTimer;
    Tween _homeDelay;
    bool _hasStartedAnimation = false;
    bool _errorShown = false;
    MovieClipPtr _header;
    std::shared_ptr<TextField> _powerupText, _ticketText, _coinText;
    std::shared_ptr<ThreeItemPackAnimation> _animation;
    std::shared_ptr<TextNumberAnimator> _powerupTextAnimator, _ticketTextAnimator, _coinTextAnimator;
    int _startingPowerups = 0;
    int _startingTickets = 0;
    int _startingCoins = 0;
    std::shared_ptr<TriggerFuture> _finished = std::make_shared<TriggerFuture>();
};

}  // namespace qx
