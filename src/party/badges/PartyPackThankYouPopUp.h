#pragma once

#include <memory>

#include "core/async/TriggerFuture.h"
#include "party/badges/PartyPackOffer.h"
#include "ui/navigation/IFinishedView.h"
#include "ui/popups/OneButtonPopup.h"

namespace qx {

// Thanks the player for a bought party pack: what it gives (hours of unlimited tickets or
// tickets, and power-ups) under the "partyPackBought" graphic; finished completes once the
// popup has closed, however it was closed.
class PartyPackThankYouPopUp : public OneButtonPopup, public IFinishedView {
public:
    explicit PartyPackThankYouPopUp(const PartyPackOfferPtr& offer);

    FuturePtr finished() override { return _finished; }

    // The body text for the offer.
    static std::string textFor(const PartyPackOffer& offer);

private:
    PartyPackThankYouPopUp(const PartyPackOfferPtr& offer, std::shared_ptr<TriggerFuture> finished);

    std::shared_ptr<TriggerFuture> _finished;
};

}  // namespace qx
