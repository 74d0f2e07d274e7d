#pragma once

#include <memory>

#include "platform/Loop.h"
#include "platform/display/TextField.h"
#include "ui/navigation/InterstitialScreen.h"

namespace qx {

// The paid-ad slot between games: asks the ad manager to show an interstitial ad and holds a
// loading text on the interstitial background until the ad is over (or cannot show); after
// REQUEST_TIME_OUT the close button lets the player leave. The flow is signalled once.
class AdInterstitial final : public InterstitialScreen {
public:
    static constexpr TimeMs REQUEST_TIME_OUT = 5000;

    explicit AdInterstitial(Value interstitial = {});
    ~AdInterstitial() override;

    // Back into the game flow (once).
    void closeInterstitial();

    const std::shared_ptr<TextField>& loadingLabel() const { return _loadingLabel; }
    const MovieClipPtr& closeButton() const { return _closeButton; }

protected:
    void onAddedToStage() override;
    void onOrientationChanged() override;
    void removedFromStage() override;
    void displayTheCloseButton() override;
    void hideTheCloseButton() override;
    void onClose() override;

private:
    void centreLabel();

    std::shared_ptr<TextField> _loadingLabel;
    Timer _requestTimeout;
    bool _setUp = false;
    bool _closed = false;
};

}  // namespace qx
