#pragma once

#include <string>

#include "core/async/TriggerFuture.h"
#include "platform/Connection.h"
#include "platform/display/MovieClip.h"
#include "shop/currency/PowerupOffer.h"
#include "ui/navigation/IFinishedView.h"
#include "ui/popups/BasePopup.h"

namespace qx {

// What the two power-up refill popups share: the offer, the one tap on `button` that buys it
// through the shop economy under the loading overlay, and `finished`, which completes when the
// refill was obtained, fails with the purchase's error when it failed, and fails with
// USER_CANCELED when the popup leaves the screen before its button was tapped.
class PowerupOfferPopUp : public BasePopup, public IFinishedView {
public:
    static constexpr const char* USER_CANCELED = "user canceled";

    FuturePtr finished() override { return _finished; }
    const PowerupOfferPtr& offer() const { return _offer; }
    const MovieClipPtr& clip() const { return _clip; }

    // The offer a show-method argument carries: the offer itself, or its server object.
    static PowerupOfferPtr offerOf(const Value& pack);

protected:
    PowerupOfferPopUp(PowerupOfferPtr offer, const std::string& trackingName, const std::string& linkageName,
                      const std::string& topGraphicLook);

    // Writes the translated text of key into the field at path.
    void setText(const std::string& path, const std::string& text, bool fit = true);
    // Runs after a successful purchase, before the slide-out.
    virtual void onPurchaseSucceeded() {}

    void addedToStage() override;
    bool dismissPopup() override;

private:
    void onButtonClick();
    void onLeftScreen();

    PowerupOfferPtr _offer;
    MovieClipPtr _clip;
    TriggerFuturePtr _finished = std::make_shared<TriggerFuture>();
    bool _purchasing = false;
    ScopedConnection _buttonClick;
};

}  // namespace qx
