#pragma once

#include <memory>
#include <string>

#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "ui/navigation/IVipUpsellScreen.h"
#include "ui/navigation/InterstitialScreen.h"

namespace qx {

// One argument for the free VIP month and two buttons: "TRY_ONE_MONTH_FREE_VIP" closes the
// interstitial, opens the VIP tab and completes finish; "NO_THANKS" declines in the subclass's
// way and fails it. No close button; the back key stays inert. The close step clears the screen
// without navigating.
class VipOfferInterstitialBase : public InterstitialScreen, public IVipUpsellScreen {
public:
    static constexpr const char* REPLAY_LABEL = "replay";
    // The clip's origin, in design units from its left edge (the clip is twice as wide), and
    // from the top of the design canvas.
    static constexpr double ORIGIN_X = 390;
    static constexpr double ORIGIN_Y = 382;

    VipOfferInterstitialBase(Value interstitial, std::string displayClass, std::string titleKey, std::string descriptionKey);
    ~VipOfferInterstitialBase() override;

    FuturePtr finish() override { return _finish; }
    // The offer's clip; null before the screen arrives and after the close step.
    const MovieClipPtr& content() const { return _content; }

protected:
    void onAddedToStage() override;
    void onOrientationChanged() override;
    void onClose() override;
    // The values of the title's placeholders.
    virtual Value titleValues() const { return {}; }
    virtual void onNoThanks() = 0;
    // The promotion action of the record's id with the id as reference.
    void trackOffer(const std::string& action);
    std::string recordId() const { return interstitialId().value_or(""); }

    std::shared_ptr<TriggerFuture> _finish = std::make_shared<TriggerFuture>();

private:
    void placeContent();
    void onTryVIP();

    std::string _displayClass;
    std::string _titleKey;
    std::string _descriptionKey;
    MovieClipPtr _content;
    // Ends the buttons' listeners at the close step.
    Lifetime _buttons;
};

}  // namespace qx
