#pragma once

#include <functional>
#include <string>

#include "core/value/Value.h"
#include "platform/Loop.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "ui/navigation/InterstitialScreen.h"

namespace qx {

class IPackSaleController;
class IShopController;

// The full-screen announcement of a running coin sale ("packSale"): the sale's title, its
// saving badge in the sale colour, a countdown to the sale's end and a button to the coin shop.
// No close button for the first 1500 ms (the back key does nothing until then). The ticket,
// power-up and playlist announcements are this screen with another kind.
class PackSaleInterstitial : public InterstitialScreen {
public:
    // What one kind of sale announcement shows and opens.
    struct Kind {
        const char* id;
        const char* contentLinkage;
        const char* trackingRef;
        int (IPackSaleController::*percentage)() const;
        void (*openShop)(IShopController&, const std::string& source);
    };

    static const Kind COINS;
    static constexpr TimeMs CLOSE_DELAY_MS = 1500;
    // The frame index of savingAnimation at which the badge is written.
    static constexpr int BADGE_FRAME_INDEX = 70;
    // The badge's texts stay inside its ring.
    static constexpr double BADGE_TEXT_RADIUS = 62;

    explicit PackSaleInterstitial(Value interstitial = {});
    ~PackSaleInterstitial() override;

    // The content clip; null before the screen first arrives on the stage.
    const MovieClipPtr& content() const { return _content; }

protected:
    PackSaleInterstitial(Value interstitial, const Kind& kind);

    void onAddedToStage() override;
    void onOrientationChanged() override;
    void removedFromStage() override;
    // Home without refreshing the player's data.
    void onClose() override;

    // Tints savings.background and writes the percentage into savings.percentage.
    virtual void writeBadge();
    // The sale percentage of this kind.
    int percentage() const;
    std::string contentName() const { return _kind.contentLinkage; }

private:
    void buildContent();
    void centreContent();
    void writeCountdown();
    void onShop();

    const Kind& _kind;
    MovieClipPtr _content;
    std::shared_ptr<TextField> _countdownField;
    Timer _countdownTimer;
    Timer _closeTimer;
    bool _left = false;
};

}  // namespace qx
