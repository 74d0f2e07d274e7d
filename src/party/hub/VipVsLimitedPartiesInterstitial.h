#pragma once

#include "core/async/TriggerFuture.h"
#include "platform/display/MovieClip.h"
#include "ui/navigation/IVipUpsellScreen.h"
#include "ui/navigation/InterstitialScreen.h"

namespace qx {

// The VIP offer for VIP-only parties. No close button and no back key: its two buttons settle
// finish, completed when the player takes the offer and failed when the player declines.
class VipVsLimitedPartiesInterstitial : public InterstitialScreen, public IVipUpsellScreen {
public:
    static constexpr const char* LINKAGE_NAME = "InterstitialExclusiveParties";
    static constexpr const char* REFERENCE = "vipVsLimitedParties";

    explicit VipVsLimitedPartiesInterstitial(Value interstitial = {});
    ~VipVsLimitedPartiesInterstitial() override;

    FuturePtr finish() override { return _finish; }
    const MovieClipPtr& content() const { return _content; }

protected:
    void onAddedToStage() override;
    void onOrientationChanged() override;
    void onClose() override;

private:
    void buildContent();
    void placeContent();
    void decline();
    void accept();

    MovieClipPtr _content;
    TriggerFuturePtr _finish = std::make_shared<TriggerFuture>();
    // Ends the buttons' listeners at the close.
    Lifetime _buttons;
};

}  // namespace qx
